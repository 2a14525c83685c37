/*
 * Draws what a cat wears, either as a print on the coat or as a piece laid over the finished cat.
 * A skin's accessory name is looked up in one static table, whose entry holds up to two functions;
 * DrawPrint runs the first and DrawWorn the second, so a caller draws the coat, then the print,
 * then the rest of the cat, then the worn piece. The Wear functions pick colours from the skin,
 * mostly with built-in fallbacks, and many pass them to a shape function that knows nothing of
 * skins. Random placement is seeded from the skin's id, so a skin looks the same each time it is
 * drawn. All shapes share one cairo context, so colour, line width, clip and transform carry over
 * from one step to the next unless they are saved and restored.
 */
#include "game/art/CatAccessories.h"

#include "game/art/ArtPaint.h"
#include "game/art/CatLayout.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace paint;
using namespace catlayout;

namespace {

// Lets a skin list fewer colours than its accessory uses. With one colour listed, index 0 comes
// from the skin and index 1 from the fallback; colours beyond those asked for are ignored.
Color AccColor(const SkinDesc& s, size_t i, Color fallback) {
    return i < s.accessoryColors.size() ? s.accessoryColors[i] : fallback;
}

// ---- prints on the coat --------------------------------------------------------------------

// Calls `draw(x, y, i)` at `count` random spots of the coat that keep clear of the face.
template <class Draw> void ScatterOnCoat(Rng& rng, int count, Draw&& draw) {
    // Only accepted spots advance i, so `draw` sees 0, 1, 2… without gaps and can use it to vary
    // size or angle. The cap of 300 tries ends the loop even if few spots pass, in which case
    // fewer than `count` are drawn.
    for (int i = 0, tries = 0; i < count && tries < 300; ++tries) {
        double x = rng.Range(0.08, 1.32), y = rng.Range(0.14, 0.95);
        // The test looks at the centre of a spot only: (0.7, 0.6) is thrown away while (0.7, 0.2)
        // is kept. A shape centred just outside the box can still reach into it, so larger prints
        // need a larger box.
        if (x > 0.3 && x < 1.1 && y > 0.4 && y < 0.8) continue;
        draw(x, y, i);
        ++i;
    }
}

// Gives a print its own repeatable sequence: id 4 seeds with 4 * 31 + 7 = 131. Changing the
// formula, or the number or order of draws taken from the generator, rearranges the print on
// existing skins.
Rng PrintRng(const SkinDesc& s) {
    return Rng(static_cast<uint32_t>(s.id * 31 + 7));
}

// The rectangle is deliberately larger than the cat, so this counts on the caller having clipped
// to the body. The stars come last, over the gradient and the pale ellipse, and continue from the
// same generator.
void GalaxyPrint(cairo_t* cr, const SkinDesc& s) {
    Rng rng = PrintRng(s);
    cairo_rectangle(cr, -0.1, -0.1, 1.6, 1.3);
    FillRadial(cr, 0.45, 0.3, 1.2, AccColor(s, 1, Hex(0xe85dc4)), AccColor(s, 0, Hex(0x3e2f7a)));
    Set(cr, Hex(0xffffff), 0.25f);
    Ellipse(cr, 0.9, 0.78, 0.5, 0.1);
    cairo_fill(cr);
    CatAccessories::StarField(cr, rng, 26, 0.01, AccColor(s, 2, Hex(0xffffff)));
}

void StarPrint(cairo_t* cr, const SkinDesc& s) {
    Rng rng = PrintRng(s);
    Color c = AccColor(s, 0, Hex(0xf2b705));
    ScatterOnCoat(rng, 10, [&](double x, double y, int i) {
        // Sizes cycle through three steps, 0.06/0.028, 0.075/0.035 and 0.09/0.042, which keeps the
        // two numbers in the same proportion; i * 0.4 gives each star a different turn.
        Star(cr, x, y, 0.06 + (i % 3) * 0.015, 0.028 + (i % 3) * 0.007, 5, i * 0.4);
        Fill(cr, c);
    });
}

void HeartPrint(cairo_t* cr, const SkinDesc& s) {
    Rng rng = PrintRng(s);
    Color c = AccColor(s, 0, Hex(0xff5c93));
    ScatterOnCoat(rng, 9, [&](double x, double y, int i) {
        Heart(cr, x, y, 0.11 + (i % 2) * 0.03);
        Fill(cr, c);
    });
}

void CloudPrint(cairo_t* cr, const SkinDesc& s) {
    Rng rng = PrintRng(s);
    Color c = AccColor(s, 0, Hex(0xffffff));
    ScatterOnCoat(rng, 6, [&](double x, double y, int) {
        // The four puffs are gathered into one path and filled once. Filling them one by one at
        // 0.9 opacity would show denser patches where they overlap.
        Ellipse(cr, x, y, 0.08, 0.045);
        Ellipse(cr, x - 0.06, y + 0.015, 0.05, 0.032);
        Ellipse(cr, x + 0.06, y + 0.015, 0.05, 0.032);
        Ellipse(cr, x + 0.01, y - 0.03, 0.05, 0.04);
        Fill(cr, c, 0.9f);
    });
}

// `top` is the tip of the middle point and the height follows from the width: w = 0.42 gives h of
// about 0.26, so a crown with its top at -0.1 has its base near 0.16. Callers must choose `top`
// with that in mind to seat it on the head.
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
    FillStroke(cr, gold, Darken(gold, 0.45f), kOutline * 0.8);
    // The jewels sit at a quarter of the width either side of the centre, under the two valleys,
    // with the third under the middle point in its own colour.
    for (int i = -1; i <= 1; ++i) {
        Ellipse(cr, cx + i * w * 0.25, top + h * 0.78, w * 0.06, w * 0.06);
        Fill(cr, i == 0 ? Hex(0xff7fa8) : Hex(0x8fd3ff));
    }
}

