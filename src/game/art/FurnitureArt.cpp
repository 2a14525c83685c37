/*
 * Draws the pieces of furniture in six collections, plus three toys, a few room decorations and
 * the floor, as vector art turned into named atlas images. Jobs only queues closures; when one
 * runs, it makes a canvas, scales it so that one drawing unit stands for a fixed number of pixels,
 * and hands its cairo context to a painter. Painters work in units with y growing downwards, and
 * lay parts from back to front, so the order of calls decides what covers what. They share the
 * context's state, so a colour, dash or clip left set carries over to the next shape. A
 * collection's number picks palette, decoration and shape style together, which ties the enums,
 * name tables and switches to one order.
 */
#include "game/art/FurnitureArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"
#include "game/art/IconArt.h"

#include <cmath>
#include <iterator>

using namespace paint;

namespace {

// Palette and character of one collection. Deco chooses the small ornament laid on a surface,
// while Style chooses the shape of the furniture itself; painters test whichever of the two fits
// the detail.
struct Theme {
    Color wood, fabric, fabric2, accent, line;
    double round; // corner rounding, units
    enum Deco { None, Patches, Lines, Leaves, Gold, Festive } deco;
    // The order must match the collection numbers, because DrawItem casts the number straight to a
    // Style. ThemeOf leaves the field out of its initialisers, so it stays SecondHand until
    // DrawItem sets it.
    enum Style { SecondHand, Simple, Modern, Natural, Elegant, Xmas } style = SecondHand;
};

// Numbers 0 to 4 have their own palette, and any other number gets the festive one.
Theme ThemeOf(int c) {
    switch (c) {
    case 0:
        return {Hex(0xb08968), Hex(0xc9b79c), Hex(0xa8b88a), Hex(0xe39b7b),
                Hex(0x6b4f45), 0.12,          Theme::Patches};
    case 1:
        return {Hex(0xe8d5b7), Hex(0xf4f1ec), Hex(0xd6e6f2), Hex(0x9ec9e6), Hex(0x8a7a8a), 0.1, Theme::None};
    case 2:
        return {Hex(0x55556a), Hex(0x6cc2bd), Hex(0x4a8f9a), Hex(0xf2c14e),
                Hex(0x34344a), 0.04,          Theme::Lines};
    case 3:
        return {Hex(0xd1ad72), Hex(0xb5d69b), Hex(0xf0e4c8), Hex(0x6f9e5c),
                Hex(0x6b5a3a), 0.14,          Theme::Leaves};
    case 4:
        return {Hex(0x7a4e6e), Hex(0xc27aa6), Hex(0xf3d7e6), Hex(0xf2cf66), Hex(0x4a2a44), 0.1, Theme::Gold};
    default:
        return {Hex(0xa8553f), Hex(0xe8505f), Hex(0xfaf6f0), Hex(0x5fb878),
                Hex(0x6e2a32), 0.12,          Theme::Festive};
    }
}

// At the 100 pixels per unit used for most items this is 3.5 pixels. Smaller parts multiply it by
// 0.5 to 0.8 so their edges don't look heavy.
constexpr double kFurnitureOutline = 0.035; // outline, units

// The basic panel of most pieces: x and y are the top left corner, and the outline has the same
// weight whatever the size of the box.
void Box(cairo_t* cr, double x, double y, double w, double h, double r, Color fill, Color line) {
    RoundedRect(cr, x, y, w, h, r);
    FillStroke(cr, fill, line, kFurnitureOutline);
}

// Small touches that tell the collections apart.
void Deco(cairo_t* cr, const Theme& t, double x, double y, double w, double h) {
    // The box passed in is the surface to decorate. Positions follow its width and height, while
    // dots, leaves and line widths keep fixed sizes, so they don't stretch on a wide sofa or
    // shrink on a small one.
    switch (t.deco) {
    case Theme::Patches: {
        RoundedRect(cr, x + w * 0.62, y + h * 0.25, w * 0.22, h * 0.4, 0.03);
        FillStroke(cr, t.fabric2, t.line, kFurnitureOutline * 0.6);
        // Stitches of 0.04 with gaps of 0.03, in units, since cairo measures dashes in user space.
        cairo_set_dash(cr, (const double[]){0.04, 0.03}, 2, 0);
        // The stitching runs 0.03 inside the patch on all sides, hence 0.06 less in width and
        // height.
        RoundedRect(cr, x + w * 0.62 + 0.03, y + h * 0.25 + 0.03, w * 0.22 - 0.06, h * 0.4 - 0.06, 0.02);
        Stroke(cr, t.line, 0.012, 0.7f);
        // The dash belongs to the context, not to the path. Without this reset, outlines drawn
        // later on the same canvas would come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
    case Theme::Lines:
        Set(cr, t.accent);
        cairo_rectangle(cr, x + 0.02, y + h * 0.5 - 0.025, w - 0.04, 0.05);
        cairo_fill(cr);
        break;
    case Theme::Leaves:
        for (int i = 0; i < 3; ++i) {
            // Three leaves at 25, 50 and 75 percent of the width, tilted by -0.6, 0 and 0.6
            // radians so that they fan out.
            double cx = x + w * (0.25 + i * 0.25), cy = y + h * 0.5;
            // Moving the origin to the leaf's centre makes it turn in place; the restore stops the
            // moves and turns from piling up over the loop.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, 0.6 * (i - 1));
            Ellipse(cr, 0, 0, 0.05, 0.1);
            Fill(cr, t.accent, 0.85f);
            cairo_restore(cr);
        }
        break;
    case Theme::Gold:
        RoundedRect(cr, x + 0.05, y + 0.05, w - 0.1, h - 0.1, 0.04);
        Stroke(cr, t.accent, 0.025);
        break;
    case Theme::Festive:
        for (int i = 0; i < 4; ++i) {
            // Four baubles at 15, 38, 61 and 84 percent of the width, yellow and accent by turns.
            double cx = x + w * (0.15 + i * 0.23);
            Ellipse(cr, cx, y + h * 0.5, 0.045, 0.045);
            Fill(cr, i % 2 ? t.accent : Hex(0xffd65c));
        }
        break;
    case Theme::None:
        break;
    }
}

// A drift lying on the edge at height y. Painters may call it for any collection, as it returns at
// once unless the decoration is festive.
void Snow(cairo_t* cr, const Theme& t, double x, double y, double w) {
    if (t.deco != Theme::Festive) return;
    cairo_move_to(cr, x, y + 0.02);
    // Nine points make the dripping lower edge, alternately 0.04 and 0.09 below y. The outline
    // then goes up the right end and back over the top in one soft curve, so the path closes as a
    // single shape.
    for (int i = 0; i <= 8; ++i) {
        double px = x + w * i / 8.0;
        cairo_line_to(cr, px, y + (i % 2 ? 0.09 : 0.04));
    }
    cairo_line_to(cr, x + w, y - 0.02);
    cairo_curve_to(cr, x + w * 0.7, y - 0.06, x + w * 0.3, y - 0.06, x, y - 0.02);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xffffff), Hex(0xc9d6e3), kFurnitureOutline * 0.5);
}

