#include "game/art/CatArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"
#include "game/art/CatLayout.h"

#include <cmath>

using namespace paint;
using namespace catlayout;

namespace {

constexpr double kLine = 0.026; // outline width in world units (~3.3 px)

// Bezier outline of the left ear; the right ear is its mirror traversed backwards, so both wind the
// same way as the body and their union fills (and clips) without holes.
struct Pt {
    double x, y;
};

void MirroredPath(cairo_t* cr, const Pt* pts, int n, bool left) {
    auto at = [&](int i) {
        Pt p = pts[left ? i : n - 1 - i];
        if (!left) p.x = kBoxWidth - p.x;
        return p;
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, at(0).x, at(0).y);
    for (int i = 1; i + 2 < n; i += 3) {
        Pt a = at(i), b = at(i + 1), c = at(i + 2);
        cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
    }
    cairo_close_path(cr);
}

void EarPath(cairo_t* cr, bool left) {
    static const Pt ear[] = {{0.10, 0.50}, {0.10, 0.30}, {0.13, 0.10}, {0.19, 0.035}, {0.22, 0.005},
                             {0.26, 0.01}, {0.30, 0.04}, {0.38, 0.10}, {0.46, 0.17},  {0.54, 0.24}};
    MirroredPath(cr, ear, 10, left);
}

void InnerEarPath(cairo_t* cr, bool left) {
    static const Pt inner[] = {{0.17, 0.36}, {0.17, 0.24}, {0.19, 0.14}, {0.225, 0.10},
                               {0.30, 0.15}, {0.37, 0.20}, {0.43, 0.26}};
    MirroredPath(cr, inner, 7, left);
}

void BodyPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.035, 0.64);
    cairo_curve_to(cr, 0.03, 0.30, 0.28, 0.19, 0.70, 0.19);
    cairo_curve_to(cr, 1.12, 0.19, 1.37, 0.30, 1.365, 0.64);
    cairo_curve_to(cr, 1.365, 0.86, 1.36, 0.985, 1.22, 0.99);
    cairo_line_to(cr, 0.18, 0.99);
    cairo_curve_to(cr, 0.04, 0.985, 0.035, 0.86, 0.035, 0.64);
    cairo_close_path(cr);
}

void Silhouette(cairo_t* cr) {
    EarPath(cr, true);
    EarPath(cr, false);
    BodyPath(cr);
}

void TailPath(cairo_t* cr) {
    cairo_move_to(cr, 1.33, 0.86);
    cairo_curve_to(cr, 1.28, 0.96, 1.05, 0.965, 0.86, 0.945);
    cairo_curve_to(cr, 0.76, 0.935, 0.70, 0.90, 0.73, 0.85);
}

Color PatternColor(const SkinDesc& s, size_t i, Color fallback) {
    return i < s.patternColors.size() ? s.patternColors[i] : fallback;
}

// Stars strewn over the coat: dots of radius `dot`, every fourth a twinkle.
void StarField(cairo_t* cr, Rng& rng, int count, double dot, Color star) {
    Set(cr, star);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0.05, 1.35), y = rng.Range(0.1, 0.98);
        if (i % 4 == 0)
            Sparkle(cr, x, y, 0.035);
        else
            Ellipse(cr, x, y, dot, dot);
        cairo_fill(cr);
    }
}

Color AccColor(const SkinDesc& s, size_t i, Color fallback) {
    return i < s.accessoryColors.size() ? s.accessoryColors[i] : fallback;
}

Color Outline(Color base) {
    Color o = Darken(base, 0.55f);
    return Mix(o, Hex(0x6b4f5e), 0.35f);
}

// Spots that keep clear of the face so it stays readable.
void Spots(cairo_t* cr, Rng& rng, int count, double rMin, double rMax) {
    for (int i = 0, tries = 0; i < count && tries < 200; ++tries) {
        double x = rng.Range(0.05, 1.35), y = rng.Range(0.12, 0.98), r = rng.Range(rMin, rMax);
        if (x > 0.32 && x < 1.08 && y > 0.42 && y < 0.82) continue;
        Ellipse(cr, x, y, r * 1.15, r);
        cairo_fill(cr);
        ++i;
    }
}

