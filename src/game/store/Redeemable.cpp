/*
 * Fills a reward slot by showing the objects of its kind and hiding the others, so a slot can be
 * set up again for another kind.
 */
#include "game/store/Redeemable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void Redeemable::Setup(Types _type, mew::SpritePtr _sprite, const std::string& quantity) {
    const bool skin = _type == Types::SKIN, face = _type == Types::FACE, counted = HasQuantity(_type);
    mew::SetShown(gobSkin, skin);
    mew::SetShown(gobAuxSkin, skin);
    mew::SetShown(gobFace, face);
    mew::SetShown(gobAuxFace, face);
    mew::SetShown(gobProduct, !skin && !face);
    mew::SetShown(quantityContainer, counted);
    mew::SetShown(gobQuantity, counted);
    // The three branches exclude one another, so the sprite is moved from at most once.
    if (counted) {
        imgProduct->sprite = std::move(_sprite);
        lbl_quantity->SetText(quantity);
    } else if (skin) {
        imgSkin->sprite = std::move(_sprite);
    } else if (face) {
        imgFace->sprite = std::move(_sprite);
    }
}