// Legs tell the styles apart at a glance: stubby blocks, thin metal hairpins, carved curves, logs.
void Leg(cairo_t* cr, const Theme& t, double x, double top, double bottom, bool left) {
    // x is the left side of a leg 0.1 wide, with its middle at x + 0.05. The Modern and Elegant
    // feet are mirrored about that middle: the Modern foot lands at x - 0.04 or x + 0.14, both
    // 0.09 away, so a pair of legs splays outwards.
    const double h = bottom - top;
    switch (t.style) {
    case Theme::Modern:
        cairo_move_to(cr, x + 0.05, top);
        cairo_line_to(cr, x + (left ? -0.04 : 0.14), bottom);
        Stroke(cr, Hex(0x34344a), 0.035);
        break;
    case Theme::Elegant:
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + (left ? -0.12 : 0.22), top + h * 0.4, x + (left ? 0.16 : -0.06), top + h * 0.7,
                       x + (left ? -0.02 : 0.12), bottom);
        DoubleStroke(cr, t.line, 0.09, t.accent, 0.05);
        break;
    case Theme::Natural:
        Box(cr, x - 0.03, top, 0.16, h, 0.05, t.wood, t.line);
        break;
    // Second-hand, simple and Christmas pieces share the plain block.
    default:
        Box(cr, x, top, 0.1, h, 0.02, t.wood, t.line);
        break;
    }
}

// Round buttons pressed into the fabric (tufting) for the elegant pieces.
void Tufts(cairo_t* cr, const Theme& t, double x, double y, double w, double h, int cols, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Odd rows shift by half a step, and dividing by cols + 0.5 leaves room for that. With
            // six columns the last button sits at 5.5 / 6.5 = 0.85 of the width in even rows and 6
            // / 6.5 = 0.92 in odd ones, so neither leaves the box.
            double cx = x + w * (c + 0.5 + (r % 2) * 0.5) / (cols + 0.5), cy = y + h * (r + 0.5) / rows;
            Ellipse(cr, cx, cy, 0.035, 0.035);
            Fill(cr, Darken(t.fabric, 0.35f));
        }
}

// Woven lines for the natural (rattan) pieces.
void Weave(cairo_t* cr, const Theme& t, double x, double y, double w, double h) {
    cairo_save(cr);
    // The diagonals run past both sides of the box, so they are clipped to it. Cairo intersects
    // this clip with one already in force, which lets Bed limit the weave to an oval.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Set(cr, Darken(t.wood, 0.2f), 0.55f);
    cairo_set_line_width(cr, 0.02);
    // Lines lean h sideways over the height h, so starting at -h is what covers the left edge as
    // well.
    for (double d = -h; d < w + h; d += 0.1) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d + h, y);
        cairo_line_to(cr, x + d, y + h);
    }
    // One stroke for the whole lattice: the colour is translucent, and stroking line by line would
    // darken the crossings.
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Post(cairo_t* cr, const Theme& t, double W, double H) {
    Box(cr, 0.08, H - 0.28, W - 0.16, 0.22, t.round, t.fabric, t.line);
    // The column runs from 0.32 to H - 0.26. It overlaps the base, which begins at H - 0.28, and
    // its top 0.02 is hidden by the platform drawn later.
    Box(cr, W / 2 - 0.17, 0.32, 0.34, H - 0.58, 0.04, Hex(0xe3c99a), t.line);
    Set(cr, Hex(0xb89a6a));
    cairo_set_line_width(cr, 0.02);
    // Rope turns, each dropping 0.03 from left to right. Stopping before H - 0.3 keeps the last
    // one on the column.
    for (double y = 0.4; y < H - 0.3; y += 0.08) {
        cairo_move_to(cr, W / 2 - 0.15, y);
        cairo_line_to(cr, W / 2 + 0.15, y + 0.03);
        cairo_stroke(cr);
    }
    Box(cr, 0.12, 0.18, W - 0.24, 0.16, t.round, t.fabric, t.line);
    Deco(cr, t, 0.12, 0.18, W - 0.24, 0.16);
    Snow(cr, t, 0.12, 0.2, W - 0.24);
    // A dangling pompom.
    Set(cr, t.line);
    cairo_set_line_width(cr, 0.015);
    cairo_move_to(cr, W - 0.22, 0.34);
    // The string ends inside the pompom, whose top is at 0.73, and the pompom is drawn afterwards
    // to cover the end.
    cairo_line_to(cr, W - 0.22, 0.75);
    cairo_stroke(cr);
    Ellipse(cr, W - 0.22, 0.8, 0.07, 0.07);
    FillStroke(cr, t.accent, t.line, kFurnitureOutline * 0.7);
}

void Bed(cairo_t* cr, const Theme& t, double W, double H) {
    // The Modern bed is complete in itself and returns early; the other styles share the oval
    // cushion below.
    if (t.style == Theme::Modern) { // a square cushion on a low platform
        Box(cr, 0.06, H * 0.3, W - 0.12, H * 0.55, 0.06, t.fabric, t.line);
        Box(cr, 0.22, H * 0.38, W - 0.44, H * 0.3, 0.06, t.fabric2, t.line);
        Box(cr, 0.02, H * 0.8, W - 0.04, H * 0.16, 0.02, Hex(0x34344a), t.line);
        return;
    }
    if (t.style == Theme::Elegant) { // a frilled hem
        // Frills are 0.18 wide and 0.16 apart, so neighbours overlap by 0.02 and leave no gap.
        // They come before the cushion, which hides their inner parts.
        for (double x = 0.1; x < W - 0.1; x += 0.16) {
            Ellipse(cr, x + 0.08, H * 0.9, 0.09, 0.07);
            FillStroke(cr, t.fabric2, t.line, kFurnitureOutline * 0.5);
        }
    }
    Ellipse(cr, W / 2, H * 0.62, W / 2 - 0.04, H * 0.34);
    FillStroke(cr, t.style == Theme::Natural ? Lighten(t.wood, 0.2f) : t.fabric, t.line, kFurnitureOutline);
    if (t.style == Theme::Natural) {
        // The oval is traced again as a clip because the one above has already been filled. Weave
        // can then be given the whole canvas, and the restore frees the rest of the bed from the
        // clip.
        cairo_save(cr);
        Ellipse(cr, W / 2, H * 0.62, W / 2 - 0.04, H * 0.34);
        cairo_clip(cr);
        Weave(cr, t, 0, 0, W, H);
        cairo_restore(cr);
    }
    Ellipse(cr, W / 2, H * 0.56, W / 2 - 0.24, H * 0.18);
    FillStroke(cr, t.fabric2, t.line, kFurnitureOutline * 0.7);
    Deco(cr, t, 0.2, H * 0.72, W - 0.4, H * 0.16);
    if (t.deco == Theme::Festive) {
        Ellipse(cr, W * 0.3, H * 0.5, 0.12, 0.06);
        Fill(cr, Hex(0xffffff), 0.8f);
    }
}