void Bow(cairo_t* cr, double cx, double cy, double s, Color c) {
    Color line = Darken(c, 0.5f);
    // `side` mirrors the x offsets, so one set of numbers draws both loops. Each starts and ends
    // at the centre, and the knot must be painted after them to cover the place where they meet.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * s * 0.5, cy - s * 0.55, cx + side * s * 1.05, cy - s * 0.35,
                       cx + side * s * 0.95, cy);
        cairo_curve_to(cr, cx + side * s * 1.05, cy + s * 0.35, cx + side * s * 0.5, cy + s * 0.55, cx, cy);
        cairo_close_path(cr);
        FillStroke(cr, c, line, kOutline * 0.8);
    }
    Ellipse(cr, cx, cy, s * 0.2, s * 0.22);
    FillStroke(cr, Lighten(c, 0.2f), line, kOutline * 0.8);
    Set(cr, Hex(0xffffff), 0.6f);
    Ellipse(cr, cx - s * 0.55, cy - s * 0.12, s * 0.12, s * 0.07);
    cairo_fill(cr);
}

void Flower(cairo_t* cr, double cx, double cy, double r, Color petal) {
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart, and the -90 degree offset puts the first one straight up,
        // as y grows downwards. A petal reaches 0.55r + 0.48r, so the flower is only slightly
        // larger than the `r` asked for.
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        Ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48, r * 0.48);
        FillStroke(cr, petal, Darken(petal, 0.4f), kOutline * 0.6);
    }
    Ellipse(cr, cx, cy, r * 0.36, r * 0.36);
    FillStroke(cr, Hex(0xffd75e), Hex(0xd69a2e), kOutline * 0.6);
}