void DrawPattern(cairo_t* cr, const SkinDesc& s) {
    Rng rng(static_cast<uint32_t>(s.id * 7919 + 17));
    const std::string& p = s.pattern;
    Color base = s.base;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (p == "tabby" || p == "mackerel" || p == "tiger") {
        Set(cr, PatternColor(s, 0, Darken(base, 0.25f)));
        cairo_set_line_width(cr, 0.045);
        // The "M" on the forehead.
        for (double dx : {-0.09, 0.0, 0.09}) {
            cairo_move_to(cr, kFaceX + dx, 0.22);
            cairo_line_to(cr, kFaceX + dx * 0.8, dx == 0 ? 0.36 : 0.32);
            cairo_stroke(cr);
        }
        for (int side = 0; side < 2; ++side)
            for (double y : {0.50, 0.63, 0.76, 0.89}) {
                double x0 = side == 0 ? 0.0 : kBoxWidth, dir = side == 0 ? 1 : -1;
                cairo_move_to(cr, x0, y - 0.03);
                cairo_curve_to(cr, x0 + dir * 0.1, y - 0.02, x0 + dir * 0.16, y + 0.01, x0 + dir * 0.22,
                               y + 0.035);
                cairo_stroke(cr);
            }
    } else if (p == "stripes" || p == "striped") {
        Set(cr, PatternColor(s, 0, Darken(base, 0.25f)));
        for (double x : {0.12, 0.30, 1.10, 1.28}) {
            cairo_move_to(cr, x - 0.035, 0.0);
            cairo_curve_to(cr, x + 0.03, 0.35, x - 0.04, 0.65, x + 0.01, 1.1);
            cairo_line_to(cr, x + 0.085, 1.1);
            cairo_curve_to(cr, x + 0.04, 0.65, x + 0.11, 0.35, x + 0.045, 0.0);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        for (double dx : {-0.16, 0.0, 0.16}) {
            Ellipse(cr, kFaceX + dx, 0.22, 0.04, 0.11);
            cairo_fill(cr);
        }
    } else if (p == "spots" || p == "spotted" || p == "dots") {
        Set(cr, PatternColor(s, 0, Darken(base, 0.3f)));
        Spots(cr, rng, 9, 0.045, 0.10);
    } else if (p == "calico" || p == "patches" || p == "tortoiseshell") {
        Set(cr, PatternColor(s, 0, Hex(0xf0a35e)));
        Ellipse(cr, 0.25, 0.30, 0.33, 0.25);
        cairo_fill(cr);
        Ellipse(cr, 1.28, 0.78, 0.26, 0.22);
        cairo_fill(cr);
        Set(cr, PatternColor(s, 1, Hex(0x5b4a4a)));
        Ellipse(cr, 1.08, 0.27, 0.2, 0.13);
        cairo_fill(cr);
        Ellipse(cr, 0.12, 0.84, 0.16, 0.13);
        cairo_fill(cr);
    } else if (p == "tuxedo") {
        Set(cr, PatternColor(s, 0, Hex(0xffffff)));
        Ellipse(cr, kFaceX, 0.98, 0.36, 0.33);
        cairo_fill(cr);
        Ellipse(cr, kFaceX, kMouthY, 0.25, 0.13);
        cairo_fill(cr);
        cairo_move_to(cr, kFaceX - 0.07, kMouthY);
        cairo_curve_to(cr, kFaceX - 0.03, 0.5, kFaceX - 0.02, 0.44, kFaceX, 0.42);
        cairo_curve_to(cr, kFaceX + 0.02, 0.44, kFaceX + 0.03, 0.5, kFaceX + 0.07, kMouthY);
        cairo_fill(cr);
    } else if (p == "bicolor" || p == "bicolour" || p == "twotone") {
        Set(cr, PatternColor(s, 0, Hex(0xffffff)));
        cairo_move_to(cr, -0.1, 0.74);
        cairo_curve_to(cr, 0.2, 0.72, 0.42, 0.66, 0.52, 0.56);
        cairo_curve_to(cr, 0.6, 0.47, 0.65, 0.43, kFaceX, 0.43);
        cairo_curve_to(cr, 0.75, 0.43, 0.8, 0.47, 0.88, 0.56);
        cairo_curve_to(cr, 0.98, 0.66, 1.2, 0.72, 1.5, 0.74);
        cairo_line_to(cr, 1.5, 1.1);
        cairo_line_to(cr, -0.1, 1.1);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (p == "points" || p == "colorpoint" || p == "colourpoint" || p == "pointed" || p == "siamese") {
        Color pc = PatternColor(s, 0, Darken(base, 0.35f));
        Ellipse(cr, kFaceX, 0.63, 0.34, 0.24);
        FillRadial(cr, kFaceX, 0.64, 0.34, pc.WithAlpha(0.9f), pc.WithAlpha(0.0f));
        Set(cr, pc);
        EarPath(cr, true);
        EarPath(cr, false);
        cairo_fill(cr);
    } else if (p == "galaxy" || p == "cosmic" || p == "space") {
        cairo_rectangle(cr, -0.1, -0.1, 1.6, 1.3);
        FillRadial(cr, 0.5, 0.35, 1.1, Lighten(base, 0.15f), PatternColor(s, 0, Darken(base, 0.4f)));
        Set(cr, Lighten(base, 0.5f), 0.35f);
        Ellipse(cr, 0.95, 0.75, 0.45, 0.12);
        cairo_fill(cr);
        StarField(cr, rng, 22, 0.009, PatternColor(s, 1, Hex(0xffffff)));
    }
    // Anything else is a plain coat.
}

// Accessories that are really prints on the coat; drawn inside the body's clip, clear of the face.
void FurPrint(cairo_t* cr, const SkinDesc& s) {
    const std::string& a = s.accessory;
    Rng rng(static_cast<uint32_t>(s.id * 31 + 7));
    auto spots = [&](int count, auto&& draw) {
        for (int i = 0, tries = 0; i < count && tries < 300; ++tries) {
            double x = rng.Range(0.08, 1.32), y = rng.Range(0.14, 0.95);
            if (x > 0.3 && x < 1.1 && y > 0.4 && y < 0.8) continue;
            draw(x, y, i);
            ++i;
        }
    };
    if (a == "galaxy" || a == "cosmic") {
        cairo_rectangle(cr, -0.1, -0.1, 1.6, 1.3);
        FillRadial(cr, 0.45, 0.3, 1.2, AccColor(s, 1, Hex(0xe85dc4)), AccColor(s, 0, Hex(0x3e2f7a)));
        Set(cr, Hex(0xffffff), 0.25f);
        Ellipse(cr, 0.9, 0.78, 0.5, 0.1);
        cairo_fill(cr);
        StarField(cr, rng, 26, 0.01, AccColor(s, 2, Hex(0xffffff)));
    } else if (a == "starpattern" || a == "stars") {
        Color c = AccColor(s, 0, Hex(0xf2b705));
        spots(10, [&](double x, double y, int i) {
            Star(cr, x, y, 0.06 + (i % 3) * 0.015, 0.028 + (i % 3) * 0.007, 5, i * 0.4);
            Fill(cr, c);
        });
    } else if (a == "heartpattern" || a == "hearts") {
        Color c = AccColor(s, 0, Hex(0xff5c93));
        spots(9, [&](double x, double y, int i) {
            Heart(cr, x, y, 0.11 + (i % 2) * 0.03);
            Fill(cr, c);
        });
    } else if (a == "cloudpattern" || a == "clouds") {
        Color c = AccColor(s, 0, Hex(0xffffff));
        spots(6, [&](double x, double y, int) {
            Ellipse(cr, x, y, 0.08, 0.045);
            Ellipse(cr, x - 0.06, y + 0.015, 0.05, 0.032);
            Ellipse(cr, x + 0.06, y + 0.015, 0.05, 0.032);
            Ellipse(cr, x + 0.01, y - 0.03, 0.05, 0.04);
            Fill(cr, c, 0.9f);
        });
    }
}

bool IsFurPrint(const std::string& a) {
    return a == "galaxy" || a == "cosmic" || a == "starpattern" || a == "stars" || a == "heartpattern" ||
           a == "hearts" || a == "cloudpattern" || a == "clouds";
}

Color PawColor(const SkinDesc& s) {
    const std::string& p = s.pattern;
    if (p == "tuxedo") return PatternColor(s, 0, Hex(0xffffff));
    if (p == "bicolor" || p == "bicolour" || p == "twotone") return PatternColor(s, 0, Hex(0xffffff));
    if (p == "points" || p == "colorpoint" || p == "colourpoint" || p == "pointed" || p == "siamese")
        return Lighten(PatternColor(s, 0, Darken(s.base, 0.35f)), 0.15f);
    return Lighten(s.base, 0.22f);
}

Color TailColor(const SkinDesc& s) {
    const std::string& p = s.pattern;
    if (p == "points" || p == "colorpoint" || p == "colourpoint" || p == "pointed" || p == "siamese" ||
        p == "stripes")
        return PatternColor(s, 0, Darken(s.base, 0.35f));
    if (p == "calico") return PatternColor(s, 0, s.base);
    return s.base;
}

void Paw(cairo_t* cr, double cx, Color fill, Color line) {
    // A soft mitten with two toe creases rising from its lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.13, 0.985);
    cairo_curve_to(cr, cx - 0.14, 0.90, cx - 0.08, 0.88, cx, 0.88);
    cairo_curve_to(cr, cx + 0.08, 0.88, cx + 0.14, 0.90, cx + 0.13, 0.985);
    cairo_curve_to(cr, cx + 0.12, 1.015, cx - 0.12, 1.015, cx - 0.13, 0.985);
    cairo_close_path(cr);
    FillStroke(cr, fill, line, kLine * 0.9);
    Set(cr, line, 0.75f);
    cairo_set_line_width(cr, kLine * 0.7);
    for (double dx : {-0.042, 0.042}) {
        cairo_move_to(cr, cx + dx, 1.005);
        cairo_line_to(cr, cx + dx * 0.9, 0.965);
        cairo_stroke(cr);
    }
}

// ---- accessories ---------------------------------------------------------------------------

void Crown(cairo_t* cr, double cx, double top, double w, Color gold) {
    double h = w * 0.62;
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_line_to(cr, cx - w / 2, top + h * 0.25);
    cairo_line_to(cr, cx - w / 4, top + h * 0.55);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + w / 4, top + h * 0.55);
    cairo_line_to(cr, cx + w / 2, top + h * 0.25);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
    FillStroke(cr, gold, Darken(gold, 0.45f), kLine * 0.8);
    for (int i = -1; i <= 1; ++i) {
        Ellipse(cr, cx + i * w * 0.25, top + h * 0.78, w * 0.06, w * 0.06);
        Fill(cr, i == 0 ? Hex(0xff7fa8) : Hex(0x8fd3ff));
    }
}

void Bow(cairo_t* cr, double cx, double cy, double s, Color c) {
    Color line = Darken(c, 0.5f);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * s * 0.5, cy - s * 0.55, cx + side * s * 1.05, cy - s * 0.35,
                       cx + side * s * 0.95, cy);
        cairo_curve_to(cr, cx + side * s * 1.05, cy + s * 0.35, cx + side * s * 0.5, cy + s * 0.55, cx, cy);
        cairo_close_path(cr);
        FillStroke(cr, c, line, kLine * 0.8);
    }
    Ellipse(cr, cx, cy, s * 0.2, s * 0.22);
    FillStroke(cr, Lighten(c, 0.2f), line, kLine * 0.8);
    Set(cr, Hex(0xffffff), 0.6f);
    Ellipse(cr, cx - s * 0.55, cy - s * 0.12, s * 0.12, s * 0.07);
    cairo_fill(cr);
}