void WindowItem(cairo_t* cr, const Theme& t, double W, double H) {
    // The frame stops at H - 0.3, just above the sill at H - 0.26. The side margins of 0.25 are
    // where the curtains hang.
    double fx = 0.25, fy = 0.2, fw = W - 0.5, fh = H - 0.5;
    Box(cr, fx, fy, fw, fh, t.round * 0.5, t.wood, t.line);
    RoundedRect(cr, fx + 0.1, fy + 0.1, fw - 0.2, fh - 0.2, t.round * 0.3);
    FillVertical(cr, fy, Hex(0x9fd0f0), fy + fh, Hex(0xe6f4fb));
    Ellipse(cr, fx + fw * 0.3, fy + fh * 0.35, 0.25, 0.1);
    Fill(cr, Hex(0xffffff), 0.9f);
    Ellipse(cr, fx + fw * 0.42, fy + fh * 0.3, 0.18, 0.1);
    // Uses the white still set from the first cloud, so a colour change between the two would tint
    // this one.
    cairo_fill(cr);
    if (t.deco == Theme::Festive) {
        // The fixed seed puts the fourteen snowflakes in the same places on each run.
        Rng rng(5);
        Set(cr, Hex(0xffffff));
        for (int i = 0; i < 14; ++i) {
            // Drawn y first: the order the baked art always had (see the window's sparkles).
            const double y = rng.Range(fy + 0.15, fy + fh - 0.15);
            // Separate statements keep the two draws in order. As arguments of one call they could
            // be evaluated either way round, and the snowflakes would move.
            const double x = rng.Range(fx + 0.15, fx + fw - 0.15);
            Ellipse(cr, x, y, 0.025, 0.025);
            cairo_fill(cr);
        }
    }
    // The glazing bars come after the sky, clouds and snow, so the view stays behind them.
    Set(cr, t.wood);
    cairo_rectangle(cr, fx + fw / 2 - 0.04, fy + 0.1, 0.08, fh - 0.2);
    cairo_rectangle(cr, fx + 0.1, fy + fh / 2 - 0.04, fw - 0.2, 0.08);
    cairo_fill(cr);
    if (t.style == Theme::Modern) { // slim blinds instead of curtains
        Set(cr, Hex(0xf4f4f8), 0.9f);
        // Slats 0.06 high every 0.1 over the upper 40 percent of the frame. With H = 2.5 they
        // start at 0.32 and stop before 1.0, which gives seven.
        for (double y = fy + 0.12; y < fy + fh * 0.4; y += 0.1) {
            cairo_rectangle(cr, fx + 0.1, y, fw - 0.2, 0.06);
        }
        cairo_fill(cr);
        Box(cr, 0.12, H - 0.26, W - 0.24, 0.14, 0.02, Hex(0x34344a), t.line);
        // Leaves out curtains, rail and snow. The snow would draw nothing here anyway, as the
        // Modern palette isn't festive.
        return;
    }
    // Curtains and sill.
    for (int side : {0, 1}) {
        // Both curtains are 0.4 wide and stand 0.05 from their side of the canvas.
        double x = side == 0 ? 0.05 : W - 0.45;
        cairo_move_to(cr, x, 0.1);
        cairo_line_to(cr, x + 0.4, 0.1);
        cairo_curve_to(cr, x + (side ? 0.1 : 0.3), H * 0.5, x + (side ? 0.25 : 0.15), H * 0.7, x + 0.4,
                       H - 0.2);
        cairo_line_to(cr, x, H - 0.2);
        cairo_close_path(cr);
        FillStroke(cr, t.fabric, t.line, kFurnitureOutline * 0.8);
    }
    // The rail reaches down to 0.14 and the curtains start at 0.1, so drawing it after them hides
    // their top edges.
    Box(cr, 0.0, 0.02, W, 0.12, 0.05, t.accent, t.line);
    if (t.style == Theme::Elegant) { // a scalloped pelmet with tassels
        // Scallops 0.32 wide at steps of 0.3, so they just overlap; a window 2.4 wide takes eight.
        for (double x = 0.0; x < W - 0.05; x += 0.3) {
            Ellipse(cr, x + 0.15, 0.16, 0.16, 0.1);
            FillStroke(cr, t.fabric, t.line, kFurnitureOutline * 0.6);
        }
        for (double x : {0.3, W - 0.3}) {
            Ellipse(cr, x, H * 0.55, 0.06, 0.1);
            FillStroke(cr, t.accent, t.line, kFurnitureOutline * 0.5);
        }
    }
    Box(cr, 0.12, H - 0.26, W - 0.24, 0.14, 0.04, t.wood, t.line);
    if (t.style == Theme::Natural) { // a potted fern on the sill
        Box(cr, W * 0.62, H - 0.52, 0.3, 0.28, 0.05, Hex(0xc9895f), t.line);
        // Five fronds from -0.9 to 0.9 radians. The origin is the middle of the pot's rim, and
        // each ellipse spans -0.4 to 0 in y, so the fronds turn about their lower tips and spread
        // from one point.
        for (int i = -2; i <= 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, W * 0.62 + 0.15, H - 0.52);
            cairo_rotate(cr, i * 0.45);
            Ellipse(cr, 0, -0.2, 0.06, 0.2);
            FillStroke(cr, t.accent, t.line, kFurnitureOutline * 0.5);
            cairo_restore(cr);
        }
    }
    if (t.style == Theme::Xmas) { // a wreath where the frames cross
        Ellipse(cr, W / 2, H / 2, 0.3, 0.3);
        Stroke(cr, Hex(0x3f8f5a), 0.14);
        Ellipse(cr, W / 2, H / 2 + 0.28, 0.08, 0.06);
        Fill(cr, Hex(0xe8505f));
    }
    Snow(cr, t, 0.12, H - 0.25, W - 0.24);
}

void Playground(cairo_t* cr, const Theme& t, double W, double H) {
    Box(cr, 0.2, H - 0.22, W - 0.4, 0.18, t.round, t.fabric, t.line);
    // Posts are 0.2 wide, so 0.5 and W - 0.7 leave the same margin on both sides. They end at H -
    // 0.2, slightly inside the base.
    for (double x : {0.5, W - 0.7}) {
        Box(cr, x, 0.6, 0.2, H - 0.8, 0.03, Hex(0xe3c99a), t.line);
        Set(cr, Hex(0xb89a6a));
        cairo_set_line_width(cr, 0.02);
        for (double y = 0.7; y < H - 0.3; y += 0.09) {
            cairo_move_to(cr, x + 0.02, y);
            cairo_line_to(cr, x + 0.18, y + 0.03);
            cairo_stroke(cr);
        }
    }
    // Cubby house in the middle, platforms on top.
    Box(cr, 0.35, H * 0.5, W - 0.7, H * 0.26, t.round, t.fabric2, t.line);
    // The doorway is centred on the house, which spans 0.5 to 0.76 of the height, and is a darker
    // shade of its wall so that it reads as a hole.
    Ellipse(cr, W / 2, H * 0.63, 0.28, 0.24);
    FillStroke(cr, Darken(t.fabric2, 0.45f), t.line, kFurnitureOutline * 0.7);
    // The two platforms are staggered, the low one to the left and the high one to the right, and
    // lie in front of the posts and the house.
    Box(cr, 0.1, H * 0.42, W * 0.55, 0.14, t.round, t.fabric, t.line);
    Box(cr, W * 0.45, 0.45, W * 0.5, 0.14, t.round, t.fabric, t.line);
    Deco(cr, t, 0.35, H * 0.5, W - 0.7, H * 0.26);
    // Snow takes the height of the surface it lies on, so these calls follow the platforms and
    // must move with them.
    Snow(cr, t, W * 0.45, 0.46, W * 0.5);
    Snow(cr, t, 0.1, H * 0.43, W * 0.55);
    Set(cr, t.line);
    cairo_set_line_width(cr, 0.015);
    cairo_move_to(cr, 0.3, H * 0.56);
    cairo_line_to(cr, 0.3, H * 0.78);
    cairo_stroke(cr);
    Ellipse(cr, 0.3, H * 0.8, 0.07, 0.07);
    FillStroke(cr, t.accent, t.line, kFurnitureOutline * 0.7);
}

