#pragma once
// Components that draw a batch of textured quads of their own (particles, skeletons). The draw list
// asks each one for its quads when it meets it: world sources by their sorting order among the sprite
// renderers, canvas sources at their place in the UI hierarchy.
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace mew {

struct DrawQuad {
    Texture* texture = nullptr; // kept alive by the source's sprites
    RectInt source;             // texels, origin top-left
    // Bottom-left, top-left, top-right, bottom-right of the sprite rect: world units for world
    // sources, canvas units (reference pixels, y up) for canvas sources.
    Vector2 corners[4];
    Color color = Color::White(); // straight alpha
};

class QuadSource {
public:
    virtual ~QuadSource() = default;
    // Appends this frame's quads, back to front.
    virtual void AppendQuads(std::vector<DrawQuad>& out) const = 0;
    // World sources: the order among sprite renderers (higher draws on top).
    virtual int quadSortingOrder() const { return 0; }
    // Canvas sources draw in UI hierarchy order instead of the world.
    virtual bool onCanvas() const { return false; }
    // Canvas sources: the quads with `color` in place of the source's own colour, for a canvas walk
    // that has already folded canvas-group alpha and button tints into it.
    virtual void AppendCanvasQuads(std::vector<DrawQuad>& out, Color color) const { AppendQuads(out); }
};

// The quad of a sprite placed at `center` (its pivot), `size` wide and high, turned by `degrees`.
inline DrawQuad SpriteQuad(const Sprite& sprite, Vector2 pivotPos, Vector2 size, float degrees, Color color) {
    DrawQuad q;
    q.texture = sprite.texture.get();
    q.source = sprite.rect;
    q.color = color;
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    Vector2 lo{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    Vector2 hi{lo.x + size.x, lo.y + size.y};
    const Vector2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {pivotPos.x + local[i].x * c - local[i].y * s,
                        pivotPos.y + local[i].x * s + local[i].y * c};
    return q;
}

} // namespace mew
