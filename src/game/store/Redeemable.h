#pragma once
// One slot of the promo panel's rewards page: a skin, a face, or a product (toys, premium toys, coins,
// treats) with its quantity.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"

#include <string>

namespace mew {
class Image;
class Label;
} // namespace mew

// The slot's pictures and quantity, made by shell::BuildPromoPanel with the slot.
struct RedeemableRefs {
    mew::SceneObject* gobSkin = nullptr;
    mew::SceneObject* gobAuxSkin = nullptr;
    mew::SceneObject* gobFace = nullptr;
    mew::SceneObject* gobAuxFace = nullptr;
    mew::SceneObject* gobProduct = nullptr;
    mew::SceneObject* gobQuantity = nullptr;
    mew::SceneObject* quantityContainer = nullptr;
    mew::Image* imgSkin = nullptr;
    mew::Image* imgFace = nullptr;
    mew::Image* imgProduct = nullptr;
    mew::Image* imgAuxSkin = nullptr; // decoration, never changed
    mew::Image* imgAuxFace = nullptr;
    mew::Label* lbl_quantity = nullptr;
    MEW_REFS("shell::BuildPromoPanel", gobSkin, gobAuxSkin, gobFace, gobAuxFace, gobProduct, gobQuantity,
             quantityContainer, imgSkin, imgFace, imgProduct, imgAuxSkin, imgAuxFace, lbl_quantity)
};

class Redeemable : public mew::Component, public RedeemableRefs {
public:
    enum class Types {
        SKIN = 0,
        FACE = 1,
        TOY = 2,
        PREMIUM_TOY = 3,
        FURNITURE = 4,
        FURNITURE_TOY = 5,
        COINS = 6,
        TREAT = 7
    };

    void CheckWiring() const override { mew::CheckRefs(*this, "Redeemable"); }
    void Setup(Types _type, mew::SpritePtr _sprite, const std::string& quantity);

    static bool HasQuantity(Types t) {
        return t == Types::TOY || t == Types::PREMIUM_TOY || t == Types::COINS || t == Types::TREAT;
    }
};
