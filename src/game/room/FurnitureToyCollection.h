#pragma once
// The three furniture toys as authored in data/furniture_toys.json: pictures and prices, plus the
// empty picture of a toy place whose toy is not set.
#include "game/room/FurnitureHandler.h"
#include "platform/render/Sprite.h"

#include <array>

class FurnitureToyCollection {
public:
    using FURNITURE_TOY = FurnitureHandler::FURNITURE_TOY;

    mew::SpritePtr sprEmpty;
    mew::SpritePtr sprMouse, sprFish, sprOli;
    int priceMouse = 0, priceFish = 0, priceOli = 0;
    std::array<bool, 3> available{};

    mew::SpritePtr Sprite(FURNITURE_TOY toy) const;
    int Price(FURNITURE_TOY toy) const;
    bool IsAvailable(FURNITURE_TOY toy) const;
    void Set(FURNITURE_TOY toy, mew::SpritePtr sprite, int price);
};