void Flower(cairo_t* cr, double cx, double cy, double r, Color petal) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        Ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48, r * 0.48);
        FillStroke(cr, petal, Darken(petal, 0.4f), kLine * 0.6);
    }
    Ellipse(cr, cx, cy, r * 0.36, r * 0.36);
    FillStroke(cr, Hex(0xffd75e), Hex(0xd69a2e), kLine * 0.6);
}

void Scarf(cairo_t* cr, Color a, Color b, bool striped) {
    // A band across the chest with a loose end hanging over the front.
    auto band = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.08, 0.76);
        cairo_curve_to(cr, 0.4, 0.86, 1.0, 0.86, 1.32, 0.76);
        cairo_line_to(cr, 1.34, 0.87);
        cairo_curve_to(cr, 1.0, 0.97, 0.4, 0.97, 0.06, 0.87);
        cairo_close_path(cr);
    };
    band();
    FillStroke(cr, a, Darken(a, 0.45f), kLine * 0.8);
    if (striped) {
        cairo_save(cr);
        band();
        cairo_clip(cr);
        Set(cr, b);
        for (double x = 0.1; x < 1.4; x += 0.16) {
            cairo_rectangle(cr, x, 0.7, 0.07, 0.35);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    cairo_move_to(cr, 0.98, 0.86);
    cairo_line_to(cr, 1.13, 0.86);
    cairo_line_to(cr, 1.17, 1.12);
    cairo_line_to(cr, 1.0, 1.12);
    cairo_close_path(cr);
    FillStroke(cr, striped ? b : Darken(a, 0.1f), Darken(a, 0.45f), kLine * 0.8);
    Set(cr, Darken(a, 0.45f));
    cairo_set_line_width(cr, kLine * 0.6);
    for (double x : {1.04, 1.09, 1.14}) {
        cairo_move_to(cr, x, 1.08);
        cairo_line_to(cr, x + 0.005, 1.12);
        cairo_stroke(cr);
    }
}

void SantaHat(cairo_t* cr, Color red, Color white) {
    cairo_save(cr);
    cairo_translate(cr, kFaceX + 0.1, 0.2);
    cairo_rotate(cr, 0.18);
    cairo_move_to(cr, -0.3, 0.02);
    cairo_curve_to(cr, -0.26, -0.18, -0.05, -0.3, 0.16, -0.28);
    cairo_curve_to(cr, 0.3, -0.26, 0.42, -0.16, 0.46, -0.04);
    cairo_curve_to(cr, 0.38, -0.1, 0.3, -0.1, 0.28, 0.02);
    cairo_close_path(cr);
    FillStroke(cr, red, Darken(red, 0.45f), kLine);
    cairo_move_to(cr, -0.34, 0.0);
    cairo_curve_to(cr, -0.1, -0.05, 0.1, -0.05, 0.33, 0.0);
    cairo_set_line_width(cr, 0.1 + kLine * 2);
    Set(cr, Hex(0xc9bfc6));
    cairo_stroke(cr);
    cairo_move_to(cr, -0.34, 0.0);
    cairo_curve_to(cr, -0.1, -0.05, 0.1, -0.05, 0.33, 0.0);
    cairo_set_line_width(cr, 0.1);
    Set(cr, white);
    cairo_stroke(cr);
    Ellipse(cr, 0.47, -0.03, 0.07, 0.07);
    FillStroke(cr, white, Hex(0xc9bfc6), kLine * 0.8);
    cairo_restore(cr);
}

void Antlers(cairo_t* cr, Color c, Color bell) {
    Color line = Darken(c, 0.45f);
    for (int side : {-1, 1}) {
        double bx = kFaceX + side * 0.22;
        auto branch = [&](double w) {
            cairo_new_path(cr);
            cairo_move_to(cr, bx, 0.24);
            cairo_curve_to(cr, bx + side * 0.02, 0.05, bx + side * 0.1, -0.04, bx + side * 0.16, -0.12);
            cairo_move_to(cr, bx + side * 0.045, 0.06);
            cairo_line_to(cr, bx + side * 0.14, 0.02);
            cairo_move_to(cr, bx + side * 0.085, -0.03);
            cairo_line_to(cr, bx + side * 0.02, -0.1);
            cairo_set_line_width(cr, w);
            cairo_stroke(cr);
        };
        Set(cr, line);
        branch(0.075);
        Set(cr, c);
        branch(0.045);
    }
    // A little bell collar to go with them.
    Ellipse(cr, kFaceX, 0.86, 0.06, 0.06);
    FillStroke(cr, bell, Darken(bell, 0.45f), kLine * 0.8);
}

void Sparkles(cairo_t* cr, int seed) {
    Rng rng(static_cast<uint32_t>(seed));
    const double spots[][3] = {
        {0.02, 0.12, 0.07}, {1.38, 0.28, 0.06}, {1.30, 0.0, 0.045}, {0.10, 0.55, 0.04}, {1.25, 0.62, 0.04}};
    for (auto& s : spots) {
        double x = s[0] + rng.Range(-0.02, 0.02), y = s[1] + rng.Range(-0.02, 0.02);
        Sparkle(cr, x, y, s[2] * 1.25);
        FillStroke(cr, Hex(0xfff6b0), Hex(0xf0b94a), kLine * 0.5);
    }
}

void Glasses(cairo_t* cr, Color frame) {
    cairo_set_line_width(cr, 0.03);
    Set(cr, Hex(0xffffff), 0.25f);
    for (int side : {-1, 1}) {
        Ellipse(cr, kFaceX + side * kEyeDX, kEyeY, 0.135, 0.12);
        cairo_fill(cr);
    }
    Set(cr, frame);
    for (int side : {-1, 1}) {
        Ellipse(cr, kFaceX + side * kEyeDX, kEyeY, 0.135, 0.12);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, kFaceX - kEyeDX + 0.135, kEyeY - 0.02);
    cairo_curve_to(cr, kFaceX - 0.05, kEyeY - 0.06, kFaceX + 0.05, kEyeY - 0.06, kFaceX + kEyeDX - 0.135,
                   kEyeY - 0.02);
    cairo_stroke(cr);
}

void Headphones(cairo_t* cr) {
    Set(cr, Hex(0x4b4470));
    cairo_set_line_width(cr, 0.07);
    cairo_arc(cr, kFaceX, 0.62, 0.64, M_PI * 1.08, M_PI * 1.92);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        RoundedRect(cr, kFaceX + side * 0.64 - 0.08, 0.46, 0.16, 0.24, 0.07);
        FillStroke(cr, Hex(0x9fd8ff), Hex(0x4b4470), kLine);
    }
}

