#pragma once
// One furniture collection as authored in data/furniture.json: which collection it is, its picture and
// price of each of the ten items, and whether it is sold for a limited time only. Entry NONE of the
// room's list has no pictures at all. An item the data could not give (bad or missing entry) is not
// for sale: `IsAvailable` is false and its picture empty.
#include "game/room/FurnitureHandler.h"
#include "platform/render/Sprite.h"

#include <array>

class FurnitureCollection {
public:
    using FURNITURE_COLLECTION = FurnitureHandler::FURNITURE_COLLECTION;
    using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;

    FURNITURE_COLLECTION collection = FURNITURE_COLLECTION::NONE;
    mew::SpritePtr sprPost, sprBed, sprWindow, sprPlayground, sprSofa, sprPhone, sprTable, sprLight, sprWallpaper,
        sprFoodBowls;
    int pricePost = 0, priceBed = 0, priceWindow = 0, pricePlayground = 0, priceSofa = 0, pricePhone = 0,
        priceTable = 0, priceLight = 0, priceWallpaper = 0, priceFoodBowls = 0;
    bool IsLimitedTimeOffer = false;
    std::array<bool, 10> available{};

    // By item; null / 0 / false for values outside POST…FOODBOWLS.
    mew::SpritePtr Sprite(FURNITURE_ITEM item) const;
    int Price(FURNITURE_ITEM item) const;
    bool IsAvailable(FURNITURE_ITEM item) const;
    void Set(FURNITURE_ITEM item, mew::SpritePtr sprite, int price);

private:
    static mew::SpritePtr FurnitureCollection::*SpriteField(int item);
    static int FurnitureCollection::*PriceField(int item);
};
