/*
 * A small constexpr colour value with conversions from bytes and hex, channel-wise tinting and
 * blending. The arithmetic does not clamp, so results may leave 0…1.
 */
#pragma once
// Colours as straight-alpha floats 0…1, the way sprites and labels are tinted.
#include <cstdint>

namespace mew {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB
    static constexpr Color FromHex(uint32_t rgb, float a = 1) {
        // Alpha is cut, not rounded: 0.5 becomes 127. It must lie in 0…1 to fit the byte.
        return FromRGBA8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, static_cast<uint8_t>(a * 255));
    }
    // Tinting: white leaves a colour unchanged, and the alphas multiply too.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives x and t = 1 gives y; values outside that range extrapolate.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace mew
