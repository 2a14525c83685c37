/*
 * Works out which share of its rectangle a filled image shows, and builds images whose type
 * follows from the sprite's borders.
 */
#include "platform/ui/Image.h"

#include "platform/core/SceneObject.h"

namespace mew {

Rect Image::FilledFraction() const {
    if (type != Type::Filled) return {0, 0, 1, 1};
    float f = fillAmount;
    // Origin 1 keeps the far edge fixed: 0.25 filled from the right gives x 0.75 and width 0.25.
    if (fillMethod == FillMethod::Horizontal)
        return fillOrigin == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
    if (fillMethod == FillMethod::Vertical) return fillOrigin == 1 ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
    return {0, 0, 1, 1};
}

Image* AddImage(SceneObject* o, const SpritePtr& sprite, Color color) {
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    if (sprite && (sprite->borderL > 0 || sprite->borderT > 0)) img->type = Image::Type::Sliced;
    return img;
}

} // namespace mew