void TopHat(cairo_t* cr, Color hat, Color band) {
    cairo_save(cr);
    cairo_translate(cr, kFaceX + 0.05, 0.2);
    cairo_rotate(cr, 0.12);
    Color rim = Mix(Darken(hat, 0.5f), Hex(0x1f1a26), 0.5f);
    RoundedRect(cr, -0.18, -0.3, 0.36, 0.3, 0.03);
    FillStroke(cr, hat, rim, kLine);
    cairo_rectangle(cr, -0.18, -0.1, 0.36, 0.06);
    Fill(cr, band);
    RoundedRect(cr, -0.28, -0.02, 0.56, 0.06, 0.03);
    FillStroke(cr, hat, rim, kLine);
    cairo_restore(cr);
}

void Beret(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_translate(cr, kFaceX + 0.12, 0.2);
    cairo_rotate(cr, 0.22);
    Ellipse(cr, 0, 0, 0.36, 0.13);
    FillStroke(cr, c, Darken(c, 0.5f), kLine);
    Ellipse(cr, -0.1, -0.04, 0.14, 0.04);
    Fill(cr, Lighten(c, 0.3f), 0.5f);
    cairo_move_to(cr, 0.0, -0.12);
    cairo_line_to(cr, 0.02, -0.2);
    Stroke(cr, Darken(c, 0.3f), 0.035);
    cairo_restore(cr);
}