void Scarf(cairo_t* cr, Color a, Color b, bool striped) {
    // A band across the chest with a loose end hanging over the front.
    auto band = [&] {
        // The band is built twice, once to paint and once as the clip for the stripes, because
        // painting and clipping use up the path. Starting from an empty path keeps leftovers out
        // of the clip.
        cairo_new_path(cr);
        cairo_move_to(cr, 0.08, 0.76);
        cairo_curve_to(cr, 0.4, 0.86, 1.0, 0.86, 1.32, 0.76);
        cairo_line_to(cr, 1.34, 0.87);
        cairo_curve_to(cr, 1.0, 0.97, 0.4, 0.97, 0.06, 0.87);
        cairo_close_path(cr);
    };
    band();
    FillStroke(cr, a, Darken(a, 0.45f), kOutline * 0.8);
    if (striped) {
        // The stripes are plain upright bars taller than the band, and the clip cuts them to its
        // curve. Without the restore the clip would stay on and cut away the hanging end drawn
        // next.
        cairo_save(cr);
        band();
        cairo_clip(cr);
        Set(cr, b);
        // Bars 0.07 wide every 0.16 leave gaps of 0.09 in the base colour; nine fit, the last
        // starting at 1.38 and trimmed by the clip.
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
    // The loose end takes the second colour only on a striped scarf; on a plain one it is a
    // slightly darker shade of the band, so it still stands out against it.
    FillStroke(cr, striped ? b : Darken(a, 0.1f), Darken(a, 0.45f), kOutline * 0.8);
    Set(cr, Darken(a, 0.45f));
    cairo_set_line_width(cr, kOutline * 0.6);
    for (double x : {1.04, 1.09, 1.14}) {
        cairo_move_to(cr, x, 1.08);
        cairo_line_to(cr, x + 0.005, 1.12);
        cairo_stroke(cr);
    }
}

void SantaHat(cairo_t* cr, Color red, Color white) {
    // The hat is drawn around its own origin near the brim, so the translation seats it and the
    // rotation tilts it about that point. The matching restore keeps the tilt from reaching later
    // drawing.
    cairo_save(cr);
    cairo_translate(cr, kFaceX + 0.1, 0.2);
    cairo_rotate(cr, 0.18);
    cairo_move_to(cr, -0.3, 0.02);
    cairo_curve_to(cr, -0.26, -0.18, -0.05, -0.3, 0.16, -0.28);
    cairo_curve_to(cr, 0.3, -0.26, 0.42, -0.16, 0.46, -0.04);
    cairo_curve_to(cr, 0.38, -0.1, 0.3, -0.1, 0.28, 0.02);
    cairo_close_path(cr);
    FillStroke(cr, red, Darken(red, 0.45f), kOutline);
    cairo_move_to(cr, -0.34, 0.0);
    cairo_curve_to(cr, -0.1, -0.05, 0.1, -0.05, 0.33, 0.0);
    // The brim is one curve stroked twice: a grey line wider by two outlines, then the white line
    // over it, which leaves one outline's width of grey showing along each edge.
    cairo_set_line_width(cr, 0.1 + kOutline * 2);
    Set(cr, Hex(0xc9bfc6));
    cairo_stroke(cr);
    cairo_move_to(cr, -0.34, 0.0);
    cairo_curve_to(cr, -0.1, -0.05, 0.1, -0.05, 0.33, 0.0);
    cairo_set_line_width(cr, 0.1);
    Set(cr, white);
    cairo_stroke(cr);
    Ellipse(cr, 0.47, -0.03, 0.07, 0.07);
    FillStroke(cr, white, Hex(0xc9bfc6), kOutline * 0.8);
    cairo_restore(cr);
}

void Antlers(cairo_t* cr, Color c, Color bell) {
    Color line = Darken(c, 0.45f);
    for (int side : {-1, 1}) {
        double bx = kFaceX + side * 0.22;
        // Stem and tines share a single stroke, so no edges show at the joints. Calling it at
        // width 0.075 in the dark colour and then 0.045 in the main one leaves a rim of 0.015 on
        // each side; the wide pass has to come first.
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
    FillStroke(cr, bell, Darken(bell, 0.45f), kOutline * 0.8);
}

void Glasses(cairo_t* cr, Color frame) {
    // This width serves both rims and the bridge, since nothing below sets another. The lenses are
    // tinted first so that the rims lie on top of the tint.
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
    // The bridge starts and ends at the inner edge of each lens, which is the eye offset less the
    // lens radius of 0.135. A change to the lens width has to be repeated here and in both loops.
    cairo_move_to(cr, kFaceX - kEyeDX + 0.135, kEyeY - 0.02);
    cairo_curve_to(cr, kFaceX - 0.05, kEyeY - 0.06, kFaceX + 0.05, kEyeY - 0.06, kFaceX + kEyeDX - 0.135,
                   kEyeY - 0.02);
    cairo_stroke(cr);
}

void Headphones(cairo_t* cr) {
    Set(cr, Hex(0x4b4470));
    cairo_set_line_width(cr, 0.07);
    // With y pointing down, angles from pi to 2 pi pass over the top of the head. The arc stops
    // 0.08 pi short at each end, at a height of about 0.46, which is where the ear cups begin.
    // cairo_arc draws a line from any current point, so the path must be empty here.
    cairo_arc(cr, kFaceX, 0.62, 0.64, M_PI * 1.08, M_PI * 1.92);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        RoundedRect(cr, kFaceX + side * 0.64 - 0.08, 0.46, 0.16, 0.24, 0.07);
        FillStroke(cr, Hex(0x9fd8ff), Hex(0x4b4470), kOutline);
    }
}

void TopHat(cairo_t* cr, Color hat, Color band) {
    cairo_save(cr);
    cairo_translate(cr, kFaceX + 0.05, 0.2);
    cairo_rotate(cr, 0.12);
    // The outline is pulled halfway towards a near-black, so it stays dark even when the skin
    // gives a light hat colour.
    Color rim = Mix(Darken(hat, 0.5f), Hex(0x1f1a26), 0.5f);
    RoundedRect(cr, -0.18, -0.3, 0.36, 0.3, 0.03);
    FillStroke(cr, hat, rim, kOutline);
    cairo_rectangle(cr, -0.18, -0.1, 0.36, 0.06);
    Fill(cr, band);
    // The brim comes last because it overlaps the foot of the crown and hides its lower outline.
    RoundedRect(cr, -0.28, -0.02, 0.56, 0.06, 0.03);
    FillStroke(cr, hat, rim, kOutline);
    cairo_restore(cr);
}

void Beret(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_translate(cr, kFaceX + 0.12, 0.2);
    cairo_rotate(cr, 0.22);
    Ellipse(cr, 0, 0, 0.36, 0.13);
    FillStroke(cr, c, Darken(c, 0.5f), kOutline);
    Ellipse(cr, -0.1, -0.04, 0.14, 0.04);
    Fill(cr, Lighten(c, 0.3f), 0.5f);
    cairo_move_to(cr, 0.0, -0.12);
    cairo_line_to(cr, 0.02, -0.2);
    Stroke(cr, Darken(c, 0.3f), 0.035);
    cairo_restore(cr);
}

void Rose(cairo_t* cr, double cx, double cy, Color petal, Color leaf) {
    // Leaves are painted before the bloom so that it covers their inner ends. Each has its own
    // save and restore, as otherwise the second leaf would inherit the first one's shift and turn.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 0.07, cy + 0.05);
        cairo_rotate(cr, side * 0.9);
        Ellipse(cr, 0, 0, 0.035, 0.07);
        FillStroke(cr, leaf, Darken(leaf, 0.4f), kOutline * 0.5);
        cairo_restore(cr);
    }
    Ellipse(cr, cx, cy, 0.075, 0.07);
    FillStroke(cr, petal, Darken(petal, 0.45f), kOutline * 0.7);
    // Clearing the path stops cairo_arc from joining its start to a leftover point. The arc spans
    // 4.9 radians, about 281 degrees, and the opening makes it read as a curled petal.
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
    FillStroke(cr, c, Darken(c, 0.5f), kOutline * 0.6);
    // The line joins the two widest corners, so it must use the same -0.02 height as the outline
    // above.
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
    // Preserving the path lets the same dome be filled and then rimmed without building it again.
    cairo_fill_preserve(cr);
    // The dome is the cat's outer edge here: its rim dark enough to read on the dusk sky.
    Stroke(cr, Darken(ring, 0.6f), 0.03);
    cairo_new_path(cr);
    // A smaller radius keeps this highlight inside the rim; 1.15 pi to 1.4 pi lies on the upper
    // left, as pi is the left side and 1.5 pi the top.
    cairo_arc(cr, kFaceX, 0.52, 0.56, M_PI * 1.15, M_PI * 1.4);
    Stroke(cr, Hex(0xffffff), 0.035, 0.7f);
    RoundedRect(cr, kFaceX - 0.7, 0.76, 1.4, 0.1, 0.05);
    FillStroke(cr, ring, Darken(ring, 0.45f), kOutline * 0.8);
}

