#pragma once
// The room's furniture component comes with the room; for now this header only names the furniture
// enumerations (kept in core, below the room) the way the room code spells them.
#include "game/core/FurnitureKinds.h"

class FurnitureHandler {
public:
    using FURNITURE_COLLECTION = FurnitureKinds::FURNITURE_COLLECTION;
    using FURNITURE_ITEM = FurnitureKinds::FURNITURE_ITEM;
    using FURNITURE_TOY = FurnitureKinds::FURNITURE_TOY;
};
