#pragma once
// The world: the lobby room and its tappable props (window, treats jar, album, cushion), the
// gameplay floor, sky gradient, clouds and stars, the landing puff, the rescue garden with its bush
// and the stray cat's eyes, toys, treats (whole and bitten), particles, and the daily wheel.
#include "game/art/ArtJob.h"

class WorldArt {
public:
    static ArtJobs Jobs();
    // Wheel sections in index order, as drawn: toy, treat, coins, toy, treat, coins. Section i is
    // centred 30 + 60·i degrees clockwise from the top, so turning the wheel anticlockwise by that
    // angle brings it under the pointer at the top.
    static constexpr int kWheelSections = 6;
};