// ---- worn over the cat ---------------------------------------------------------------------

void ShineOn(cairo_t* cr, const SkinDesc& s) {
    // Wraps Sparkles in the signature the table needs, with the skin's id as the seed.
    CatAccessories::Sparkles(cr, s.id);
}

void WearCrown(cairo_t* cr, const SkinDesc& s) {
    Crown(cr, kFaceX, -0.1, 0.42, AccColor(s, 0, Hex(0xffd24d)));
}

void WearTiara(cairo_t* cr, const SkinDesc& s) {
    // The same shape as the crown, but narrower and lower: a width of 0.3 gives a height of about
    // 0.19, so its base is near 0.23.
    Crown(cr, kFaceX, 0.04, 0.3, AccColor(s, 0, Hex(0xe6e9f5)));
}

void WearBow(cairo_t* cr, const SkinDesc& s) {
    Bow(cr, 1.05, 0.2, 0.17, AccColor(s, 0, Hex(0xff8fb8)));
}

void WearBowtie(cairo_t* cr, const SkinDesc& s) {
    Bow(cr, kFaceX, 0.86, 0.12, AccColor(s, 0, Hex(0xf0576a)));
}

void WearFestiveScarf(cairo_t* cr, const SkinDesc& s) {
    Scarf(cr, AccColor(s, 0, Hex(0xe8505f)), AccColor(s, 1, Hex(0x5fb878)), true);
}

