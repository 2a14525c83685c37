#pragma once
// Draws axis-aligned textured (or plain) quads straight into an RGBA frame in memory, the way a GPU
// samples them: pixels whose centres fall inside the quad are covered, texels are filtered bilinearly
// around texel centres (clamped to the texture's edge), the colour and alpha are modulated by the
// vertex colour and the result is blended over the frame with straight alpha
// (rgb = src·a + dst·(1−a), alpha = a + dst·(1−a)). Integer arithmetic.
//
// A frame mostly repeats the last one, so the filtered, premultiplied pixels of each textured quad
// are kept (keyed by texture, texture rectangle, size and the quad's position within a pixel, to
// 1/8 px) and the next frame only blends them. Entries unused for a few seconds of frames are freed;
// a steady frame allocates nothing.
#include "platform/render/Sprite.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mew {

struct BlitFrame {
    uint8_t* pixels = nullptr; // RGBA bytes
    int width = 0, height = 0;
    int pitch = 0; // bytes per row
};

struct BlitQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // destination corners (top-left, bottom-right), frame pixels
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // texture coordinates at those corners (reversed = mirrored)
    uint8_t r = 255, g = 255, b = 255, a = 255;
    int clipX0 = 0, clipY0 = 0, clipX1 = 1 << 30, clipY1 = 1 << 30; // pixels drawn: [clip0, clip1)
};

class QuadBlitter {
public:
    // `texture` null draws the plain colour.
    void Draw(const BlitFrame& frame, const Texture* texture, const BlitQuad& quad);
    // A turned (or sheared) textured quad: corners top-left, top-right, bottom-left as drawn, with
    // their texture coordinates; the fourth corner completes the parallelogram. Sampled per pixel.
    struct Corner {
        float x, y, u, v;
    };
    void DrawTurned(const BlitFrame& frame, const Texture* texture, const Corner& tl, const Corner& tr,
                    const Corner& bl, const BlitQuad& tint);
    // Call once per frame: ages the kept quads and frees those not drawn for a while.
    void EndFrame();
    size_t keptQuads() const { return m_kept.size(); }

private:
    struct Key {
        const Texture* texture;
        uint64_t version;
        uint32_t bits[10]; // aligned: u0 v0 u1 v1 w h; turned: both edges and the three corners' u v
        int32_t phaseX, phaseY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Patch {
        int offsetX = 0, offsetY = 0; // first pixel, relative to floor of the quad's corner
        int width = 0, height = 0;
        std::vector<uint8_t> rgba; // premultiplied
        std::vector<int> spans;    // per row: first and one past the last pixel that is not clear
        uint64_t lastUsed = 0;
    };
    void Filter(const Texture& texture, const BlitQuad& quad, Patch& patch);
    static void FilterTurned(const Texture* texture, const Corner& tl, const Corner& tr, const Corner& bl,
                             Patch& patch);
    static void FindSpans(Patch& patch);
    static void BlendPatch(const BlitFrame& frame, const Patch& patch, int x, int y, const BlitQuad& quad);
    struct Tap {
        int i0, i1;  // texel offsets (already multiplied by 4 for columns)
        uint32_t f; // weight of i1, 0…256
    };
    std::vector<Tap> m_columns;
    std::unordered_map<Key, Patch, KeyHash> m_kept;
    uint64_t m_frame = 0;
};

} // namespace mew
