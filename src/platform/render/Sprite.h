#pragma once
// Textures and sprites. A texture is an RGBA8 pixel block (straight alpha, rows top to bottom) that the
// backend uploads once per `version`; a sprite is a named rectangle of a texture (usually an atlas page)
// with a pivot and a pixels-per-unit scale for drawing in the world.
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mew {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, straight (not premultiplied) alpha
    uint64_t version = 1;      // bump after changing pixels so the backend uploads them again
    std::string name;
    // Backend-owned handle (an SDL texture); the backend creates and frees it.
    void* backendHandle = nullptr;
    uint64_t backendVersion = 0;
    // Pixels made on first need (e.g. read from a cache file only when the page is first drawn):
    // whenever `rgba` is empty, EnsurePixels() calls it to fill `rgba`.
    std::function<void(Texture&)> loadPixels;

    // True when `rgba` holds the whole texture, loading it first if it is made on first need.
    bool EnsurePixels() {
        if (rgba.empty() && loadPixels) loadPixels(*this);
        return width > 0 && height > 0 && rgba.size() >= static_cast<size_t>(width) * height * 4;
    }
    // Drops the pixels when they can be loaded again (a GPU holds its own copy once uploaded).
    void ReleasePixels() {
        if (loadPixels) std::vector<uint8_t>().swap(rgba);
    }

    Texture() = default;
    Texture(const Texture&) = default;
    Texture(Texture&&) = default;
    Texture& operator=(const Texture&) = default;
    Texture& operator=(Texture&&) = default;
    // A page no sprite holds any more: the backend frees its copy at its next frame instead of
    // keeping it until it has gone undrawn for a while (with a software GL that copy is in our memory).
    ~Texture() {
        if (backendHandle) {
            std::lock_guard lock(ReleasedMutex());
            ReleasedHandles().push_back({backendHandle, this});
        }
    }
    // The backend handles of textures destroyed since the last call, with the address each had (a
    // copy carries the handle too, but only the texture the backend saw frees it); any thread may
    // destroy a texture.
    struct Released {
        void* handle;
        const Texture* texture;
    };
    static std::vector<Released> TakeReleased() {
        std::lock_guard lock(ReleasedMutex());
        std::vector<Released> out;
        out.swap(ReleasedHandles());
        return out;
    }

private:
    static std::mutex& ReleasedMutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<Released>& ReleasedHandles() {
        static std::vector<Released> handles;
        return handles;
    }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    RectInt rect;                 // pixels inside the texture, origin top-left
    Vector2 pivot{0.5f, 0.5f};    // 0…1 of the rect, (0,0) = bottom-left
    float pixelsPerUnit = 100.0f; // world size = rect size / pixelsPerUnit
    // Nine-slice borders in pixels (left, bottom, right, top); zero means stretch the whole sprite.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;

    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace mew