// A plain scarf is blue (striped when the data gives it a second colour); a Christmas cat's is festive.
void WearScarf(cairo_t* cr, const SkinDesc& s) {
    if (s.christmas) {
        WearFestiveScarf(cr, s);
        return;
    }
    // The stripe flag and the second colour go together: with fewer than two colours listed the
    // scarf is plain and the white fallback is never painted.
    Scarf(cr, AccColor(s, 0, Hex(0x8ec9f0)), AccColor(s, 1, Hex(0xffffff)), s.accessoryColors.size() > 1);
}

void WearSantaHat(cairo_t* cr, const SkinDesc& s) {
    SantaHat(cr, AccColor(s, 0, Hex(0xf0576a)), AccColor(s, 1, Hex(0xffffff)));
}

void WearAntlers(cairo_t* cr, const SkinDesc& s) {
    Antlers(cr, AccColor(s, 0, Hex(0xb07a52)), AccColor(s, 1, Hex(0xffd65c)));
}

void WearGlasses(cairo_t* cr, const SkinDesc& s) {
    Glasses(cr, AccColor(s, 0, Hex(0x5a4a6a)));
}

void WearFlower(cairo_t* cr, const SkinDesc& s) {
    Flower(cr, 0.36, 0.23, 0.1, AccColor(s, 0, Hex(0xffb3cf)));
    Flower(cr, 0.22, 0.31, 0.065, AccColor(s, 1, Hex(0xfff3a8)));
}

void WearFlowerCrown(cairo_t* cr, const SkinDesc& s) {
    for (int i = 0; i < 7; ++i) {
        // Dividing by 6.0 rather than 6 avoids integer division. The flowers run from x = 0.3 to
        // 1.1 along half a sine wave, from y = 0.24 at the ends up to 0.17 for the middle one (i =
        // 3). Even ones are larger and use the first colour, odd ones the second.
        double t = i / 6.0, x = 0.3 + t * 0.8, y = 0.24 - std::sin(t * M_PI) * 0.07;
        Flower(cr, x, y, i % 2 ? 0.06 : 0.075,
               AccColor(s, static_cast<size_t>(i % 2), i % 2 ? Hex(0xfff3a8) : Hex(0xffb3cf)));
    }
}

void WearRose(cairo_t* cr, const SkinDesc& s) {
    Rose(cr, 1.04, 0.24, AccColor(s, 0, Hex(0xd62e4a)), AccColor(s, 1, Hex(0x3a8f4e)));
}

void WearGem(cairo_t* cr, const SkinDesc& s) {
    Gem(cr, kFaceX, 0.3, AccColor(s, 0, Hex(0x7fdbff)));
    CatAccessories::Sparkles(cr, s.id);
}

void WearBeret(cairo_t* cr, const SkinDesc& s) {
    Beret(cr, AccColor(s, 0, Hex(0x2b2b2b)));
}

void WearSpaceHelmet(cairo_t* cr, const SkinDesc& s) {
    SpaceHelmet(cr, AccColor(s, 0, Hex(0xddeeff)), AccColor(s, 1, Hex(0x8a94a6)));
}

void WearHalo(cairo_t* cr, const SkinDesc& s) {
    cairo_set_line_width(cr, 0.045);
    Set(cr, Hex(0xffe37a));
    Ellipse(cr, kFaceX, -0.07, 0.26, 0.07);
    cairo_stroke(cr);
    CatAccessories::Sparkles(cr, s.id);
}

void WearStar(cairo_t* cr, const SkinDesc& s) {
    Star(cr, kFaceX, 0.3, 0.085, 0.04);
    FillStroke(cr, Hex(0xffe066), Hex(0xd9a02e), kOutline * 0.7);
    CatAccessories::Sparkles(cr, s.id);
}

void WearMoon(cairo_t* cr, const SkinDesc& s) {
    cairo_new_path(cr);
    cairo_arc(cr, kFaceX, 0.3, 0.08, 0, 2 * M_PI);
    // Begins the second circle without a line from the end of the first.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, kFaceX + 0.04, 0.28, 0.07, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, Hex(0xffd966));
    // The fill rule is context state, so it must go back to the default; otherwise later shapes
    // made of overlapping parts would be filled with holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    CatAccessories::Sparkles(cr, s.id);
}