void Sofa(cairo_t* cr, const Theme& t, double W, double H) {
    // Modern and Natural sofas are drawn whole in their own branches. The code after them serves
    // the other styles, with small differences for Elegant and SecondHand.
    if (t.style == Theme::Modern) { // low and square on hairpin legs
        // The legs start at 0.78 of the height and the seat ends at 0.8, so drawing the seat later
        // hides the joints. The test against W / 2 tells Leg which way to splay.
        for (double x : {0.3, W - 0.42})
            Leg(cr, t, x, H * 0.78, H - 0.02, x < W / 2);
        Box(cr, 0.1, 0.25, W - 0.2, H * 0.45, 0.04, t.fabric, t.line);
        Box(cr, 0.1, H * 0.55, W - 0.2, H * 0.25, 0.04, Lighten(t.fabric, 0.1f), t.line);
        Box(cr, 0.45, 0.35, 0.55, 0.45, 0.04, t.accent, t.line);
        Deco(cr, t, 0.1, H * 0.55, W - 0.2, H * 0.25);
        return;
    }
    if (t.style == Theme::Natural) { // wooden frame with loose cushions
        Box(cr, 0.05, H * 0.25, 0.22, H * 0.7, 0.06, t.wood, t.line);
        Box(cr, W - 0.27, H * 0.25, 0.22, H * 0.7, 0.06, t.wood, t.line);
        Box(cr, 0.05, H * 0.72, W - 0.1, 0.14, 0.05, t.wood, t.line);
        // Two back cushions share the space between the arms, with a gap of 0.04. With W = 3.2
        // that space is 2.56, so they are 1.24 wide and start at 0.32 and 1.6.
        for (int i = 0; i < 2; ++i)
            Box(cr, 0.32 + i * (W - 0.64) / 2, 0.18, (W - 0.64) / 2 - 0.04, H * 0.45, 0.16, t.fabric, t.line);
        Box(cr, 0.27, H * 0.52, W - 0.54, H * 0.22, 0.1, Lighten(t.fabric, 0.15f), t.line);
        Deco(cr, t, 0.4, 0.25, W - 0.8, H * 0.3);
        return;
    }
    Box(cr, 0.25, 0.1, W - 0.5, H * 0.6, t.round * 2, t.fabric, t.line);
    if (t.style == Theme::Elegant) Tufts(cr, t, 0.35, 0.18, W - 0.7, H * 0.3, 6, 2);
    Box(cr, 0.25, H * 0.5, W - 0.5, H * 0.3, t.round, Lighten(t.fabric, 0.12f), t.line);
    // The seam that splits the seat in two; it stays within the seat, which spans 0.5 to 0.8 of
    // the height.
    cairo_move_to(cr, W / 2, H * 0.52);
    cairo_line_to(cr, W / 2, H * 0.78);
    Stroke(cr, t.line, kFurnitureOutline * 0.6, 0.6f);
    const bool scrolled = t.style == Theme::Elegant;
    // The arms come after the back and the seat because they overlap the ends of both: the left
    // one covers 0.04 to 0.42, while back and seat start at 0.25.
    for (double x : {0.04, W - 0.42}) {
        Box(cr, x, H * 0.3, 0.38, H * 0.55, scrolled ? 0.18 : t.round * 1.5, t.fabric, t.line);
        if (scrolled) {
            Ellipse(cr, x + 0.19, H * 0.36, 0.1, 0.06);
            FillStroke(cr, Lighten(t.fabric, 0.2f), t.accent, 0.02);
        }
    }
    for (double x : {0.2, W - 0.3})
        Leg(cr, t, x, H * 0.84, H - 0.01, x < W / 2);
    // The elegant back already carries tufts, so it gets no Deco frame.
    if (!scrolled) Deco(cr, t, 0.4, 0.18, W - 0.8, H * 0.3);
    if (t.style == Theme::Elegant) {
        cairo_move_to(cr, 0.3, H * 0.8);
        cairo_line_to(cr, W - 0.3, H * 0.8);
        Stroke(cr, t.accent, 0.03);
    }
    Ellipse(cr, W * 0.3, H * 0.36, 0.22, 0.16);
    FillStroke(cr, t.fabric2, t.line, kFurnitureOutline * 0.7);
    if (t.style == Theme::SecondHand) { // a mismatched knitted cushion
        Ellipse(cr, W * 0.7, H * 0.38, 0.2, 0.15);
        FillStroke(cr, Hex(0xd8a0a8), t.line, kFurnitureOutline * 0.7);
    }
    Snow(cr, t, 0.25, 0.12, W - 0.5);
}

void Phone(cairo_t* cr, const Theme& t, double W, double H) {
    if (t.style == Theme::Modern) { // a cordless base with its handset standing in it
        Box(cr, 0.15, H * 0.55, W - 0.3, H * 0.4, 0.06, Hex(0x34344a), t.line);
        Box(cr, W / 2 - 0.13, 0.06, 0.26, H * 0.78, 0.06, t.accent, t.line);
        Box(cr, W / 2 - 0.09, 0.14, 0.18, 0.14, 0.02, Hex(0xbfe6ef), t.line);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // A keypad of three by three dots, 0.06 apart and centred on the handset.
                Ellipse(cr, W / 2 - 0.06 + c * 0.06, 0.36 + r * 0.06, 0.018, 0.018);
                Fill(cr, t.line);
            }
        return;
    }
    if (t.style == Theme::Elegant) { // a candlestick telephone
        Box(cr, W / 2 - 0.25, H - 0.16, 0.5, 0.12, 0.05, t.accent, t.line);
        Box(cr, W / 2 - 0.04, 0.2, 0.08, H - 0.34, 0.03, t.accent, t.line);
        Ellipse(cr, W / 2, 0.18, 0.12, 0.08);
        FillStroke(cr, t.fabric, t.line, kFurnitureOutline);
        cairo_move_to(cr, W / 2 + 0.06, 0.4);
        cairo_line_to(cr, W - 0.12, 0.3);
        Stroke(cr, t.line, 0.03);
        Box(cr, W - 0.2, 0.18, 0.12, 0.3, 0.05, t.fabric, t.line);
        return;
    }
    cairo_move_to(cr, 0.12, H - 0.08);
    cairo_line_to(cr, 0.2, H * 0.4);
    cairo_line_to(cr, W - 0.2, H * 0.4);
    cairo_line_to(cr, W - 0.12, H - 0.08);
    cairo_close_path(cr);
    FillStroke(cr, t.accent, t.line, kFurnitureOutline);
    Ellipse(cr, W / 2, H * 0.66, 0.14, 0.14);
    FillStroke(cr, Lighten(t.accent, 0.5f), t.line, kFurnitureOutline * 0.7);
    // Eight finger holes, 45 degrees apart, on a circle of radius 0.09. With their own radius of
    // 0.02 they reach 0.11, inside the dial's 0.14.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        Ellipse(cr, W / 2 + std::cos(a) * 0.09, H * 0.66 + std::sin(a) * 0.09, 0.02, 0.02);
        Fill(cr, t.line);
    }
    // Handset.
    cairo_move_to(cr, 0.08, H * 0.34);
    cairo_curve_to(cr, 0.1, 0.1, W - 0.1, 0.1, W - 0.08, H * 0.34);
    // The handset is one thick curve stroked twice, first in the line colour at 0.14 + 0.07 =
    // 0.21, then in the lighter colour at 0.14. What shows of the first pass is an outline of
    // 0.035 on both sides.
    cairo_set_line_width(cr, 0.14 + kFurnitureOutline * 2);
    Set(cr, t.line);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the same curve is laid again; the two copies must stay
    // identical or the outline becomes uneven.
    cairo_move_to(cr, 0.08, H * 0.34);
    cairo_curve_to(cr, 0.1, 0.1, W - 0.1, 0.1, W - 0.08, H * 0.34);
    cairo_set_line_width(cr, 0.14);
    Set(cr, Lighten(t.accent, 0.2f));
    cairo_stroke(cr);
    if (t.deco == Theme::Festive) {
        Ellipse(cr, W / 2, 0.14, 0.06, 0.06);
        Fill(cr, Hex(0xffd65c));
    }
}

