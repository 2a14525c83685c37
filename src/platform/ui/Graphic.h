#pragma once
// Base of the drawable UI elements: a colour and whether the pointer can hit it.
#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace mew {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour with every enclosing canvas group's alpha applied.
    Color EffectiveColor() const;
    // Whether a canvas point hits this graphic (its rect, minus transparent areas a subclass knows).
    virtual bool HitTest(Vector2 canvasPoint) const;
};

} // namespace mew
