/*
 * Draws the cat's body with cairo from a SkinDesc and returns it as an atlas image, or paints it
 * straight onto a context the caller has prepared. Path helpers only add outlines to the current
 * path; DrawCat then layers them from back to front: outline and base coat, markings clipped to
 * the silhouette, tail, paws and worn accessory. A skin's pattern name picks a table row holding
 * the marking function and the colours for paws and tail. Coordinates are in the cat's box units,
 * so EnterBox has to run on a fresh canvas before DrawCat.
 */
#include "game/art/CatArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"
#include "game/art/CatAccessories.h"
#include "game/art/CatLayout.h"

#include <cmath>
#include <map>
#include <string>

using namespace paint;
using namespace catlayout;

namespace {

constexpr double kLine = kOutline;

// Bezier outline of the left ear; the right ear is its mirror traversed backwards, so both wind the
// same way as the body and their union fills (and clips) without holes.
struct Pt {
    double x, y;
};

// Takes one start point followed by groups of three curve points, so n must be 3k + 1: the ear's
// 10 points give three curves and the inner ear's 7 give two. Leftover points would be skipped by
// the loop bound.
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

// Leaves three overlapping closed subpaths as the current path and paints nothing, so the caller
// decides whether to stroke, fill or clip. It doesn't clear an existing path first, so one left
// over would be added to the shape.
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

// Dark enough on every coat to stand out from the day and the dusk sky (3:1 and more); the dark coats
// add a pale rim for the night (DrawCat).
Color Outline(Color base) {
    Color o = Darken(base, 0.7f);
    return Mix(o, Hex(0x4a3660), 0.45f);
}

// Spots that keep clear of the face so it stays readable.
void Spots(cairo_t* cr, Rng& rng, int count, double rMin, double rMax) {
    // The cap of 200 tries ends the loop even if too few positions pass, so fewer than count spots
    // may be drawn. Rejected tries still use up three random numbers, which means changing the
    // excluded area also moves the later spots.
    for (int i = 0, tries = 0; i < count && tries < 200; ++tries) {
        double x = rng.Range(0.05, 1.35), y = rng.Range(0.12, 0.98), r = rng.Range(rMin, rMax);
        if (x > 0.32 && x < 1.08 && y > 0.42 && y < 0.82) continue;
        Ellipse(cr, x, y, r * 1.15, r);
        cairo_fill(cr);
        ++i;
    }
}

// ---- coat patterns -------------------------------------------------------------------------

void Tabby(cairo_t* cr, const SkinDesc& s, Rng&) {
    Set(cr, PatternColor(s, 0, Darken(s.base, 0.25f)));
    cairo_set_line_width(cr, 0.045);
    // The "M" on the forehead.
    for (double dx : {-0.09, 0.0, 0.09}) {
        cairo_move_to(cr, kFaceX + dx, 0.22);
        cairo_line_to(cr, kFaceX + dx * 0.8, dx == 0 ? 0.36 : 0.32);
        cairo_stroke(cr);
    }
    for (int side = 0; side < 2; ++side)
        for (double y : {0.50, 0.63, 0.76, 0.89}) {
            // dir turns the same curve inwards from either edge of the box: the left stripe ends
            // at x = 0.22 and the right one at 1.4 - 0.22 = 1.18. The part outside the body is cut
            // off by DrawCat's clip.
            double x0 = side == 0 ? 0.0 : kBoxWidth, dir = side == 0 ? 1 : -1;
            cairo_move_to(cr, x0, y - 0.03);
            cairo_curve_to(cr, x0 + dir * 0.1, y - 0.02, x0 + dir * 0.16, y + 0.01, x0 + dir * 0.22,
                           y + 0.035);
            cairo_stroke(cr);
        }
}

void Stripes(cairo_t* cr, const SkinDesc& s, Rng&) {
    Set(cr, PatternColor(s, 0, Darken(s.base, 0.25f)));
    for (double x : {0.12, 0.30, 1.10, 1.28}) {
        // The bands run from y = 0 to 1.1, past the body's lower edge at 0.99, and rely on
        // DrawCat's clip to trim them. The gap between x = 0.30 and 1.10 keeps them off the middle
        // of the face.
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
}

void SpottedCoat(cairo_t* cr, const SkinDesc& s, Rng& rng) {
    Set(cr, PatternColor(s, 0, Darken(s.base, 0.3f)));
    Spots(cr, rng, 9, 0.045, 0.10);
}

void Patches(cairo_t* cr, const SkinDesc& s, Rng&) {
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
}

void Tuxedo(cairo_t* cr, const SkinDesc& s, Rng&) {
    Set(cr, PatternColor(s, 0, Hex(0xffffff)));
    Ellipse(cr, kFaceX, 0.98, 0.36, 0.33);
    cairo_fill(cr);
    Ellipse(cr, kFaceX, kMouthY, 0.25, 0.13);
    cairo_fill(cr);
    // The blaze starts 0.14 wide on the mouth line, inside the muzzle ellipse, and narrows to a
    // point at y = 0.42, so the two shapes overlap and read as one. cairo_fill closes the open
    // outline itself.
    cairo_move_to(cr, kFaceX - 0.07, kMouthY);
    cairo_curve_to(cr, kFaceX - 0.03, 0.5, kFaceX - 0.02, 0.44, kFaceX, 0.42);
    cairo_curve_to(cr, kFaceX + 0.02, 0.44, kFaceX + 0.03, 0.5, kFaceX + 0.07, kMouthY);
    cairo_fill(cr);
}

void Bicolor(cairo_t* cr, const SkinDesc& s, Rng&) {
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
}

Color PointColor(const SkinDesc& s) {
    return PatternColor(s, 0, Darken(s.base, 0.35f));
}

void Points(cairo_t* cr, const SkinDesc& s, Rng&) {
    Color pc = PointColor(s);
    // The mask fades from 0.9 alpha at its centre to nothing at a radius of 0.34. The ears are
    // then filled solid, and DrawCat paints the inner ears over them later.
    Ellipse(cr, kFaceX, 0.63, 0.34, 0.24);
    FillRadial(cr, kFaceX, 0.64, 0.34, pc.WithAlpha(0.9f), pc.WithAlpha(0.0f));
    Set(cr, pc);
    EarPath(cr, true);
    EarPath(cr, false);
    cairo_fill(cr);
}

void Galaxy(cairo_t* cr, const SkinDesc& s, Rng& rng) {
    cairo_rectangle(cr, -0.1, -0.1, 1.6, 1.3);
    FillRadial(cr, 0.5, 0.35, 1.1, Lighten(s.base, 0.15f), PatternColor(s, 0, Darken(s.base, 0.4f)));
    Set(cr, Lighten(s.base, 0.5f), 0.35f);
    Ellipse(cr, 0.95, 0.75, 0.45, 0.12);
    cairo_fill(cr);
    CatAccessories::StarField(cr, rng, 22, 0.009, PatternColor(s, 1, Hex(0xffffff)));
}

// Paws and tail: the coat's own unless the pattern colours them.
Color LighterCoat(const SkinDesc& s) {
    return Lighten(s.base, 0.22f);
}
Color Coat(const SkinDesc& s) {
    return s.base;
}
Color WhiteMarks(const SkinDesc& s) {
    return PatternColor(s, 0, Hex(0xffffff));
}
Color LighterPoints(const SkinDesc& s) {
    return Lighten(PointColor(s), 0.15f);
}
Color FirstPatch(const SkinDesc& s) {
    return PatternColor(s, 0, s.base);
}

// One row of the pattern table. A null draw means no markings, and DrawCat checks for it; paws and
// tail are called without a check, so they must stay set. The defaults let a row list just its
// leading members, as {Tabby} does.
struct Pattern {
    void (*draw)(cairo_t*, const SkinDesc&, Rng&);
    Color (*paws)(const SkinDesc&) = LighterCoat;
    Color (*tail)(const SkinDesc&) = Coat;
    bool stripedTail = false;
};

// Every coat pattern the catalogue may name (normalised), with the other spellings it is known by.
const std::map<std::string, Pattern, std::less<>>& Patterns() {
    static const std::map<std::string, Pattern, std::less<>> patterns = {
        {"solid", {nullptr}},
        {"plain", {nullptr}},
        {"tabby", {Tabby, LighterCoat, Coat, true}},
        {"mackerel", {Tabby}},
        {"tiger", {Tabby}},
        {"stripes", {Stripes, LighterCoat, PointColor, true}},
        {"striped", {Stripes}},
        {"spots", {SpottedCoat}},
        {"spotted", {SpottedCoat}},
        {"dots", {SpottedCoat}},
        {"calico", {Patches, LighterCoat, FirstPatch}},
        {"patches", {Patches}},
        {"tortoiseshell", {Patches}},
        {"tuxedo", {Tuxedo, WhiteMarks}},
        {"bicolor", {Bicolor, WhiteMarks}},
        {"bicolour", {Bicolor, WhiteMarks}},
        {"twotone", {Bicolor, WhiteMarks}},
        {"points", {Points, LighterPoints, PointColor}},
        {"colorpoint", {Points, LighterPoints, PointColor}},
        {"colourpoint", {Points, LighterPoints, PointColor}},
        {"pointed", {Points, LighterPoints, PointColor}},
        {"siamese", {Points, LighterPoints, PointColor}},
        {"galaxy", {Galaxy}},
        {"cosmic", {Galaxy}},
        {"space", {Galaxy}},
    };
    return patterns;
}

// An unknown pattern (only possible for a description that never went through the catalogue) is a
// plain coat.
const Pattern& PatternOf(const SkinDesc& s) {
    // Static because a reference to it is returned. An empty pattern name has no row either and
    // ends up here, which agrees with KnowsPattern accepting it.
    static const Pattern plain{nullptr};
    const auto& patterns = Patterns();
    auto it = patterns.find(s.pattern);
    return it == patterns.end() ? plain : it->second;
}

void Paw(cairo_t* cr, double cx, Color fill, Color line) {
    // A soft mitten with two toe creases rising from its lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.13, 0.985);
    cairo_curve_to(cr, cx - 0.14, 0.90, cx - 0.08, 0.88, cx, 0.88);
    cairo_curve_to(cr, cx + 0.08, 0.88, cx + 0.14, 0.90, cx + 0.13, 0.985);
    // This curve dips to about y = 1.0075, below the body's edge at 0.99, so the paws must be
    // drawn outside the clip or their soles would be cut off.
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

void DrawCat(cairo_t* cr, const SkinDesc& s, bool withAccessory) {
    Color base = s.base;
    Color line = Outline(base);

    // Dark coats get a pale rim outside their outline: on the night sky a dark cat with a dark
    // outline all but vanished.
    if (Luminance(base) < 0.42f) {
        // Both strokes are centred on the silhouette, so half of each lies outside: the rim
        // reaches 0.078 and the outline drawn next covers the inner 0.026, leaving a rim about
        // 0.052 wide.
        Silhouette(cr);
        Stroke(cr, Hex(0xf4ecff), kLine * 6);
    }
    // Silhouette: a double-width outline stroke, then the fill, so only the outer edge of the union shows.
    Silhouette(cr);
    Set(cr, line);
    cairo_set_line_width(cr, kLine * 2);
    // The preserved path lets the fill reuse the same shape. The fill hides the inner half of the
    // stroke, including the lines where ears and body cross.
    cairo_stroke_preserve(cr);
    Fill(cr, base);

    // From here to the restore, everything is cut to the silhouette; patterns depend on that, as
    // several paint far past it.
    cairo_save(cr);
    Silhouette(cr);
    cairo_clip(cr);
    const Pattern& pattern = PatternOf(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (pattern.draw) {
        // Seeding from the id alone repeats the same markings each time a skin is drawn; id 1
        // gives 7936. Changing the formula would rearrange the spots and stars of existing cats.
        Rng rng(static_cast<uint32_t>(s.id * 7919 + 17));
        pattern.draw(cr, s, rng);
    }
    CatAccessories::DrawPrint(cr, s);
    // Inner ears.
    Color ear = Mix(Hex(0xffb3c1), base, 0.25f);
    // Painted after pattern and print so neither covers the pink, and before the light and shade
    // so those fall on the ears too.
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
    Color tail = pattern.tail(s);
    TailPath(cr);
    // The outline stroke is 0.182 wide and the tail over it 0.13, which leaves an outline of 0.026
    // on either side.
    Stroke(cr, line, 0.13 + kLine * 2);
    TailPath(cr);
    Stroke(cr, tail, 0.13);
    if (pattern.stripedTail) {
        Set(cr, PatternColor(s, 0, Darken(base, 0.25f)));
        cairo_set_line_width(cr, 0.035);
        for (double x : {1.12, 0.98}) {
            cairo_move_to(cr, x, 0.895);
            cairo_line_to(cr, x + 0.01, 0.995);
            cairo_stroke(cr);
        }
    }
    Color paw = pattern.paws(s);
    Paw(cr, 0.46, paw, line);
    Paw(cr, 0.94, paw, line);

    if (withAccessory) CatAccessories::DrawWorn(cr, s);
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
    // Works on a copy, so the caller's description is left alone. An accessory named in the data
    // wins, and in that case christmas isn't touched either.
    SkinDesc skin = skinIn;
    if (skin.accessory.empty() && skin.id >= 78 && skin.id <= 80) {
        skin.christmas = true;
        const char* festive[] = {"santahat", "antlers", "festivescarf"};
        // The id check above keeps the index within 0 to 2; id 79, for example, gets antlers.
        skin.accessory = festive[skin.id - 78];
    }
    return skin;
}

} // namespace

mew::AtlasImage CatArt::DrawSkin(const SkinDesc& skin, std::string name) {
    return CatImage(Dressed(skin), true, std::move(name));
}

// Skips EnterBox, because the caller has already set the scale; applying it again would enlarge
// and shift the cat.
void CatArt::DrawSkinInBox(cairo_t* cr, const SkinDesc& skin) {
    DrawCat(cr, Dressed(skin), true);
}

mew::AtlasImage CatArt::DrawFaceBase(std::string name) {
    return CatImage(PlainSkin(Hex(0xfbeede)), false, std::move(name));
}

mew::AtlasImage CatArt::DrawSilhouette(std::string name) {
    return CatImage(PlainSkin(Hex(0x7d7390)), false, std::move(name));
}

// Checks the same table DrawCat uses, so a new row is accepted here without further changes. The
// match is exact, including case.
bool CatArt::KnowsPattern(std::string_view name) {
    return name.empty() || Patterns().count(name) > 0;
}