void Table(cairo_t* cr, const Theme& t, double W, double H) {
    // Legs go down before the top. With H = 1.3 they start at 0.585, and the plain wooden top
    // reaches 0.608, which hides where they meet.
    for (double x : {0.2, W - 0.3})
        Leg(cr, t, x, H * 0.45, H * 0.97, x < W / 2);
    if (t.style == Theme::Natural) { // a slab of log with its rings
        Box(cr, 0.02, H * 0.33, W - 0.04, 0.2, 0.1, t.wood, t.line);
        for (double r : {0.1, 0.2, 0.3}) {
            Ellipse(cr, W * 0.22, H * 0.43, r, 0.05);
            Stroke(cr, Darken(t.wood, 0.25f), 0.012, 0.7f);
        }
    } else if (t.style == Theme::Modern) { // a glass top
        Box(cr, 0.05, H * 0.38, W - 0.1, 0.07, 0.02, Hex(0xbfe6ef, 0.8f), t.line);
    } else {
        Box(cr, 0.05, H * 0.36, W - 0.1, 0.14, t.round * 0.6, t.wood, t.line);
        if (t.style == Theme::Elegant) {
            cairo_move_to(cr, 0.12, H * 0.43);
            cairo_line_to(cr, W - 0.12, H * 0.43);
            Stroke(cr, t.accent, 0.025);
        }
    }
    // A cloth and a little vase with a flower.
    cairo_move_to(cr, 0.3, H * 0.37);
    cairo_line_to(cr, W - 0.3, H * 0.37);
    cairo_line_to(cr, W - 0.4, H * 0.62);
    cairo_line_to(cr, 0.4, H * 0.62);
    cairo_close_path(cr);
    FillStroke(cr, t.fabric2, t.line, kFurnitureOutline * 0.6);
    // The decoration is as wide as the cloth's lower edge, from 0.4 to W - 0.4, so it doesn't
    // spill over the slanted sides.
    Deco(cr, t, 0.4, H * 0.4, W - 0.8, H * 0.2);
    Ellipse(cr, W / 2, H * 0.26, 0.1, 0.12);
    FillStroke(cr, t.accent, t.line, kFurnitureOutline * 0.7);
    Set(cr, Hex(0x6f9e5c));
    cairo_set_line_width(cr, 0.025);
    cairo_move_to(cr, W / 2, H * 0.16);
    cairo_line_to(cr, W / 2, H * 0.06);
    cairo_stroke(cr);
    Ellipse(cr, W / 2, H * 0.05, 0.06, 0.06);
    FillStroke(cr, t.deco == Theme::Festive ? Hex(0xe8505f) : Hex(0xff9fc3), t.line, kFurnitureOutline * 0.5);
}

void Light(cairo_t* cr, const Theme& t, double W, double H) {
    Ellipse(cr, W / 2, 0.3, W / 2, 0.32);
    // The glow fades to fully transparent at its rim. It is drawn first so that it lies behind the
    // lamp.
    FillRadial(cr, W / 2, 0.35, W / 2, Hex(0xfff3b0, 0.7f), Hex(0xfff3b0, 0));
    Box(cr, W / 2 - 0.2, H - 0.12, 0.4, 0.08, 0.04, t.wood, t.line);
    if (t.style == Theme::Xmas) { // a candy-cane stand
        Box(cr, W / 2 - 0.04, 0.5, 0.08, H - 0.6, 0.03, Hex(0xffffff), t.line);
        // The red stripes stick out 0.02 on both sides of the stand and run on below it, so they
        // are clipped to its rectangle. The restore must come before the shade, which is much
        // wider than the stand.
        cairo_save(cr);
        cairo_rectangle(cr, W / 2 - 0.04, 0.5, 0.08, H - 0.6);
        cairo_clip(cr);
        Set(cr, Hex(0xe8505f));
        cairo_set_line_width(cr, 0.04);
        for (double y = 0.5; y < H; y += 0.16) {
            cairo_move_to(cr, W / 2 - 0.06, y);
            cairo_line_to(cr, W / 2 + 0.06, y + 0.08);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    } else {
        Box(cr, W / 2 - 0.03, 0.5, 0.06, H - 0.6, 0.02, t.style == Theme::Modern ? Hex(0x34344a) : t.wood,
            t.line);
    }
    // Stands begin at 0.5 and the shades reach down to 0.54 or 0.55, so the shade has to follow
    // the stand to cover its top.
    switch (t.style) {
    case Theme::Modern: // a half dome
        cairo_move_to(cr, 0.1, 0.55);
        cairo_curve_to(cr, 0.1, 0.05, W - 0.1, 0.05, W - 0.1, 0.55);
        cairo_close_path(cr);
        FillStroke(cr, t.accent, t.line, kFurnitureOutline);
        break;
    case Theme::Natural: // a woven drum
        Box(cr, 0.12, 0.12, W - 0.24, 0.42, 0.05, Lighten(t.wood, 0.25f), t.line);
        Weave(cr, t, 0.12, 0.12, W - 0.24, 0.42);
        break;
    case Theme::Elegant: // a pleated shade with a fringe
        cairo_move_to(cr, 0.12, 0.55);
        cairo_line_to(cr, 0.28, 0.1);
        cairo_line_to(cr, W - 0.28, 0.1);
        cairo_line_to(cr, W - 0.12, 0.55);
        cairo_close_path(cr);
        FillStroke(cr, t.fabric, t.line, kFurnitureOutline);
        for (double x = 0.22; x < W - 0.2; x += 0.09) {
            // The upper end of a pleat is pulled towards the middle to follow the taper. With W =
            // 1, a pleat ending at x = 0.22 starts at 0.5 - 0.28 * 0.55 = 0.346, inside the top
            // edge that begins at 0.28.
            cairo_move_to(cr, W / 2 + (x - W / 2) * 0.55, 0.12);
            cairo_line_to(cr, x, 0.53);
        }
        Stroke(cr, Darken(t.fabric, 0.2f), 0.012, 0.6f);
        for (double x = 0.16; x < W - 0.12; x += 0.07) {
            Ellipse(cr, x, 0.6, 0.02, 0.04);
            Fill(cr, t.accent);
        }
        break;
    default:
        cairo_move_to(cr, 0.15, 0.55);
        cairo_line_to(cr, 0.25, 0.1);
        cairo_line_to(cr, W - 0.25, 0.1);
        cairo_line_to(cr, W - 0.15, 0.55);
        cairo_close_path(cr);
        FillStroke(cr, t.fabric, t.line, kFurnitureOutline);
        Deco(cr, t, 0.2, 0.2, W - 0.4, 0.25);
        break;
    }
    Ellipse(cr, W / 2, 0.58, 0.1, 0.05);
    Fill(cr, Hex(0xfff6c0));
    Snow(cr, t, 0.25, 0.12, W - 0.5);
}

void FoodBowls(cairo_t* cr, const Theme& t, double W, double H) {
    RoundedRect(cr, 0.04, H * 0.62, W - 0.08, H * 0.3, 0.1);
    FillStroke(cr, t.fabric2, t.line, kFurnitureOutline * 0.7);
    for (int i = 0; i < 2; ++i) {
        // Bowl centres at 30 and 70 percent of the width. The first holds food and the second
        // water, which is why colours and contents below depend on i.
        double cx = W * (0.3 + i * 0.4);
        cairo_move_to(cr, cx - 0.26, H * 0.38);
        cairo_line_to(cr, cx + 0.26, H * 0.38);
        cairo_line_to(cr, cx + 0.2, H * 0.8);
        cairo_line_to(cr, cx - 0.2, H * 0.8);
        cairo_close_path(cr);
        FillStroke(cr, i == 0 ? t.accent : t.fabric, t.line, kFurnitureOutline);
        Ellipse(cr, cx, H * 0.38, 0.26, 0.07);
        FillStroke(cr, i == 0 ? Hex(0xc98a5a) : Hex(0x9fd8ff), t.line, kFurnitureOutline * 0.7);
        if (i == 0) {
            Set(cr, Hex(0xa86a40));
            for (int k = 0; k < 5; ++k) {
                // Five pieces from 0.14 left to 0.14 right of the centre, the odd ones 0.02 higher
                // so that they look heaped.
                Ellipse(cr, cx - 0.14 + k * 0.07, H * 0.36 - (k % 2) * 0.02, 0.03, 0.025);
                cairo_fill(cr);
            }
        } else {
            Ellipse(cr, cx - 0.08, H * 0.37, 0.07, 0.02);
            Fill(cr, Hex(0xffffff), 0.8f);
        }
    }
    if (t.deco == Theme::Festive) {
        cairo_save(cr);
        // Puts a box 0.24 wide in the middle of the left bowl: its centre is at W * 0.3, and half
        // of the box is 0.12. The icon is then drawn in that box at unit scale.
        cairo_translate(cr, W * 0.3 - 0.12, H * 0.5);
        cairo_scale(cr, 0.24, 0.24);
        IconArt::Draw(cr, "star");
        cairo_restore(cr);
    }
}

// The wallpaper's motifs, drawn over the plain wall in the motif colour already set.
void FadedStripes(cairo_t* cr, const Theme&, Color, double W, double H) {
    // Stripes 0.3 wide with plain gaps of 0.5. The theme and wall colour go unused here; they are
    // in the signature so that the function fits Wallpaper's table.
    for (double x = 0; x < W; x += 0.8) {
        cairo_rectangle(cr, x, 0, 0.3, H);
        cairo_fill(cr);
    }
}

void SoftDots(cairo_t* cr, const Theme&, Color, double W, double H) {
    // Rows lie at 0.4, 1.2, 2.0 and so on, so y / 0.8 gives 0.5, 1.5, 2.5. Cutting that to a whole
    // number yields the row, with a margin against rounding errors, and odd rows move by half a
    // step.
    for (double y = 0.4; y < H; y += 0.8)
        for (double x = (static_cast<int>(y / 0.8) % 2) * 0.4 + 0.2; x < W; x += 0.8) {
            Ellipse(cr, x, y, 0.07, 0.07);
            cairo_fill(cr);
        }
}

void GeometricDiamonds(cairo_t* cr, const Theme&, Color, double W, double H) {
    cairo_set_line_width(cr, 0.04);
    // Each line crosses H sideways on its way down, so the loop starts H to the left to fill that
    // corner too. Stroking the grid once at the end keeps the translucent crossings from
    // darkening.
    for (double x = -H; x < W + H; x += 0.9) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + H, H);
        cairo_move_to(cr, x + H, 0);
        cairo_line_to(cr, x, H);
    }
    cairo_stroke(cr);
}

