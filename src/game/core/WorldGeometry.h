#pragma once
// Where things sit in the world (world units, y up), named once: the run's view is centred on x 0, the
// lobby's on x -7.3 and the room stretches out left of the lobby. Every default and scene builder
// reads its places from here, so a change moves the cats, the camera and the scenery together.
#include "platform/core/Math.h"

struct WorldGeometry {
    // A cat's box; each landing raises the tower by exactly one cat height.
    static constexpr float kCatHeight = 1.0064009f;
    static constexpr float kCatWidth = 1.4f;
    // Centre height of a run's first cat, resting on the floor.
    static constexpr float kFirstLanding = -2.66f;
    // Where the pool's cats wait, out of every view, until they are brought in.
    static constexpr mew::Vector3 kCatStart{0, -30, 0};
    // How far above the camera's centre the next cat is brought in.
    static constexpr float kBringInHeight = 4.0f;
    // The camera: half the view's height, its depth, and where the run's and the lobby's views look.
    static constexpr float kViewHalfHeight = 5.0f;
    static constexpr float kCameraZ = -10.0f;
    static constexpr float kGameplayX = 0.0f;
    static constexpr float kLobbyX = -7.3f;
    // The lobby room's outer wall, seen end-on between the room and the garden: its outer edge is the
    // room's right edge (3.5 right of the lobby's centre), as thick as the part of the room that no
    // view of the lobby shows, with a short shadow outside (clear of the run's widest cat lane).
    static constexpr float kLobbyWallEdgeX = kLobbyX + 3.5f;
    static constexpr float kLobbyWallThickness = 0.66f, kLobbyWallShadow = 0.12f;
    // The room: its walls, and the span its view pans over (the lobby end first, where it opens).
    static constexpr float kRoomLeft = -28.6f, kRoomRight = -10.7f;
    static constexpr float kRoomViewMinX = -25.28f, kRoomViewMaxX = -13.0f;

    // The treat cloud's art ("treat/cloud_N") is the landing puff drawn this many times larger.
    static constexpr float kTreatCloudArtScale = 4.0f;

    // Centre height at which a cat lands on a tower of `cats` cats (0: on the floor).
    static constexpr float LandingHeight(int cats) {
        return kFirstLanding + static_cast<float>(cats) * kCatHeight;
    }
};
