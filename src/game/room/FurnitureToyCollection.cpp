/*
 * Stores and returns the picture, price and availability of each toy through switches on the toy's
 * value. Values outside the enum read as null, 0 or false.
 */
#include "game/room/FurnitureToyCollection.h"

using namespace mew;

SpritePtr FurnitureToyCollection::Sprite(FURNITURE_TOY toy) const {
    switch (toy) {
    case FURNITURE_TOY::MOUSE: return sprMouse;
    case FURNITURE_TOY::FISH: return sprFish;
    case FURNITURE_TOY::OLI: return sprOli;
    }
    return nullptr;
}

int FurnitureToyCollection::Price(FURNITURE_TOY toy) const {
    switch (toy) {
    case FURNITURE_TOY::MOUSE: return priceMouse;
    case FURNITURE_TOY::FISH: return priceFish;
    case FURNITURE_TOY::OLI: return priceOli;
    }
    return 0;
}

// Tells a toy really priced at 0 from one never set, since Price returns 0 for both.
bool FurnitureToyCollection::IsAvailable(FURNITURE_TOY toy) const {
    int i = static_cast<int>(toy);
    return i >= 0 && i < 3 && available[static_cast<size_t>(i)];
}

void FurnitureToyCollection::Set(FURNITURE_TOY toy, SpritePtr sprite, int price) {
    switch (toy) {
    case FURNITURE_TOY::MOUSE: sprMouse = std::move(sprite); priceMouse = price; break;
    case FURNITURE_TOY::FISH: sprFish = std::move(sprite); priceFish = price; break;
    case FURNITURE_TOY::OLI: sprOli = std::move(sprite); priceOli = price; break;
    // Leaving here keeps an unknown value from indexing past the three flags below.
    default: return;
    }
    available[static_cast<size_t>(toy)] = true;
}