void Leaves(cairo_t* cr, const Theme& t, Color wall, double W, double H) {
    // Rows at 0.5, 1.5 and so on, with odd ones shifted by half a step. The leaves use their own
    // blend of wall and accent instead of the colour Wallpaper has set.
    for (double y = 0.5; y < H; y += 1.0)
        for (double x = (static_cast<int>(y) % 2) * 0.5 + 0.3; x < W; x += 1.0) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, 0.7);
            Ellipse(cr, 0, 0, 0.1, 0.22);
            Fill(cr, Mix(wall, t.accent, 0.35f));
            cairo_restore(cr);
        }
}

// Damask-ish diamonds of dots and stars.
void Damask(cairo_t* cr, const Theme& t, Color wall, double W, double H) {
    for (double y = 0.5; y < H; y += 1.0)
        for (double x = (static_cast<int>(y) % 2) * 0.5 + 0.25; x < W; x += 1.0) {
            // A four-pointed star, set out in the same staggered rows as the leaves but blended
            // more strongly with the accent.
            Star(cr, x, y, 0.14, 0.06, 4, 0);
            Fill(cr, Mix(wall, t.accent, 0.45f));
        }
}

void CandyStripesAndSnowflakes(cairo_t* cr, const Theme&, Color, double W, double H) {
    for (double x = 0; x < W; x += 1.0) {
        cairo_rectangle(cr, x, 0, 0.35, H);
        Fill(cr, Hex(0xf2c6c6), 0.6f);
    }
    // Snowflakes fall in the plain gaps: a stripe covers the first 0.35 of a unit, and a flake at
    // 0.7 with arms of 0.15 covers 0.55 to 0.85.
    for (double y = 0.6; y < H; y += 1.2)
        for (double x = 0.7; x < W; x += 2.0) {
            Set(cr, Hex(0xffffff));
            cairo_set_line_width(cr, 0.03);
            for (int k = 0; k < 3; ++k) {
                // Three lines through the centre at 0, 60 and 120 degrees give six arms.
                double a = k * M_PI / 3;
                cairo_move_to(cr, x - std::cos(a) * 0.15, y - std::sin(a) * 0.15);
                cairo_line_to(cr, x + std::cos(a) * 0.15, y + std::sin(a) * 0.15);
            }
            cairo_stroke(cr);
        }
}

// Wainscot along the bottom and a picture rail.
void Wainscot(cairo_t* cr, const Theme& t, Color wall, double W, double H) {
    cairo_rectangle(cr, 0, H - 1.6, W, 1.6);
    Fill(cr, Mix(wall, t.wood, 0.45f));
    // The rail spans H - 1.66 to H - 1.56, so it covers the seam where the panelling starts at H -
    // 1.6.
    cairo_rectangle(cr, 0, H - 1.66, W, 0.1);
    Fill(cr, Darken(t.wood, 0.1f));
    Set(cr, Darken(t.wood, 0.2f), 0.35f);
    cairo_set_line_width(cr, 0.03);
    for (double x = 0.6; x < W; x += 1.2) {
        RoundedRect(cr, x - 0.45, H - 1.4, 0.9, 1.1, 0.08);
        cairo_stroke(cr);
    }
}

// A garland with lights along the top.
void Garland(cairo_t* cr, double W) {
    cairo_move_to(cr, 0, 0.3);
    // Each swag starts where the last one ended. Ends at 0.3 and control points at 0.7 put its
    // lowest point at (0.3 + 3 * 0.7 + 3 * 0.7 + 0.3) / 8 = 0.6, halfway along, which is where the
    // lights below are hung.
    for (double x = 0; x < W; x += 1.0)
        cairo_curve_to(cr, x + 0.3, 0.7, x + 0.7, 0.7, x + 1.0, 0.3);
    Stroke(cr, Hex(0x4e9a62), 0.14);
    for (double x = 0.5; x < W; x += 1.0) {
        Ellipse(cr, x, 0.6, 0.07, 0.07);
        Fill(cr, static_cast<int>(x) % 2 ? Hex(0xffd65c) : Hex(0xe8505f));
    }
}

