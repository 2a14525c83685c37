#pragma once
// Room furniture: one drawing per item kind (post, bed, window, playground, sofa, phone, table,
// light, wallpaper, food bowls), coloured and decorated by a per-collection theme, for the five
// collections and the Christmas one. Sprites "furniture/<COLLECTION>/<ITEM>" with the enum member
// names (e.g. "furniture/SECOND_HAND/SOFA"), "furniture_toy/<TOY>", "world/room_floor" and the room's fixed touches
// "world/room_frame", "world/room_clock", "world/room_rug".
#include "game/art/ArtJob.h"

class FurnitureArt {
public:
    static ArtJobs Jobs();
    static const char* const kCollections[]; // index 0 = SECOND_HAND … 5 = XMAS
    static const char* const kItems[];       // FURNITURE_ITEM order: POST … FOODBOWLS
    static const char* const kToys[];        // FURNITURE_TOY order: MOUSE, FISH, OLI
    static constexpr int kCollectionCount = 6;
    static constexpr int kItemCount = 10;
    static constexpr int kToyCount = 3;
    // World size of each item kind, in units (sprites are drawn at 100 px per unit, wallpaper at 64).
    static void ItemSize(int item, float& width, float& height);
};
