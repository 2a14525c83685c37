#pragma once
// Turns a screen size in pixels into a small whole-number ratio such as 6:13, by finding the first
// multiple of width ÷ height that is whole to two decimals. The tutorial reads the text form to tell
// narrow phones from ordinary ones.
#include "platform/core/Math.h"

#include <string>

class AspectRatio {
public:
    static mew::Vector2 GetAspectRatio(int x, int y, bool debug = false);
    static mew::Vector2 GetAspectRatio(mew::Vector2 xy, bool debug = false);
    static std::string GetAspectRatioString(int x, int y, bool debug = false);
};