void WearHeart(cairo_t* cr, const SkinDesc& s) {
    Heart(cr, 1.08, 0.2, 0.16);
    FillStroke(cr, AccColor(s, 0, Hex(0xff7fa8)), Hex(0xb8466e), kOutline * 0.7);
}

void WearBolt(cairo_t* cr, const SkinDesc& s) {
    cairo_move_to(cr, kFaceX + 0.02, 0.2);
    cairo_line_to(cr, kFaceX - 0.06, 0.33);
    cairo_line_to(cr, kFaceX, 0.33);
    cairo_line_to(cr, kFaceX - 0.03, 0.43);
    cairo_line_to(cr, kFaceX + 0.07, 0.29);
    cairo_line_to(cr, kFaceX + 0.01, 0.29);
    cairo_close_path(cr);
    FillStroke(cr, AccColor(s, 0, Hex(0xfff4a0)), Hex(0xc98a1e), kOutline * 0.6);
}

// Takes no colours from the skin; the unnamed parameter is there only to match the table's
// signature.
void WearHeadphones(cairo_t* cr, const SkinDesc&) {
    Headphones(cr);
}

void WearTopHat(cairo_t* cr, const SkinDesc& s) {
    TopHat(cr, AccColor(s, 0, Hex(0x3d3648)), AccColor(s, 1, Hex(0xf0576a)));
}

void WearLeaf(cairo_t* cr, const SkinDesc&) {
    Set(cr, Hex(0x5f9e58));
    cairo_set_line_width(cr, 0.025);
    cairo_move_to(cr, kFaceX, 0.2);
    cairo_curve_to(cr, kFaceX, 0.12, kFaceX + 0.02, 0.08, kFaceX + 0.01, 0.04);
    cairo_stroke(cr);
    // Both leaves start and end at the same point on the stem, which was stroked before them so
    // that they cover it there.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kFaceX + 0.01, 0.06);
        cairo_curve_to(cr, kFaceX + side * 0.06, -0.04, kFaceX + side * 0.16, -0.02, kFaceX + side * 0.17,
                       0.03);
        cairo_curve_to(cr, kFaceX + side * 0.12, 0.08, kFaceX + side * 0.05, 0.09, kFaceX + 0.01, 0.06);
        FillStroke(cr, Hex(0x8fd37f), Hex(0x4e8a48), kOutline * 0.6);
    }
}

void WearFlame(cairo_t* cr, const SkinDesc& s) {
    cairo_move_to(cr, kFaceX, 0.24);
    cairo_curve_to(cr, kFaceX - 0.14, 0.22, kFaceX - 0.1, 0.08, kFaceX - 0.02, -0.04);
    cairo_curve_to(cr, kFaceX, 0.04, kFaceX + 0.06, 0.02, kFaceX + 0.05, -0.02);
    // The last curve returns to the starting point, so the outline is closed without a
    // cairo_close_path; moving the first point means moving this end too.
    cairo_curve_to(cr, kFaceX + 0.14, 0.08, kFaceX + 0.12, 0.22, kFaceX, 0.24);
    FillStroke(cr, AccColor(s, 0, Hex(0xffb347)), AccColor(s, 1, Hex(0xe0603a)), kOutline * 0.7);
    Ellipse(cr, kFaceX, 0.19, 0.035, 0.045);
    Fill(cr, Hex(0xfff2a0));
}

void WearBubbles(cairo_t* cr, const SkinDesc&) {
    cairo_set_line_width(cr, 0.018);
    // Each row is x, y and radius. The bubbles lie towards the sides of the cat, away from the
    // face.
    const double b[][3] = {{0.05, 0.1, 0.06}, {1.36, 0.22, 0.05}, {1.3, 0.02, 0.035}, {0.14, -0.06, 0.03}};
    for (auto& v : b) {
        Ellipse(cr, v[0], v[1], v[2], v[2]);
        Set(cr, Hex(0xe8fbff), 0.5f);
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x6cc3d9));
        cairo_stroke(cr);
    }
}

