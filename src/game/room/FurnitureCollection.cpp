/*
 * Holds one collection's sprite, price and availability for ten items, reached by item number
 * through two tables of member pointers. Set fills all three together; the readers answer an
 * unknown item with a null sprite, price 0 or not available.
 */
#include "game/room/FurnitureCollection.h"

using namespace mew;

namespace {
// SpriteField and PriceField index their tables unchecked, so callers must test the number here
// first.
bool InRange(int item) {
    return item >= 0 && item < 10;
}
} // namespace

SpritePtr FurnitureCollection::*FurnitureCollection::SpriteField(int item) {
    // The order must follow the numeric values of FURNITURE_ITEM and match the table in
    // PriceField: index 4 is the sofa in both.
    static constexpr SpritePtr FurnitureCollection::*fields[10] = {
        &FurnitureCollection::sprPost,  &FurnitureCollection::sprBed,       &FurnitureCollection::sprWindow,
        &FurnitureCollection::sprPlayground, &FurnitureCollection::sprSofa, &FurnitureCollection::sprPhone,
        &FurnitureCollection::sprTable, &FurnitureCollection::sprLight,     &FurnitureCollection::sprWallpaper,
        &FurnitureCollection::sprFoodBowls};
    return fields[item];
}

int FurnitureCollection::*FurnitureCollection::PriceField(int item) {
    static constexpr int FurnitureCollection::*fields[10] = {
        &FurnitureCollection::pricePost,  &FurnitureCollection::priceBed,       &FurnitureCollection::priceWindow,
        &FurnitureCollection::pricePlayground, &FurnitureCollection::priceSofa, &FurnitureCollection::pricePhone,
        &FurnitureCollection::priceTable, &FurnitureCollection::priceLight,     &FurnitureCollection::priceWallpaper,
        &FurnitureCollection::priceFoodBowls};
    return fields[item];
}

SpritePtr FurnitureCollection::Sprite(FURNITURE_ITEM item) const {
    int i = static_cast<int>(item);
    return InRange(i) ? this->*SpriteField(i) : nullptr;
}

int FurnitureCollection::Price(FURNITURE_ITEM item) const {
    int i = static_cast<int>(item);
    // 0 can also be a stored price, so IsAvailable, not the price, tells whether an item is on
    // offer.
    return InRange(i) ? this->*PriceField(i) : 0;
}

bool FurnitureCollection::IsAvailable(FURNITURE_ITEM item) const {
    int i = static_cast<int>(item);
    return InRange(i) && available[static_cast<size_t>(i)];
}

void FurnitureCollection::Set(FURNITURE_ITEM item, SpritePtr sprite, int price) {
    int i = static_cast<int>(item);
    if (!InRange(i)) return;
    this->*SpriteField(i) = std::move(sprite);
    this->*PriceField(i) = price;
    // Setting an item again replaces its sprite and price and leaves it available.
    available[static_cast<size_t>(i)] = true;
}
