#include "game/presentation/AspectRatioHelper.h"

#include "platform/core/Log.h"

#include <cmath>
#include <sstream>

using mew::Vector2;

namespace {
// Both roundings are half to even (the default rounding mode of nearbyint).
double RoundTo(double v, double scale) {
    return std::nearbyint(v * scale) / scale;
}
} // namespace

Vector2 AspectRatio::GetAspectRatio(Vector2 xy, bool debug) {
    if (xy.x <= 0 || xy.y <= 0) return {0, 0};
    const float ratio = xy.x / xy.y;
    // Ends at the latest when a reaches the height, where v is the width up to rounding.
    const int limit = std::max(1, static_cast<int>(std::ceil(xy.y)));
    float v = ratio;
    int a = 1;
    for (; a <= limit; ++a) {
        v = ratio * static_cast<float>(a);
        if (RoundTo(v, 100) == RoundTo(v, 1)) break;
    }
    a = std::min(a, limit);
    if (debug) {
        std::ostringstream msg;
        msg << "Aspect ratio is " << v << ":" << a << " (Resolution: " << xy.x << "x" << xy.y << ")";
        mew::Log::Info(msg.str());
    }
    return {static_cast<float>(RoundTo(v, 100)), static_cast<float>(a)};
}

Vector2 AspectRatio::GetAspectRatio(int x, int y, bool debug) {
    return GetAspectRatio(Vector2{static_cast<float>(x), static_cast<float>(y)}, debug);
}

std::string AspectRatio::GetAspectRatioString(int x, int y, bool debug) {
    Vector2 r = GetAspectRatio(x, y, debug);
    return std::to_string(static_cast<long long>(std::lround(r.x))) + ":" +
           std::to_string(static_cast<long long>(std::lround(r.y)));
}