void WearSprinkles(cairo_t* cr, const SkinDesc& s) {
    Rng rng(static_cast<uint32_t>(s.id + 3));
    std::vector<Color> cols = s.accessoryColors;
    // The fallback palette also guarantees a non-empty list, which the modulo below needs. With
    // its five colours, sprinkle 6 takes index 1.
    if (cols.empty()) cols = {Hex(0xff7fa8), Hex(0x8fd3ff), Hex(0xfff08a), Hex(0xa8e6a0), Hex(0xffffff)};
    cairo_set_line_width(cr, 0.028);
    // Works like ScatterOnCoat, with the same cap on tries, but over the top of the head and with
    // a smaller box kept free. The angle is drawn only for accepted spots, so a rejected try uses
    // two random numbers and an accepted one three.
    for (int i = 0, tries = 0; i < 16 && tries < 300; ++tries) {
        double x = rng.Range(0.15, 1.25), y = rng.Range(0.24, 0.5);
        if (x > 0.4 && x < 1.0 && y > 0.42) continue;
        // Half a turn covers every direction, since a sprinkle looks the same from either end. It
        // extends 0.03 each way from its centre.
        double ang = rng.Range(0, M_PI);
        Set(cr, cols[static_cast<size_t>(i) % cols.size()]);
        cairo_move_to(cr, x - std::cos(ang) * 0.03, y - std::sin(ang) * 0.03);
        cairo_line_to(cr, x + std::cos(ang) * 0.03, y + std::sin(ang) * 0.03);
        cairo_stroke(cr);
        ++i;
    }
}

void WearBandana(cairo_t* cr, const SkinDesc&) {
    cairo_move_to(cr, 0.2, 0.36);
    cairo_curve_to(cr, 0.3, 0.12, 1.1, 0.12, 1.2, 0.36);
    cairo_curve_to(cr, 0.9, 0.27, 0.5, 0.27, 0.2, 0.36);
    FillStroke(cr, Hex(0xe8505f), Hex(0x9e2f44), kOutline * 0.8);
    Set(cr, Hex(0xffffff));
    for (double x : {0.4, 0.6, 0.8, 1.0}) {
        Ellipse(cr, x, 0.25, 0.018, 0.018);
        cairo_fill(cr);
    }
    // The knot's tail is painted after the band and starts on its right-hand end, so it overlaps
    // the tip.
    cairo_move_to(cr, 1.2, 0.34);
    cairo_line_to(cr, 1.36, 0.28);
    cairo_line_to(cr, 1.32, 0.42);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xe8505f), Hex(0x9e2f44), kOutline * 0.8);
}

void WearBell(cairo_t* cr, const SkinDesc&) {
    Ellipse(cr, kFaceX, 0.86, 0.06, 0.06);
    FillStroke(cr, Hex(0xffd65c), Hex(0xb8872e), kOutline * 0.8);
}

using Look = CatAccessories::Look;

// Every accessory the catalogue may name (normalised: lower case, no spaces, '_' or '-'), with the
// other spellings it is known by.
const std::map<std::string, Look, std::less<>>& Looks() {
    // Built on the first call and never changed after that, so pointers to its entries stay valid
    // until the program ends. std::less<> lets a string_view be looked up without making a
    // std::string. In each pair the print comes first and the worn piece second, with null for a
    // part that draws nothing.
    static const std::map<std::string, Look, std::less<>> looks = {
        {"crown", {nullptr, WearCrown}},
        {"tiara", {nullptr, WearTiara}},
        {"bow", {nullptr, WearBow}},
        {"ribbon", {nullptr, WearBow}},
        {"bowtie", {nullptr, WearBowtie}},
        {"scarf", {nullptr, WearScarf}},
        {"festivescarf", {nullptr, WearFestiveScarf}},
        {"christmasscarf", {nullptr, WearFestiveScarf}},
        {"xmasscarf", {nullptr, WearFestiveScarf}},
        {"santahat", {nullptr, WearSantaHat}},
        {"santa", {nullptr, WearSantaHat}},
        {"christmashat", {nullptr, WearSantaHat}},
        {"xmashat", {nullptr, WearSantaHat}},
        {"antlers", {nullptr, WearAntlers}},
        {"reindeer", {nullptr, WearAntlers}},
        {"glasses", {nullptr, WearGlasses}},
        {"spectacles", {nullptr, WearGlasses}},
        {"flower", {nullptr, WearFlower}},
        {"flowers", {nullptr, WearFlower}},
        {"flowercrown", {nullptr, WearFlowerCrown}},
        {"wreath", {nullptr, WearFlowerCrown}},
        {"rose", {nullptr, WearRose}},
        {"gem", {nullptr, WearGem}},
        {"jewel", {nullptr, WearGem}},
        {"crystal", {nullptr, WearGem}},
        {"beret", {nullptr, WearBeret}},
        {"spacehelmet", {nullptr, WearSpaceHelmet}},
        {"helmet", {nullptr, WearSpaceHelmet}},
        {"galaxy", {GalaxyPrint, ShineOn}},
        {"cosmic", {GalaxyPrint, ShineOn}},
        {"starpattern", {StarPrint, nullptr}},
        {"stars", {StarPrint, nullptr}},
        {"heartpattern", {HeartPrint, nullptr}},
        {"hearts", {HeartPrint, nullptr}},
        {"cloudpattern", {CloudPrint, nullptr}},
        {"clouds", {CloudPrint, nullptr}},
        {"halo", {nullptr, WearHalo}},
        {"star", {nullptr, WearStar}},
        {"moon", {nullptr, WearMoon}},
        {"heart", {nullptr, WearHeart}},
        {"bolt", {nullptr, WearBolt}},
        {"lightning", {nullptr, WearBolt}},
        {"headphones", {nullptr, WearHeadphones}},
        {"tophat", {nullptr, WearTopHat}},
        {"hat", {nullptr, WearTopHat}},
        {"leaf", {nullptr, WearLeaf}},
        {"sprout", {nullptr, WearLeaf}},
        {"flame", {nullptr, WearFlame}},
        {"fire", {nullptr, WearFlame}},
        {"bubbles", {nullptr, WearBubbles}},
        {"sprinkles", {nullptr, WearSprinkles}},
        {"bandana", {nullptr, WearBandana}},
        {"collar", {nullptr, WearBell}},
        {"bell", {nullptr, WearBell}},
        {"sparkles", {nullptr, ShineOn}},
        {"sparkle", {nullptr, ShineOn}},
        {"glitter", {nullptr, ShineOn}},
    };
    return looks;
}

} // namespace

