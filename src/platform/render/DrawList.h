#pragma once
// One frame as textured triangles: world sprites (through the main camera, by sorting order, equal
// orders in creation order) and then the UI canvases add their quads here, and a renderer draws the
// list in order. Positions are screen pixels (top-left origin), colours straight alpha, UVs 0…1 of
// the texture. Consecutive triangles with the same texture and clip rectangle form one command, so a
// renderer makes one draw call per run. The list keeps its memory between frames.
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/QuadSource.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace mew {

class Scene;

// The same layout as SDL_Vertex, so the SDL renderer hands the array over as it is.
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct DrawCommand {
    Texture* texture = nullptr; // null: plain colour
    bool clipped = false;
    RectInt clip; // screen pixels, when clipped
    uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
public:
    Color background = Color::Black();
    // Output pixels per screen pixel (a big or high-DPI window); text is rasterised this much finer.
    float pixelScale = 1.0f;

    // Empties the list (keeping its memory and pixelScale).
    void Clear();
    // Corners in drawing order around the quad (top-left, top-right, bottom-right, bottom-left).
    void AddQuad(Texture* texture, const Vector2 pos[4], const Vector2 uv[4], Color color);
    // Triangles over vertices added with AddVertex (indices relative to the first of them).
    uint32_t BeginVertices() const { return static_cast<uint32_t>(m_vertices.size()); }
    void AddVertex(Vector2 pos, Vector2 uv, Color color);
    void AddTriangle(Texture* texture, uint32_t a, uint32_t b, uint32_t c);

    // Clip rectangles nest: a pushed one is intersected with the one in force.
    void PushClip(Rect screenRect);
    void PopClip();

    const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    size_t quadCount() const { return m_indices.size() / 6; }

    // Quads of a QuadSource, their corners mapped to screen pixels by `toScreen`.
    template <class Map> void AddSourceQuads(const std::vector<DrawQuad>& quads, Map toScreen) {
        for (const DrawQuad& q : quads) {
            if (!q.texture || q.texture->width <= 0 || q.texture->height <= 0) continue;
            float tw = static_cast<float>(q.texture->width), th = static_cast<float>(q.texture->height);
            float u0 = q.source.x / tw, u1 = (q.source.x + q.source.width) / tw;
            float v0 = q.source.y / th, v1 = (q.source.y + q.source.height) / th;
            // DrawQuad corners: bottom-left, top-left, top-right, bottom-right.
            Vector2 pos[4] = {toScreen(q.corners[1]), toScreen(q.corners[2]), toScreen(q.corners[3]),
                              toScreen(q.corners[0])};
            Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            // The backend keeps its upload handle in the texture; drawing does not change its pixels.
            AddQuad(const_cast<Texture*>(q.texture), pos, uv, q.color);
        }
    }
    // A reusable buffer for QuadSource output (keeps steady frames free of allocations).
    std::vector<DrawQuad>& quadScratch() { return m_quadScratch; }

    // Sprites of the world and world quad sources (particles, skeletons) as the main camera sees
    // them; sets the background to the camera's colour.
    void AddWorld();

private:
    DrawCommand& CommandFor(Texture* texture);
    void CollectWorld(const Scene& scene);
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<DrawCommand> m_commands;
    std::vector<RectInt> m_clipStack;
    struct WorldItem {
        const void* component;
        bool isSource;
        int order;
        uint64_t creation;
    };
    std::vector<WorldItem> m_scratch;
    std::vector<DrawQuad> m_quadScratch;
};

// Pixel colour of a float colour, rounded and clamped.
inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

} // namespace mew
