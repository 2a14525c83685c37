#pragma once
// A sprite drawn in a UI rectangle: simple (stretched), sliced (nine-slice borders) or filled
// (only `fillAmount` 0…1 of it shown, growing in the fill direction). A linear fill over a sprite with
// borders draws the shown part nine-sliced, so a rounded bar keeps its ends at any amount.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace mew {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    // The part of the rect (0…1 of each axis) a linear fill shows; the whole rect for other types.
    Rect FilledFraction() const;
};

class SceneObject;
// Adds an image of `sprite` tinted `color` to `o`; a sprite with borders is drawn sliced.
Image* AddImage(SceneObject* o, const SpritePtr& sprite, Color color);

} // namespace mew
