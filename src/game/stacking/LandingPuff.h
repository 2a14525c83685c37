#pragma once
// The skeleton of a cat's landing puff: one slot showing the puff's four frames in turn while the
// cloud swells and fades ("cloud"), and an empty resting pose ("idle").
#include "platform/anim/SkeletonData.h"

#include <array>

class LandingPuff {
public:
    static constexpr float kDuration = 0.48f;
    // frames: the four drawings of the puff, burst to gone.
    static mew::SkeletonDataPtr Build(const std::array<mew::SpritePtr, 4>& frames);
};