void Rose(cairo_t* cr, double cx, double cy, Color petal, Color leaf) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 0.07, cy + 0.05);
        cairo_rotate(cr, side * 0.9);
        Ellipse(cr, 0, 0, 0.035, 0.07);
        FillStroke(cr, leaf, Darken(leaf, 0.4f), kLine * 0.5);
        cairo_restore(cr);
    }
    Ellipse(cr, cx, cy, 0.075, 0.07);
    FillStroke(cr, petal, Darken(petal, 0.45f), kLine * 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 0.04, 0.3, 5.2);
    Stroke(cr, Darken(petal, 0.35f), 0.015);
}

void Gem(cairo_t* cr, double cx, double cy, Color c) {
    cairo_move_to(cr, cx, cy - 0.07);
    cairo_line_to(cr, cx + 0.06, cy - 0.02);
    cairo_line_to(cr, cx, cy + 0.07);
    cairo_line_to(cr, cx - 0.06, cy - 0.02);
    cairo_close_path(cr);
    FillStroke(cr, c, Darken(c, 0.5f), kLine * 0.6);
    cairo_move_to(cr, cx - 0.06, cy - 0.02);
    cairo_line_to(cr, cx + 0.06, cy - 0.02);
    Stroke(cr, Hex(0xffffff), 0.01, 0.7f);
}

