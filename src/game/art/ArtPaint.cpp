/*
 * Reads and blends colours, and wraps cairo into shape helpers and paint helpers. The shape
 * functions only add an outline to the context's current path, so several shapes can be joined
 * before painting. The fill and stroke functions set a source and use that path up, leaving it
 * empty for the next shape. The source and line width stay set on the context, so direct cairo
 * calls made afterwards inherit them.
 */
#include "game/art/ArtPaint.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace paint {

std::optional<Color> ParseHex(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    // The length check also keeps v from overflowing: eight digits fill its 32 bits exactly.
    if (t.size() != 3 && t.size() != 6 && t.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char ch : t) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        v = v * 16 +
            (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (std::tolower(ch) - 'a' + 10));
    }
    // Multiplying a digit by 17 repeats it: "f80" gives 15 * 17 = 255, 8 * 17 = 136 and 0, the
    // same as "ff8800".
    if (t.size() == 3) return Color::FromRGBA8(((v >> 8) & 0xf) * 17, ((v >> 4) & 0xf) * 17, (v & 0xf) * 17);
    if (t.size() == 6) return Color::FromHex(v);
    return Color::FromRGBA8((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
Color Lighten(Color c, float t) {
    return Mix(c, Color(1, 1, 1, c.a), t);
}
Color Darken(Color c, float t) {
    return Mix(c, Color(0.22f, 0.14f, 0.18f, c.a), t);
}
float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

void Set(cairo_t* cr, Color c, float alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs cross, so a 0.56 by 0.06 box
    // gets at most 0.03.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state and stop later drawing, so a
    // flat ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    // Points are transformed as they are added, so the restore keeps the ellipse while a later
    // stroke still gets an even pen width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // The quarter turn back puts the first tip at the top, as y grows downwards; five points
        // give ten corners, 36 degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    // Two lobes and a point, size s = overall width.
    double h = s * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.95);
    cairo_curve_to(cr, cx - h * 1.25, cy + h * 0.1, cx - h * 1.05, cy - h * 1.05, cx, cy - h * 0.45);
    cairo_curve_to(cr, cx + h * 1.05, cy - h * 1.05, cx + h * 1.25, cy + h * 0.1, cx, cy + h * 0.95);
    cairo_close_path(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double s) {
    double k = s * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + s, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + s);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - s, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - s);
    cairo_close_path(cr);
}

void Fill(cairo_t* cr, Color c, float alpha) {
    Set(cr, c, alpha);
    cairo_fill(cr);
}

void Stroke(cairo_t* cr, Color c, double lineWidth, float alpha) {
    Set(cr, c, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void DoubleStroke(cairo_t* cr, Color under, double underWidth, Color over, double overWidth) {
    // Stroking uses the path up, so a copy is kept for the second line.
    cairo_path_t* path = cairo_copy_path(cr);
    Stroke(cr, under, underWidth);
    cairo_append_path(cr, path);
    Stroke(cr, over, overWidth);
    cairo_path_destroy(path);
}

void FillStroke(cairo_t* cr, Color fill, Color stroke, double lineWidth) {
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, stroke, lineWidth);
}

void FillVertical(cairo_t* cr, double y0, Color top, double y1, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours is released here.
    cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace paint