// The match is exact and the name is not normalised here, so the caller must pass it already
// normalised: "tophat" is found, "Top Hat" is not.
const CatAccessories::Look* CatAccessories::Find(std::string_view name) {
    const auto& looks = Looks();
    auto it = looks.find(name);
    return it == looks.end() ? nullptr : &it->second;
}

// An unknown name, or an accessory that is only worn, draws nothing and reports nothing.
void CatAccessories::DrawPrint(cairo_t* cr, const SkinDesc& skin) {
    if (const Look* look = Find(skin.accessory); look && look->print) look->print(cr, skin);
}

void CatAccessories::DrawWorn(cairo_t* cr, const SkinDesc& skin) {
    // The else belongs to the lookup, not to the inner test. A premium skin with "hearts" is
    // found, has no worn piece and gets no twinkles; one whose name is not in the table does get
    // them.
    if (const Look* look = Find(skin.accessory)) {
        if (look->worn) look->worn(cr, skin);
    } else if (skin.premium) {
        Sparkles(cr, skin.id); // every premium cat without an accessory shines a little
    }
}

// Takes the generator by reference, so it advances the caller's sequence. Unlike ScatterOnCoat it
// does not avoid the face.
void CatAccessories::StarField(cairo_t* cr, Rng& rng, int count, double dot, Color star) {
    Set(cr, star);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0.05, 1.35), y = rng.Range(0.1, 0.98);
        // Starting at i = 0, a count of 26 gives 7 twinkles and 19 dots. Each is filled on its
        // own, with the colour set once before the loop.
        if (i % 4 == 0)
            Sparkle(cr, x, y, 0.035);
        else
            Ellipse(cr, x, y, dot, dot);
        cairo_fill(cr);
    }
}

void CatAccessories::Sparkles(cairo_t* cr, int seed) {
    Rng rng(static_cast<uint32_t>(seed));
    const double spots[][3] = {
        {0.02, 0.12, 0.07}, {1.38, 0.28, 0.06}, {1.30, 0.0, 0.045}, {0.10, 0.55, 0.04}, {1.25, 0.62, 0.04}};
    for (auto& s : spots) {
        // The shift is at most 0.02 either way, enough to make skins differ while each twinkle
        // stays near its place. The sizes in the table are enlarged by a quarter when drawn, so
        // 0.07 becomes 0.0875.
        double x = s[0] + rng.Range(-0.02, 0.02), y = s[1] + rng.Range(-0.02, 0.02);
        Sparkle(cr, x, y, s[2] * 1.25);
        FillStroke(cr, Hex(0xfff6b0), Hex(0xf0b94a), kOutline * 0.5);
    }
}