void SpaceHelmet(cairo_t* cr, Color glass, Color ring) {
    // A glass dome over the head; the face shows through it.
    cairo_new_path(cr);
    cairo_arc(cr, kFaceX, 0.52, 0.66, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Set(cr, glass, 0.28f);
    cairo_fill_preserve(cr);
    Stroke(cr, Darken(ring, 0.2f), 0.025);
    cairo_new_path(cr);
    cairo_arc(cr, kFaceX, 0.52, 0.56, M_PI * 1.15, M_PI * 1.4);
    Stroke(cr, Hex(0xffffff), 0.035, 0.7f);
    RoundedRect(cr, kFaceX - 0.7, 0.76, 1.4, 0.1, 0.05);
    FillStroke(cr, ring, Darken(ring, 0.45f), kLine * 0.8);
}

void Accessory(cairo_t* cr, const SkinDesc& s) {
    const std::string& a = s.accessory;
    if (a == "crown") {
        Crown(cr, kFaceX, -0.1, 0.42, AccColor(s, 0, Hex(0xffd24d)));
    } else if (a == "tiara") {
        Crown(cr, kFaceX, 0.04, 0.3, AccColor(s, 0, Hex(0xe6e9f5)));
    } else if (a == "bow" || a == "ribbon") {
        Bow(cr, 1.05, 0.2, 0.17, AccColor(s, 0, Hex(0xff8fb8)));
    } else if (a == "bowtie") {
        Bow(cr, kFaceX, 0.86, 0.12, AccColor(s, 0, Hex(0xf0576a)));
    } else if (a == "scarf" && !s.christmas) {
        Scarf(cr, AccColor(s, 0, Hex(0x8ec9f0)), AccColor(s, 1, Hex(0xffffff)), s.accessoryColors.size() > 1);
    } else if (a == "scarf" || a == "festivescarf" || a == "christmasscarf" || a == "xmasscarf") {
        Scarf(cr, AccColor(s, 0, Hex(0xe8505f)), AccColor(s, 1, Hex(0x5fb878)), true);
    } else if (a == "santahat" || a == "santa" || a == "christmashat" || a == "xmashat") {
        SantaHat(cr, AccColor(s, 0, Hex(0xf0576a)), AccColor(s, 1, Hex(0xffffff)));
    } else if (a == "antlers" || a == "reindeer") {
        Antlers(cr, AccColor(s, 0, Hex(0xb07a52)), AccColor(s, 1, Hex(0xffd65c)));
    } else if (a == "glasses" || a == "spectacles") {
        Glasses(cr, AccColor(s, 0, Hex(0x5a4a6a)));
    } else if (a == "flower" || a == "flowers") {
        Flower(cr, 0.36, 0.23, 0.1, AccColor(s, 0, Hex(0xffb3cf)));
        Flower(cr, 0.22, 0.31, 0.065, AccColor(s, 1, Hex(0xfff3a8)));
    } else if (a == "flowercrown" || a == "wreath") {
        for (int i = 0; i < 7; ++i) {
            double t = i / 6.0, x = 0.3 + t * 0.8, y = 0.24 - std::sin(t * M_PI) * 0.07;
            Flower(cr, x, y, i % 2 ? 0.06 : 0.075,
                   AccColor(s, static_cast<size_t>(i % 2), i % 2 ? Hex(0xfff3a8) : Hex(0xffb3cf)));
        }
    } else if (a == "rose") {
        Rose(cr, 1.04, 0.24, AccColor(s, 0, Hex(0xd62e4a)), AccColor(s, 1, Hex(0x3a8f4e)));
    } else if (a == "gem" || a == "jewel" || a == "crystal") {
        Gem(cr, kFaceX, 0.3, AccColor(s, 0, Hex(0x7fdbff)));
        Sparkles(cr, s.id);
    } else if (a == "beret") {
        Beret(cr, AccColor(s, 0, Hex(0x2b2b2b)));
    } else if (a == "spacehelmet" || a == "helmet") {
        SpaceHelmet(cr, AccColor(s, 0, Hex(0xddeeff)), AccColor(s, 1, Hex(0x8a94a6)));
    } else if (IsFurPrint(a)) {
        if (a == "galaxy" || a == "cosmic") Sparkles(cr, s.id);
    } else if (a == "halo") {
        cairo_set_line_width(cr, 0.045);
        Set(cr, Hex(0xffe37a));
        Ellipse(cr, kFaceX, -0.07, 0.26, 0.07);
        cairo_stroke(cr);
        Sparkles(cr, s.id);
    } else if (a == "star") {
        Star(cr, kFaceX, 0.3, 0.085, 0.04);
        FillStroke(cr, Hex(0xffe066), Hex(0xd9a02e), kLine * 0.7);
        Sparkles(cr, s.id);
    } else if (a == "moon") {
        cairo_new_path(cr);
        cairo_arc(cr, kFaceX, 0.3, 0.08, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, kFaceX + 0.04, 0.28, 0.07, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Fill(cr, Hex(0xffd966));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Sparkles(cr, s.id);
    } else if (a == "heart" || a == "hearts") {
        Heart(cr, 1.08, 0.2, 0.16);
        FillStroke(cr, AccColor(s, 0, Hex(0xff7fa8)), Hex(0xb8466e), kLine * 0.7);
    } else if (a == "bolt" || a == "lightning") {
        cairo_move_to(cr, kFaceX + 0.02, 0.2);
        cairo_line_to(cr, kFaceX - 0.06, 0.33);
        cairo_line_to(cr, kFaceX, 0.33);
        cairo_line_to(cr, kFaceX - 0.03, 0.43);
        cairo_line_to(cr, kFaceX + 0.07, 0.29);
        cairo_line_to(cr, kFaceX + 0.01, 0.29);
        cairo_close_path(cr);
        FillStroke(cr, AccColor(s, 0, Hex(0xfff4a0)), Hex(0xc98a1e), kLine * 0.6);
    } else if (a == "headphones") {
        Headphones(cr);
    } else if (a == "tophat" || a == "hat") {
        TopHat(cr, AccColor(s, 0, Hex(0x3d3648)), AccColor(s, 1, Hex(0xf0576a)));
    } else if (a == "leaf" || a == "sprout") {
        Set(cr, Hex(0x5f9e58));
        cairo_set_line_width(cr, 0.025);
        cairo_move_to(cr, kFaceX, 0.2);
        cairo_curve_to(cr, kFaceX, 0.12, kFaceX + 0.02, 0.08, kFaceX + 0.01, 0.04);
        cairo_stroke(cr);
        for (int side : {-1, 1}) {
            cairo_move_to(cr, kFaceX + 0.01, 0.06);
            cairo_curve_to(cr, kFaceX + side * 0.06, -0.04, kFaceX + side * 0.16, -0.02, kFaceX + side * 0.17,
                           0.03);
            cairo_curve_to(cr, kFaceX + side * 0.12, 0.08, kFaceX + side * 0.05, 0.09, kFaceX + 0.01, 0.06);
            FillStroke(cr, Hex(0x8fd37f), Hex(0x4e8a48), kLine * 0.6);
        }
    } else if (a == "flame" || a == "fire") {
        cairo_move_to(cr, kFaceX, 0.24);
        cairo_curve_to(cr, kFaceX - 0.14, 0.22, kFaceX - 0.1, 0.08, kFaceX - 0.02, -0.04);
        cairo_curve_to(cr, kFaceX, 0.04, kFaceX + 0.06, 0.02, kFaceX + 0.05, -0.02);
        cairo_curve_to(cr, kFaceX + 0.14, 0.08, kFaceX + 0.12, 0.22, kFaceX, 0.24);
        FillStroke(cr, AccColor(s, 0, Hex(0xffb347)), AccColor(s, 1, Hex(0xe0603a)), kLine * 0.7);
        Ellipse(cr, kFaceX, 0.19, 0.035, 0.045);
        Fill(cr, Hex(0xfff2a0));
    } else if (a == "bubbles") {
        cairo_set_line_width(cr, 0.018);
        const double b[][3] = {
            {0.05, 0.1, 0.06}, {1.36, 0.22, 0.05}, {1.3, 0.02, 0.035}, {0.14, -0.06, 0.03}};
        for (auto& v : b) {
            Ellipse(cr, v[0], v[1], v[2], v[2]);
            Set(cr, Hex(0xe8fbff), 0.5f);
            cairo_fill_preserve(cr);
            Set(cr, Hex(0x6cc3d9));
            cairo_stroke(cr);
        }
    } else if (a == "sprinkles") {
        Rng rng(static_cast<uint32_t>(s.id + 3));
        std::vector<Color> cols = s.accessoryColors;
        if (cols.empty()) cols = {Hex(0xff7fa8), Hex(0x8fd3ff), Hex(0xfff08a), Hex(0xa8e6a0), Hex(0xffffff)};
        cairo_set_line_width(cr, 0.028);
        for (int i = 0, tries = 0; i < 16 && tries < 300; ++tries) {
            double x = rng.Range(0.15, 1.25), y = rng.Range(0.24, 0.5);
            if (x > 0.4 && x < 1.0 && y > 0.42) continue;
            double ang = rng.Range(0, M_PI);
            Set(cr, cols[static_cast<size_t>(i) % cols.size()]);
            cairo_move_to(cr, x - std::cos(ang) * 0.03, y - std::sin(ang) * 0.03);
            cairo_line_to(cr, x + std::cos(ang) * 0.03, y + std::sin(ang) * 0.03);
            cairo_stroke(cr);
            ++i;
        }
    } else if (a == "bandana") {
        cairo_move_to(cr, 0.2, 0.36);
        cairo_curve_to(cr, 0.3, 0.12, 1.1, 0.12, 1.2, 0.36);
        cairo_curve_to(cr, 0.9, 0.27, 0.5, 0.27, 0.2, 0.36);
        FillStroke(cr, Hex(0xe8505f), Hex(0x9e2f44), kLine * 0.8);
        Set(cr, Hex(0xffffff));
        for (double x : {0.4, 0.6, 0.8, 1.0}) {
            Ellipse(cr, x, 0.25, 0.018, 0.018);
            cairo_fill(cr);
        }
        cairo_move_to(cr, 1.2, 0.34);
        cairo_line_to(cr, 1.36, 0.28);
        cairo_line_to(cr, 1.32, 0.42);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xe8505f), Hex(0x9e2f44), kLine * 0.8);
    } else if (a == "collar" || a == "bell") {
        Ellipse(cr, kFaceX, 0.86, 0.06, 0.06);
        FillStroke(cr, Hex(0xffd65c), Hex(0xb8872e), kLine * 0.8);
    } else if (a == "sparkles" || a == "sparkle" || a == "glitter" || s.premium) {
        Sparkles(cr, s.id); // every premium cat shines a little
    }
}

