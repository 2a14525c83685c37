#pragma once
// Draws a DrawList with an SDL renderer (accelerated in a window, software into a surface when
// headless). Each mew::Texture is uploaded once per version; textures unused for a while are freed.
// Internal to the SDL backend.
#include "platform/render/DrawList.h"
#include "platform/render/QuadBlitter.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;

namespace mew {

// Where a screen of `screen` pixels sits inside an output of outW×outH pixels, keeping its aspect:
// the offset of its top-left corner and the output pixels per screen pixel (bars fill the rest).
struct Letterboxing {
    float offsetX = 0, offsetY = 0, scale = 1;
    static Letterboxing Fit(Vector2 screen, int outW, int outH);
    // The window for a screen of w×h on a display whose usable area is usableW×usableH: the screen's
    // size when it fits, else scaled down to fit, keeping the aspect (never under 1 px).
    static void FitWindow(int w, int h, int usableW, int usableH, int& outW, int& outH);
    // An output pixel → screen pixels (outside the screen gives values beyond its edges).
    Vector2 ToScreen(Vector2 output) const {
        return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
    }
};

class SdlRenderer : public Renderer {
public:
    // `surface` is the headless frame (null for a window).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Vector2 screen);
    ~SdlRenderer() override;

    void RenderFrame(Engine& engine) override;
    bool EncodePng(std::string& png, std::string& error) override;

    void SetScreenSize(Vector2 screen) { m_screen = screen; }
    // Headless runs draw only when a screenshot asks for the frame (false), unless told to draw
    // every frame (benchmarks, pixel tests of a running scene).
    void SetDrawEveryFrame(bool every) { m_everyFrame = every; }
    // Draws the current state when the target does not hold it yet.
    void EnsureDrawn();
    // Where the screen sits in the output (letterbox): offset and output pixels per screen pixel.
    void Letterbox(float& offsetX, float& offsetY, float& scale) const;
    size_t cachedTextures() const { return m_textures.size(); }
    const DrawList& lastList() const { return m_list; }

private:
    // Builds and draws the scene's frame into the target.
    void DrawFrame();
    void Draw(const DrawList& list);
    // The steps of Draw, over the list's geometry in output pixels.
    struct Output;
    void ClearToBackground(const Color& background, float offsetX, float offsetY, float scale);
    Output ToOutput(const DrawList& list, float offsetX, float offsetY, float scale);
    bool ApplyClip(const DrawCommand& command, const Output& out, SDL_Rect& inForce);
    void RenderRange(SDL_Texture* texture, const Output& out, uint32_t from, uint32_t to);
    void BlitCommand(const DrawCommand& command, const Output& out, const SDL_Rect& clip, bool& sdlQueued);
    void CopyCommand(const DrawCommand& command, const Output& out, SDL_Texture* texture);
    // Software renderer: copies an axis-aligned quad with a scaled blit (far faster than its
    // triangle rasteriser). False when the quad is not one.
    bool CopyRect(const SDL_Vertex* v, const int* idx, SDL_Texture* tex, const Texture* source);
    static bool IsAlignedQuad(const SDL_Vertex* v, const int* idx);
    static bool IsParallelogram(const SDL_Vertex* v, const int* idx);
    // Headless: draws a quad (aligned, or turned) into the frame's pixels with QuadBlitter.
    void BlitQuadAt(const SDL_Vertex* v, const int* idx, const Texture* source, const SDL_Rect& clip,
                    bool aligned);
    SDL_Texture* Upload(Texture* texture);
    void EvictUnused();
    // Frees the copies of textures destroyed since the last frame.
    void ReleaseDestroyed();

    struct Cached {
        SDL_Texture* texture = nullptr;
        const Texture* owner = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;
    Vector2 m_screen;
    DrawList m_list;
    std::vector<uint8_t> m_vertexScratch;
    QuadBlitter m_blitter;
    BlitFrame m_frameTarget;
    std::unordered_map<uint64_t, Cached> m_textures;
    uint64_t m_frame = 0;
    bool m_drawn = false; // the target holds the current frame
    bool m_everyFrame = true;
    bool m_software = false;
};

} // namespace mew