// Collections 4 and 5 have fixed colours. The others lighten their second fabric colour, except 2,
// which lightens a grey instead.
Color WallColour(const Theme& t, int c) {
    if (c == 4) return Hex(0xf3dfe9);
    if (c == 5) return Hex(0xf6e3e0);
    return Lighten(c == 2 ? Hex(0xcfd8dc) : t.fabric2, 0.35f);
}

void Wallpaper(cairo_t* cr, const Theme& t, double W, double H, int c) {
    using Motif = void (*)(cairo_t*, const Theme&, Color, double, double);
    // By collection number; any other number has the last one.
    constexpr Motif kMotifs[] = {FadedStripes, SoftDots, GeometricDiamonds,
                                 Leaves,       Damask,   CandyStripesAndSnowflakes};
    // Derived from the table, so a motif added at the end becomes the fallback without a change to
    // the lookup.
    constexpr int kLast = static_cast<int>(std::size(kMotifs)) - 1;
    const Color wall = WallColour(t, c);
    cairo_rectangle(cr, 0, 0, W, H);
    Fill(cr, wall);
    // Stripes, dots and diamonds rely on this colour and set none themselves, so it must stay
    // directly before the motif call.
    Set(cr, Darken(wall, 0.1f).WithAlpha(0.8f));
    // 0 to 4 pick their own motif; 5, negative and larger numbers all take the last, so the index
    // stays inside the table.
    kMotifs[c >= 0 && c < kLast ? c : kLast](cr, t, wall, W, H);
    Wainscot(cr, t, wall, W, H);
    if (c == 5) Garland(cr, W);
}

// Width and height in units, with rows in the order of kItems. DrawItem and ItemSize both read it,
// so the picture and the size reported to callers agree.
const float kSizes[10][2] = {{1.1f, 2.3f}, {1.9f, 1.0f}, {2.4f, 2.5f}, {2.4f, 3.4f},    {3.2f, 1.7f},
                             {0.9f, 0.8f}, {1.8f, 1.3f}, {1.0f, 2.8f}, {12.28f, 10.0f}, {1.5f, 0.7f}};

mew::AtlasImage DrawItem(int c, int item, const std::string& name) {
    // The item number indexes kSizes directly, so it must be between 0 and 9; Jobs passes only
    // numbers from its own loop.
    Theme t = ThemeOf(c);
    t.style = static_cast<Theme::Style>(c);
    double W = kSizes[item][0], H = kSizes[item][1];
    // The wallpaper is far larger than the rest, so it gets a lower resolution: 12.28 by 10 units
    // become 786 by 640 pixels instead of 1228 by 1000.
    float ppu = item == 8 ? 64.0f : 100.0f;
    // Rounded up, so that a fraction of a pixel at the right or bottom edge isn't cut off.
    ArtCanvas cv(static_cast<int>(std::ceil(W * ppu)), static_cast<int>(std::ceil(H * ppu)));
    cairo_t* cr = cv.cr();
    // From here on the painters can work in units, whatever the resolution.
    cairo_scale(cr, ppu, ppu);
    switch (item) {
    case 0:
        Post(cr, t, W, H);
        break;
    case 1:
        Bed(cr, t, W, H);
        break;
    case 2:
        WindowItem(cr, t, W, H);
        break;
    case 3:
        Playground(cr, t, W, H);
        break;
    case 4:
        Sofa(cr, t, W, H);
        break;
    case 5:
        Phone(cr, t, W, H);
        break;
    case 6:
        Table(cr, t, W, H);
        break;
    case 7:
        Light(cr, t, W, H);
        break;
    case 8:
        Wallpaper(cr, t, W, H, c);
        break;
    default:
        FoodBowls(cr, t, W, H);
        break;
    }
    // Everything stands on its bottom edge, except the window and wallpaper, which hang by their centre.
    mew::Vector2 pivot = (item == 2 || item == 8) ? mew::Vector2{0.5f, 0.5f} : mew::Vector2{0.5f, 0.0f};
    mew::AtlasImage img = cv.ToImage(name, pivot, ppu);
    img.ownTexture = item == 8;
    return img;
}

mew::AtlasImage DrawToy(int toy, const std::string& name) {
    const int s = 96;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    // Toys are drawn in a unit square, so their coordinates are fractions of the 96 pixel canvas.
    cairo_scale(cr, s, s);
    if (toy == 0) { // toy mouse
        Ellipse(cr, 0.5, 0.62, 0.3, 0.2);
        FillStroke(cr, Hex(0xc9c2d6), Hex(0x6b5a7a), 0.04);
        Ellipse(cr, 0.3, 0.46, 0.1, 0.1);
        FillStroke(cr, Hex(0xffb8d2), Hex(0x6b5a7a), 0.035);
        Ellipse(cr, 0.26, 0.6, 0.03, 0.03);
        Fill(cr, Hex(0x3d2c3a));
        cairo_move_to(cr, 0.8, 0.64);
        cairo_curve_to(cr, 0.95, 0.6, 0.9, 0.4, 0.98, 0.32);
        Stroke(cr, Hex(0x6b5a7a), 0.03);
    } else if (toy == 1) {
        IconArt::DrawTreat(cr, 0);
    } else { // Oli, a plush octopus
        for (int i = 0; i < 5; ++i) {
            double x = 0.22 + i * 0.14;
            cairo_move_to(cr, x, 0.55);
            cairo_curve_to(cr, x - 0.05, 0.75, x + 0.06, 0.8, x, 0.9);
            // Same two-pass outline as the phone's handset: 0.11 in the dark colour under 0.07 in
            // the light one leaves a rim of 0.02. The path is traced again between the passes.
            Stroke(cr, Hex(0x8a5fb0), 0.11);
            cairo_move_to(cr, x, 0.55);
            cairo_curve_to(cr, x - 0.05, 0.75, x + 0.06, 0.8, x, 0.9);
            Stroke(cr, Hex(0xc3a6f0), 0.07);
        }
        // The body follows the arms so that it hides their upper ends at 0.55.
        Ellipse(cr, 0.5, 0.42, 0.32, 0.28);
        FillStroke(cr, Hex(0xc3a6f0), Hex(0x6b4f7a), 0.04);
        for (int sd : {-1, 1}) {
            Ellipse(cr, 0.5 + sd * 0.11, 0.44, 0.035, 0.045);
            Fill(cr, Hex(0x3d2c3a));
            Ellipse(cr, 0.5 + sd * 0.2, 0.52, 0.05, 0.03);
            Fill(cr, Hex(0xff8fab), 0.7f);
        }
    }
    return cv.ToImage(name, {0.5f, 0.1f}, 100.0f);
}

