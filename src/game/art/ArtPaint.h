#pragma once
// Small drawing vocabulary shared by the art files: colours, rounded shapes, stars and hearts, and a
// deterministic random source so the same description always draws the same picture.
#include "platform/render/Color.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace paint {

using mew::Color;

constexpr Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromHex(rgb, a);
}
// The plum of the texts and outlines drawn on the interface.
constexpr Color kPlum = Hex(0x6b4f7a);
// "#rrggbb", "#rgb" or "#rrggbbaa"; nothing for anything else.
std::optional<Color> ParseHex(std::string_view text);

Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float t); // towards white
Color Darken(Color c, float t);  // towards a warm dark, never pure black
float Luminance(Color c);

void Set(cairo_t* cr, Color c, float alpha = 1.0f);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);
void Heart(cairo_t* cr, double cx, double cy, double size);
// Four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double size);

// Fills the current path (and drops it).
void Fill(cairo_t* cr, Color c, float alpha = 1.0f);
// Strokes the current path (and drops it).
void Stroke(cairo_t* cr, Color c, double lineWidth, float alpha = 1.0f);
// Strokes the current path twice, a wide `under` line beneath a narrower `over` core: outlined lines.
void DoubleStroke(cairo_t* cr, Color under, double underWidth, Color over, double overWidth);
// Fills the current path and strokes it, keeping the path for neither.
void FillStroke(cairo_t* cr, Color fill, Color stroke, double lineWidth);
void FillVertical(cairo_t* cr, double y0, Color top, double y1, Color bottom);
void FillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);

struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Unit() { return (Next() & 0xffffff) / double(0x1000000); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
};

} // namespace paint
