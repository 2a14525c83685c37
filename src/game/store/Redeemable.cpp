#include "game/store/Redeemable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
void Show(mew::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void Redeemable::Setup(Types _type, mew::SpritePtr _sprite, const std::string& quantity) {
    const bool skin = _type == Types::SKIN, face = _type == Types::FACE, counted = HasQuantity(_type);
    Show(gobSkin, skin);
    Show(gobAuxSkin, skin);
    Show(gobFace, face);
    Show(gobAuxFace, face);
    Show(gobProduct, !skin && !face);
    Show(quantityContainer, counted);
    Show(gobQuantity, counted);
    if (counted) {
        if (imgProduct) imgProduct->sprite = std::move(_sprite);
        if (lbl_quantity) lbl_quantity->SetText(quantity);
    } else if (skin) {
        if (imgSkin) imgSkin->sprite = std::move(_sprite);
    } else if (face) {
        if (imgFace) imgFace->sprite = std::move(_sprite);
    }
}