// Fixed touches of the room that no catalog sells: granny's framed cat, a clock and a rug.
mew::AtlasImage DrawDecor(const std::string& name) {
    const float ppu = 100;
    // The name alone selects the drawing, and a name that matches neither test gets the rug. A new
    // decoration therefore needs its own branch above the rug code.
    if (name == "world/room_frame") {
        const double W = 1.3, H = 1.6;
        ArtCanvas cv(static_cast<int>(W * ppu), static_cast<int>(H * ppu));
        cairo_t* cr = cv.cr();
        cairo_scale(cr, ppu, ppu);
        Box(cr, 0.05, 0.05, W - 0.1, H - 0.1, 0.06, Hex(0xc99a6b), Hex(0x6b4f45));
        Box(cr, 0.18, 0.18, W - 0.36, H - 0.36, 0.03, Hex(0xfdf3e3), Hex(0x6b4f45));
        // A sleepy cat's head with a heart above it.
        Ellipse(cr, W / 2, H * 0.62, 0.3, 0.22);
        FillStroke(cr, Hex(0xf2b66b), Hex(0x6b4f45), kFurnitureOutline);
        // sd mirrors one ear and one closed eye about the middle of the picture.
        for (int sd : {-1, 1}) {
            cairo_move_to(cr, W / 2 + sd * 0.26, H * 0.55);
            cairo_line_to(cr, W / 2 + sd * 0.2, H * 0.38);
            cairo_line_to(cr, W / 2 + sd * 0.08, H * 0.46);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0xf2b66b), Hex(0x6b4f45), kFurnitureOutline);
            cairo_move_to(cr, W / 2 + sd * 0.16, H * 0.62);
            cairo_curve_to(cr, W / 2 + sd * 0.13, H * 0.65, W / 2 + sd * 0.07, H * 0.65, W / 2 + sd * 0.05,
                           H * 0.62);
            Stroke(cr, Hex(0x3d2c3a), 0.02);
        }
        Heart(cr, W / 2, H * 0.3, 0.12);
        Fill(cr, Hex(0xff8fab));
        return cv.ToImage(name, {0.5f, 0.5f}, ppu);
    }
    if (name == "world/room_clock") {
        const double S = 0.9;
        ArtCanvas cv(static_cast<int>(S * ppu), static_cast<int>(S * ppu));
        cairo_t* cr = cv.cr();
        cairo_scale(cr, ppu, ppu);
        Ellipse(cr, S / 2, S / 2, S / 2 - 0.04, S / 2 - 0.04);
        FillStroke(cr, Hex(0xfffaf2), Hex(0x8a5fb0), 0.06);
        // Hour marks 30 degrees apart at radius 0.3, well inside the face's 0.41.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            Ellipse(cr, S / 2 + std::cos(a) * 0.3, S / 2 + std::sin(a) * 0.3, 0.018, 0.018);
            Fill(cr, Hex(0x6b4a6e));
        }
        // Both hands go into one path and share a stroke: the long one points straight up, as y
        // grows downwards, and the short one right and slightly down.
        cairo_move_to(cr, S / 2, S / 2);
        cairo_line_to(cr, S / 2, S / 2 - 0.22);
        cairo_move_to(cr, S / 2, S / 2);
        cairo_line_to(cr, S / 2 + 0.15, S / 2 + 0.05);
        Stroke(cr, Hex(0x6b4a6e), 0.035);
        return cv.ToImage(name, {0.5f, 0.5f}, ppu);
    }
    const double W = 4.2, H = 0.9; // the rug, seen from the side
    ArtCanvas cv(static_cast<int>(W * ppu), static_cast<int>(H * ppu));
    cairo_t* cr = cv.cr();
    cairo_scale(cr, ppu, ppu);
    Ellipse(cr, W / 2, H / 2, W / 2 - 0.05, H / 2 - 0.05);
    FillStroke(cr, Hex(0xc9b8e8), Hex(0x8a74b8), 0.04);
    cairo_set_dash(cr, (const double[]){0.12, 0.08}, 2, 0);
    Ellipse(cr, W / 2, H / 2, W / 2 - 0.25, H / 2 - 0.16);
    Stroke(cr, Hex(0xfdf6ff), 0.04);
    cairo_set_dash(cr, nullptr, 0, 0);
    return cv.ToImage(name, {0.5f, 0.5f}, ppu);
}
} // namespace

// A collection's position here is its number in ThemeOf, Theme::Style, WallColour and Wallpaper,
// so reordering the names means changing all of those. The names also become part of the image
// names.
const char* const FurnitureArt::kCollections[] = {"SECOND_HAND", "SIMPLE",  "MODERN",
                                                  "NATURAL",     "ELEGANT", "XMAS"};
// Same order as the rows of kSizes and the cases in DrawItem.
const char* const FurnitureArt::kItems[] = {"POST",  "BED",   "WINDOW", "PLAYGROUND", "SOFA",
                                            "PHONE", "TABLE", "LIGHT",  "WALLPAPER",  "FOODBOWLS"};
// Same order as the branches in DrawToy.
const char* const FurnitureArt::kToys[] = {"MOUSE", "FISH", "OLI"};

void FurnitureArt::ItemSize(int item, float& width, float& height) {
    // A number out of range reports the size of item 0, 1.1 by 2.3, rather than reading past the
    // table.
    if (item < 0 || item >= kItemCount) item = 0;
    width = kSizes[item][0];
    height = kSizes[item][1];
}

// Nothing is drawn here. The list pairs an image name with a closure that paints it when called,
// so the drawing can happen later and apart from the naming.
ArtJobs FurnitureArt::Jobs() {
    ArtJobs jobs;
    for (int c = 0; c < kCollectionCount; ++c)
        for (int i = 0; i < kItemCount; ++i) {
            // Gives names such as "furniture/SIMPLE/BED". The closure copies c, i and the name,
            // because the loop's variables are gone by the time it runs.
            std::string name = std::string("furniture/") + kCollections[c] + "/" + kItems[i];
            jobs.push_back({name, [c, i, name] { return DrawItem(c, i, name); }});
        }
    for (int t = 0; t < kToyCount; ++t) {
        std::string name = std::string("furniture_toy/") + kToys[t];
        jobs.push_back({name, [t, name] { return DrawToy(t, name); }});
    }
    // These closures hold only a pointer, which stays valid because it points to a string literal.
    for (const char* name : {"world/room_frame", "world/room_clock", "world/room_rug"})
        jobs.push_back({name, [name] { return DrawDecor(name); }});
    jobs.push_back({"world/room_floor", [] {
                        const float ppu = 64;
                        // Same width and resolution as the wallpaper, so the two match in scale
                        // when they meet.
                        const double W = 12.28, H = 2.5;
                        ArtCanvas cv(static_cast<int>(W * ppu), static_cast<int>(H * ppu));
                        cairo_t* cr = cv.cr();
                        cairo_scale(cr, ppu, ppu);
                        cairo_rectangle(cr, 0, 0, W, H);
                        FillVertical(cr, 0, Hex(0xe0b98f), H, Hex(0xc99a70));
                        Set(cr, Hex(0xb3855e), 0.6f);
                        cairo_set_line_width(cr, 0.03);
                        for (double y = 0.4; y < H; y += 0.45) {
                            cairo_move_to(cr, 0, y);
                            cairo_line_to(cr, W, y);
                            cairo_stroke(cr);
                            // Shifts the plank joints from row to row. At y = 0.4 the first one is
                            // at 1.24, at 0.85 it is 2.635 - 1.6 = 1.035, and at 1.3 it is 0.83,
                            // so joints in neighbouring rows don't line up.
                            for (double x = std::fmod(y * 3.1, 1.6); x < W; x += 1.6) {
                                cairo_move_to(cr, x, y);
                                cairo_line_to(cr, x, y + 0.45);
                                cairo_stroke(cr);
                            }
                        }
                        // The pale strip along the top edge comes last, over the floor's gradient.
                        cairo_rectangle(cr, 0, 0, W, 0.12);
                        Fill(cr, Hex(0xfff3e6));
                        // Pivot y of 1 is the top edge, so the floor hangs down from the point
                        // where it is placed.
                        mew::AtlasImage img = cv.ToImage("world/room_floor", {0.5f, 1.0f}, ppu);
                        img.ownTexture = true;
                        return img;
                    }});
    return jobs;
}
