#pragma once
// The furniture enumerations. Their member names are part of the preference keys, so their spelling is
// fixed; they live here because the preferences need them and sit below the room.

struct FurnitureKinds {
    enum class FURNITURE_COLLECTION : int {
        NONE = 0,
        SECOND_HAND = 1,
        SIMPLE = 2,
        MODERN = 3,
        NATURAL = 4,
        ELEGANT = 5,
        XMAS = 6,
    };

    enum class FURNITURE_ITEM : int {
        POST = 0,
        BED = 1,
        WINDOW = 2,
        PLAYGROUND = 3,
        SOFA = 4,
        PHONE = 5,
        TABLE = 6,
        LIGHT = 7,
        WALLPAPER = 8,
        FOODBOWLS = 9,
    };

    enum class FURNITURE_TOY : int {
        MOUSE = 0,
        FISH = 1,
        OLI = 2,
    };
};
