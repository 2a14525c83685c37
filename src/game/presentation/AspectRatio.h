#pragma once
// A screen size in pixels as a small whole-number ratio (1080×2340 → 6:13). The tutorial reads the
// text form to tell narrow screens apart. Stateless.
#include "platform/core/Math.h"

#include <string>

class AspectRatio {
public:
    static mew::Vector2 GetAspectRatio(int x, int y, bool debug = false);
    static mew::Vector2 GetAspectRatio(mew::Vector2 xy, bool debug = false);
    // "{0}:{1}" of the two numbers.
    static std::string GetAspectRatioString(int x, int y, bool debug = false);
};
