#pragma once
// Draws a sprite in the world at its object's transform. Higher sorting orders draw on top; equal
// orders draw in creation order.
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace mew {

class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // Optional size override in world units (0 = the sprite's own size).
    Vector2 size{0, 0};

    Vector2 DrawSize() const {
        if (size.x > 0 && size.y > 0) return size;
        return sprite ? sprite->WorldSize() : Vector2{0, 0};
    }
};

} // namespace mew
