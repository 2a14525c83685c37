#include "game/presentation/AspectRatio.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cfenv>
#include <cmath>

namespace {
// Half to even, as the phone's rounding does (the default rounding mode).
double RoundTo(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::nearbyint(v * f) / f;
}
} // namespace

mew::Vector2 AspectRatio::GetAspectRatio(mew::Vector2 xy, bool debug) {
    const float x = xy.x, y = xy.y;
    if (!(x > 0) || !(y > 0)) return {0, 0};
    // Multiply the width's share until it lands on a whole number at two decimals; it does at the
    // latest when a reaches y, so the loop is bounded by the height.
    const int limit = static_cast<int>(std::ceil(y));
    float v = 0;
    int a = 1;
    for (; a <= limit; ++a) {
        v = x / y * static_cast<float>(a);
        if (RoundTo(v, 2) == RoundTo(v, 0)) break;
    }
    if (a > limit) a = limit;
    if (debug)
        mew::Log::Info(fmt::format("Aspect ratio is {}:{} (Resolution: {}x{})", v, a, x, y));
    return {static_cast<float>(RoundTo(v, 2)), static_cast<float>(a)};
}

mew::Vector2 AspectRatio::GetAspectRatio(int x, int y, bool debug) {
    return GetAspectRatio(mew::Vector2{static_cast<float>(x), static_cast<float>(y)}, debug);
}

std::string AspectRatio::GetAspectRatioString(int x, int y, bool debug) {
    const mew::Vector2 r = GetAspectRatio(x, y, debug);
    return fmt::format("{}:{}", static_cast<long>(r.x), static_cast<long>(r.y));
}