void DrawCat(cairo_t* cr, const SkinDesc& s, bool withAccessory) {
    Color base = s.base;
    Color line = Outline(base);

    // Silhouette: a double-width outline stroke, then the fill, so only the outer edge of the union shows.
    Silhouette(cr);
    Set(cr, line);
    cairo_set_line_width(cr, kLine * 2);
    cairo_stroke_preserve(cr);
    Fill(cr, base);

    cairo_save(cr);
    Silhouette(cr);
    cairo_clip(cr);
    DrawPattern(cr, s);
    FurPrint(cr, s);
    // Inner ears.
    Color ear = Mix(Hex(0xffb3c1), base, 0.25f);
    InnerEarPath(cr, true);
    InnerEarPath(cr, false);
    Fill(cr, ear);
    // Soft light from the top left, a little shade at the bottom.
    Ellipse(cr, 0.5, 0.36, 0.42, 0.16);
    FillRadial(cr, 0.5, 0.36, 0.42, Color(1, 1, 1, 0.28f), Color(1, 1, 1, 0));
    cairo_rectangle(cr, 0, 0.7, 1.4, 0.32);
    FillVertical(cr, 0.7, Darken(base, 0.4f).WithAlpha(0), 1.0, Darken(base, 0.4f).WithAlpha(0.22f));
    // Dark coats get lighter eye patches and muzzle so every face stays readable on them.
    if (Luminance(base) < 0.42f) {
        Color patch = Lighten(base, 0.5f);
        for (int side : {-1, 1}) {
            Ellipse(cr, kFaceX + side * kEyeDX, kEyeY, 0.14, 0.13);
            FillRadial(cr, kFaceX + side * kEyeDX, kEyeY, 0.14, patch, patch.WithAlpha(0));
        }
        Ellipse(cr, kFaceX, kMouthY, 0.2, 0.1);
        FillRadial(cr, kFaceX, kMouthY, 0.2, patch.WithAlpha(0.8f), patch.WithAlpha(0));
    }
    cairo_restore(cr);

    // Tail wrapped around the front, then the paws on top of it.
    Color tail = TailColor(s);
    TailPath(cr);
    Stroke(cr, line, 0.13 + kLine * 2);
    TailPath(cr);
    Stroke(cr, tail, 0.13);
    if (s.pattern == "tabby" || s.pattern == "stripes") {
        Set(cr, PatternColor(s, 0, Darken(base, 0.25f)));
        cairo_set_line_width(cr, 0.035);
        for (double x : {1.12, 0.98}) {
            cairo_move_to(cr, x, 0.895);
            cairo_line_to(cr, x + 0.01, 0.995);
            cairo_stroke(cr);
        }
    }
    Color paw = PawColor(s);
    Paw(cr, 0.46, paw, line);
    Paw(cr, 0.94, paw, line);

    if (withAccessory) Accessory(cr, s);
}

mew::AtlasImage CatImage(const SkinDesc& s, bool withAccessory, std::string name) {
    ArtCanvas canvas(kCanvasWidth, kCanvasHeight);
    EnterBox(canvas.cr());
    DrawCat(canvas.cr(), s, withAccessory);
    return canvas.ToImage(std::move(name), kPivot, kPixelsPerUnit);
}

// One solid colour, no pattern: the base for face previews and the locked-cat silhouette.
SkinDesc PlainSkin(Color base) {
    SkinDesc s;
    s.base = base;
    s.pattern = "solid";
    return s;
}

// The Christmas cats always dress for the season, whatever the data forgot.
SkinDesc Dressed(const SkinDesc& skinIn) {
    SkinDesc skin = skinIn;
    if (skin.accessory.empty() && skin.id >= 78 && skin.id <= 80) {
        skin.christmas = true;
        const char* festive[] = {"santahat", "antlers", "festivescarf"};
        skin.accessory = festive[skin.id - 78];
    }
    return skin;
}

} // namespace

mew::AtlasImage CatArt::DrawSkin(const SkinDesc& skin, std::string name) {
    return CatImage(Dressed(skin), true, std::move(name));
}

void CatArt::DrawSkinInBox(cairo_t* cr, const SkinDesc& skin) {
    DrawCat(cr, Dressed(skin), true);
}

mew::AtlasImage CatArt::DrawFaceBase(std::string name) {
    return CatImage(PlainSkin(Hex(0xfbeede)), false, std::move(name));
}

mew::AtlasImage CatArt::DrawSilhouette(std::string name) {
    return CatImage(PlainSkin(Hex(0x7d7390)), false, std::move(name));
}
