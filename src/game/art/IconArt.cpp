/*
 * Draws the interface icons as cairo vectors in a unit square, x to the right and y down, so the
 * caller's matrix sets their place and size. Draw looks a name up in kIcons and calls that entry's
 * function; an unknown name gets a pale paw print instead. Draw and DrawTreat set round caps and
 * joins before a drawing function runs and restore the cairo state after it. Inside a drawing,
 * order is depth: shapes are built as paths and painted over what came before, and Glyph and
 * GlyphStroke give the shared white and plum look.
 */
#include "game/art/IconArt.h"

#include "game/art/ArtPaint.h"

#include <cmath>
#include <iterator>
#include <utility>

using namespace paint;

namespace {

const Color kGlyph = Hex(0xffffff);
const Color kGlyphLine = Hex(0x6b4f7a);
// Visible outline width as a fraction of the icon's side: 5.5 px on a 100 px icon.
constexpr double kIconOutline = 0.055;

// White glyph with a plum outline: reads on every button colour and on cream panels.
void Glyph(cairo_t* cr) {
    Set(cr, kGlyphLine);
    // A stroke is centred on its path, so half of the 0.11 falls inside the shape. The fill that
    // follows covers that half and leaves 0.055 showing outside; filling first would let the plum
    // eat into the white.
    cairo_set_line_width(cr, kIconOutline * 2);
    cairo_stroke_preserve(cr);
    Fill(cr, kGlyph);
}

// A stroked glyph (lines rather than areas): thick plum under a white core.
void GlyphStroke(cairo_t* cr, double w) {
    // The plum is wider by one outline on both sides: w = 0.14 gives a 0.25 line under the 0.14
    // core.
    DoubleStroke(cr, kGlyphLine, w + kIconOutline * 2, kGlyph, w);
}

// Only adds the pad and four toes to the path; the caller fills or strokes them. cx, cy is the
// centre and s the scale of the whole print.
void PawPrint(cairo_t* cr, double cx, double cy, double s) {
    Ellipse(cr, cx, cy + s * 0.18, s * 0.3, s * 0.25);
    for (int i = 0; i < 4; ++i) {
        // Toes sit at 216°, 252°, 288° and 324°. With y pointing down, angles between 180° and
        // 360° lie above the centre, so they fan over the pad.
        double a = M_PI * (1.2 + i * 0.2);
        Ellipse(cr, cx + std::cos(a) * s * 0.42, cy + std::sin(a) * s * 0.42 + s * 0.06, s * 0.12, s * 0.14);
    }
}

void Coin(cairo_t* cr) {
    // The darker disc sits 0.05 lower than the face drawn next, so a crescent of it stays visible
    // below as the coin's thickness.
    Ellipse(cr, 0.5, 0.53, 0.42, 0.42);
    Fill(cr, Hex(0xd9952e));
    Ellipse(cr, 0.5, 0.48, 0.42, 0.42);
    FillRadial(cr, 0.4, 0.36, 0.55, Hex(0xfff0a0), Hex(0xf7b93e));
    Ellipse(cr, 0.5, 0.48, 0.42, 0.42);
    Stroke(cr, Hex(0xb8741e), 0.04);
    Ellipse(cr, 0.5, 0.48, 0.3, 0.3);
    Stroke(cr, Hex(0xe0a032), 0.03, 0.8f);
    PawPrint(cr, 0.5, 0.49, 0.36);
    Fill(cr, Hex(0xd98a2a));
    Sparkle(cr, 0.3, 0.27, 0.07);
    Fill(cr, Hex(0xffffff), 0.9f);
}

void Fish(cairo_t* cr, double bite) {
    // Body, tail, eye and scales of a fish snack; `bite` 0…3 takes bites out of the head.
    cairo_save(cr);
    // The fish is drawn into a group of its own so that the clearing below erases only fish, not
    // whatever is already on the canvas.
    cairo_push_group(cr);
    cairo_move_to(cr, 0.1, 0.5);
    cairo_curve_to(cr, 0.22, 0.22, 0.58, 0.2, 0.72, 0.44);
    cairo_line_to(cr, 0.92, 0.26);
    cairo_curve_to(cr, 0.88, 0.42, 0.88, 0.58, 0.92, 0.74);
    cairo_line_to(cr, 0.72, 0.56);
    cairo_curve_to(cr, 0.58, 0.8, 0.22, 0.78, 0.1, 0.5);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xffa98a), Hex(0xb8585a), 0.05);
    cairo_move_to(cr, 0.3, 0.5);
    cairo_curve_to(cr, 0.4, 0.42, 0.55, 0.42, 0.64, 0.5);
    Stroke(cr, Hex(0xffd3c0), 0.06);
    Set(cr, Hex(0xe07a72));
    cairo_set_line_width(cr, 0.035);
    for (double x : {0.42, 0.52}) {
        // With a current point left over, cairo_arc would first draw a line from it to the arc's
        // start.
        cairo_new_path(cr);
        cairo_arc(cr, x, 0.52, 0.07, -M_PI * 0.4, M_PI * 0.4);
        cairo_stroke(cr);
    }
    Ellipse(cr, 0.24, 0.45, 0.045, 0.045);
    Fill(cr, Hex(0x3d2c3a));
    Ellipse(cr, 0.25, 0.44, 0.015, 0.015);
    Fill(cr, Hex(0xffffff));
    // Bites: round chunks cut away from the head end.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    const double bites[][3] = {{0.08, 0.42, 0.12}, {0.2, 0.62, 0.13}, {0.34, 0.34, 0.14}};
    // The cast drops fractions, so 2.9 takes two bites. Zero or less leaves the fish whole, and
    // more than 3 still takes three.
    for (int i = 0; i < static_cast<int>(bite) && i < 3; ++i) {
        Ellipse(cr, bites[i][0], bites[i][1], bites[i][2], bites[i][2]);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Wand(cairo_t* cr, bool premium) {
    // The stick ends here, and the star or feathers are drawn after it to cover the end.
    const double tipX = premium ? 0.6 : 0.56, tipY = premium ? 0.42 : 0.5;
    cairo_move_to(cr, 0.2, 0.88);
    cairo_line_to(cr, tipX, tipY);
    DoubleStroke(cr, Hex(0x6b4f7a), 0.11, premium ? Hex(0xffe27a) : Hex(0xa8dcf0), 0.06);
    if (premium) {
        Star(cr, 0.66, 0.34, 0.27, 0.12, 5, 0.2);
        FillStroke(cr, Hex(0xffe066), Hex(0xc98a1e), 0.045);
        Sparkle(cr, 0.22, 0.28, 0.09);
        FillStroke(cr, Hex(0xfff6c0), Hex(0xe0a83a), 0.025);
        Sparkle(cr, 0.88, 0.7, 0.07);
        FillStroke(cr, Hex(0xfff6c0), Hex(0xe0a83a), 0.025);
    } else {
        // Feathers fanning from the tip.
        const Color cols[] = {Hex(0xff9fc3), Hex(0xffd66b), Hex(0x9fd8ff)};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, tipX, tipY);
            // Turns of -0.75, -0.2 and 0.35 radians lean the feathers from left to right. The save
            // and restore around each one keep the turns from adding up.
            cairo_rotate(cr, -0.75 + i * 0.55);
            // The centre is 0.19 above the tip and the half height 0.2, so the quill end reaches
            // 0.01 past the tip and no gap shows at any angle.
            Ellipse(cr, 0.0, -0.19, 0.08, 0.2);
            FillStroke(cr, cols[i], Darken(cols[i], 0.45f), 0.035);
            cairo_move_to(cr, 0, -0.02);
            cairo_line_to(cr, 0, -0.33);
            Stroke(cr, Darken(cols[i], 0.35f), 0.02);
            cairo_restore(cr);
        }
    }
}

void Speaker(cairo_t* cr, bool on) {
    cairo_move_to(cr, 0.14, 0.38);
    cairo_line_to(cr, 0.3, 0.38);
    cairo_line_to(cr, 0.5, 0.2);
    cairo_line_to(cr, 0.5, 0.8);
    cairo_line_to(cr, 0.3, 0.62);
    cairo_line_to(cr, 0.14, 0.62);
    cairo_close_path(cr);
    Glyph(cr);
    if (on) {
        for (double r : {0.14, 0.27}) {
            cairo_new_path(cr);
            // Waves spread 45° up and down from the horizontal, opening to the right, away from
            // the cone.
            cairo_arc(cr, 0.52, 0.5, r, -M_PI / 4, M_PI / 4);
            GlyphStroke(cr, 0.06);
        }
    } else {
        cairo_move_to(cr, 0.62, 0.36);
        cairo_line_to(cr, 0.88, 0.64);
        cairo_move_to(cr, 0.88, 0.36);
        cairo_line_to(cr, 0.62, 0.64);
        // Both lines are stroked as one path, so the plum of the second cannot cut across the
        // white of the first where they meet.
        GlyphStroke(cr, 0.07);
    }
}

// A flag: a rounded card filled with its field colour, the body drawn clipped to it, then outlined.
template <class Body> void Flag(cairo_t* cr, Color field, Body body) {
    // The clip must end before the outline is drawn: under it the outer half of the 0.05 line
    // would be cut off. The body's drawing may run past the card, as the clip trims it.
    cairo_save(cr);
    RoundedRect(cr, 0.06, 0.2, 0.88, 0.6, 0.1);
    cairo_clip_preserve(cr);
    Fill(cr, field);
    body();
    cairo_restore(cr);
    RoundedRect(cr, 0.06, 0.2, 0.88, 0.6, 0.1);
    Stroke(cr, kGlyphLine, 0.05);
}

void FlagEN(cairo_t* cr) {
    Flag(cr, Hex(0x3f5fa8), [cr] {
        cairo_move_to(cr, 0.06, 0.2);
        cairo_line_to(cr, 0.94, 0.8);
        cairo_move_to(cr, 0.94, 0.2);
        cairo_line_to(cr, 0.06, 0.8);
        DoubleStroke(cr, Hex(0xffffff), 0.14, Hex(0xe8505f), 0.05);
        cairo_rectangle(cr, 0.41, 0.2, 0.18, 0.6);
        cairo_rectangle(cr, 0.06, 0.41, 0.88, 0.18);
        Fill(cr, Hex(0xffffff));
        // The red bars are 0.1 wide on white ones of 0.18, which leaves a white edge of 0.04 on
        // both sides.
        cairo_rectangle(cr, 0.45, 0.2, 0.1, 0.6);
        cairo_rectangle(cr, 0.06, 0.45, 0.88, 0.1);
        Fill(cr, Hex(0xe8505f));
    });
}

void FlagES(cairo_t* cr) {
    Flag(cr, Hex(0xe8505f), [cr] {
        // The band takes half of the card's height of 0.6, leaving 0.15 of the field above and
        // below.
        cairo_rectangle(cr, 0.06, 0.35, 0.88, 0.3);
        Fill(cr, Hex(0xffd14d));
        RoundedRect(cr, 0.24, 0.41, 0.1, 0.17, 0.03);
        Fill(cr, Hex(0xc9703a), 0.8f);
    });
}

void Arrow(cairo_t* cr, bool left) {
    cairo_save(cr);
    if (left) {
        // Mirrors x to 1 - x, so the tip at 0.66 lands at 0.34.
        cairo_translate(cr, 1, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 0.3, 0.2);
    cairo_line_to(cr, 0.66, 0.5);
    cairo_line_to(cr, 0.3, 0.8);
    // The path outlives the restore, since cairo stores its points already transformed. Stroking
    // afterwards uses the caller's matrix for both directions.
    cairo_restore(cr);
    GlyphStroke(cr, 0.14);
}

void Gear(cairo_t* cr) {
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * M_PI * 2 / (teeth * 4);
        // Each tooth takes four points 11.25° apart, two on the outer radius and two on the inner,
        // making 32 points for the eight teeth.
        double r = (i % 4 == 0 || i % 4 == 1) ? 0.42 : 0.32;
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim, so the winding numbers cancel and the fill
    // leaves it open. The new sub-path above keeps a line from joining the rim to it.
    cairo_arc_negative(cr, 0.5, 0.5, 0.13, 2 * M_PI, 0);
    Glyph(cr);
}

void Home(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.14);
    cairo_line_to(cr, 0.88, 0.48);
    cairo_line_to(cr, 0.78, 0.48);
    cairo_line_to(cr, 0.78, 0.86);
    cairo_line_to(cr, 0.58, 0.86);
    // The doorway is a notch in the outline rather than a shape on top, so the background shows
    // through it.
    cairo_line_to(cr, 0.58, 0.64);
    cairo_line_to(cr, 0.42, 0.64);
    cairo_line_to(cr, 0.42, 0.86);
    cairo_line_to(cr, 0.22, 0.86);
    cairo_line_to(cr, 0.22, 0.48);
    cairo_line_to(cr, 0.12, 0.48);
    cairo_close_path(cr);
    Glyph(cr);
}

void Back(cairo_t* cr) {
    cairo_new_path(cr);
    // Runs clockwise on screen from the top, at (0.5, 0.3), to just past the bottom. The
    // arrowhead's tip is at the same height of 0.3, and the head is drawn later to cover the arc's
    // start.
    cairo_arc(cr, 0.5, 0.56, 0.26, -M_PI * 0.5, M_PI * 0.55);
    GlyphStroke(cr, 0.11);
    cairo_move_to(cr, 0.58, 0.14);
    cairo_line_to(cr, 0.34, 0.3);
    cairo_line_to(cr, 0.58, 0.46);
    cairo_close_path(cr);
    Glyph(cr);
}

void Camera(cairo_t* cr) {
    RoundedRect(cr, 0.1, 0.3, 0.8, 0.52, 0.1);
    // The hump joins the body's path so that Glyph strokes both before filling. Drawn apart, the
    // second outline would cross the first shape.
    cairo_move_to(cr, 0.34, 0.32);
    cairo_line_to(cr, 0.4, 0.2);
    cairo_line_to(cr, 0.6, 0.2);
    cairo_line_to(cr, 0.66, 0.32);
    cairo_close_path(cr);
    Glyph(cr);
    Ellipse(cr, 0.5, 0.56, 0.17, 0.17);
    FillStroke(cr, Hex(0x9fd8ff), kGlyphLine, 0.05);
    Ellipse(cr, 0.45, 0.51, 0.04, 0.04);
    Fill(cr, Hex(0xffffff));
    Ellipse(cr, 0.78, 0.4, 0.035, 0.035);
    Fill(cr, Hex(0xff8fab));
}

void Play(cairo_t* cr) {
    cairo_move_to(cr, 0.3, 0.18);
    // The corners are rounded in the path itself, so the white area is round too; the round line
    // join would soften only the outline.
    cairo_curve_to(cr, 0.3, 0.14, 0.34, 0.13, 0.38, 0.15);
    cairo_line_to(cr, 0.82, 0.45);
    cairo_curve_to(cr, 0.86, 0.48, 0.86, 0.52, 0.82, 0.55);
    cairo_line_to(cr, 0.38, 0.85);
    cairo_curve_to(cr, 0.34, 0.87, 0.3, 0.86, 0.3, 0.82);
    cairo_close_path(cr);
    Glyph(cr);
}

void Gift(cairo_t* cr) {
    RoundedRect(cr, 0.16, 0.42, 0.68, 0.46, 0.06);
    FillStroke(cr, Hex(0xff9fc3), kGlyphLine, 0.05);
    // The lid reaches down to 0.46 and so hides the box's top edge at 0.42. The ribbon then runs
    // over both, ending at 0.88 with the box.
    RoundedRect(cr, 0.1, 0.3, 0.8, 0.16, 0.05);
    FillStroke(cr, Hex(0xffb8d2), kGlyphLine, 0.05);
    cairo_rectangle(cr, 0.44, 0.3, 0.12, 0.58);
    Fill(cr, Hex(0xffe27a));
    for (int side : {-1, 1}) {
        Ellipse(cr, 0.5 + side * 0.12, 0.22, 0.12, 0.08);
        FillStroke(cr, Hex(0xffe27a), kGlyphLine, 0.04);
    }
}

void Clock(cairo_t* cr) {
    Ellipse(cr, 0.5, 0.52, 0.38, 0.38);
    FillStroke(cr, Hex(0xfff8ef), kGlyphLine, 0.07);
    cairo_move_to(cr, 0.5, 0.52);
    cairo_line_to(cr, 0.5, 0.3);
    cairo_move_to(cr, 0.5, 0.52);
    cairo_line_to(cr, 0.66, 0.6);
    Stroke(cr, kGlyphLine, 0.07);
}

void Lock(cairo_t* cr) {
    cairo_new_path(cr);
    // From 180° to 360° is the upper half with y down. The body comes afterwards and hides the
    // shackle's round ends.
    cairo_arc(cr, 0.5, 0.4, 0.18, M_PI, 2 * M_PI);
    DoubleStroke(cr, kGlyphLine, 0.16, Hex(0xd9d2e0), 0.07);
    RoundedRect(cr, 0.18, 0.42, 0.64, 0.46, 0.1);
    FillStroke(cr, Hex(0xffd66b), kGlyphLine, 0.055);
    Ellipse(cr, 0.5, 0.6, 0.06, 0.06);
    Fill(cr, kGlyphLine);
    cairo_rectangle(cr, 0.475, 0.6, 0.05, 0.14);
    // No colour is set here: the slot takes the one left as the source by the keyhole's Fill.
    cairo_fill(cr);
}

void Wheel(cairo_t* cr) {
    const Color cols[] = {Hex(0xff9fc3), Hex(0xffd66b), Hex(0x9fd8ff),
                          Hex(0xa8e6a0), Hex(0xc3a6f0), Hex(0xffb47a)};
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 0.5, 0.5);
        // Here the line cairo_arc adds from the current point is wanted: it forms the wedge's
        // first side, and closing the path forms the second. The hub drawn last covers the point
        // where the six wedges meet.
        cairo_arc(cr, 0.5, 0.5, 0.4, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        Fill(cr, cols[i]);
    }
    Ellipse(cr, 0.5, 0.5, 0.4, 0.4);
    Stroke(cr, kGlyphLine, 0.06);
    Ellipse(cr, 0.5, 0.5, 0.08, 0.08);
    FillStroke(cr, Hex(0xffffff), kGlyphLine, 0.04);
}

void Sofa(cairo_t* cr) {
    RoundedRect(cr, 0.14, 0.28, 0.72, 0.36, 0.12);
    FillStroke(cr, Hex(0xc3a6f0), kGlyphLine, 0.05);
    RoundedRect(cr, 0.06, 0.46, 0.88, 0.28, 0.1);
    FillStroke(cr, Hex(0xd6c2f7), kGlyphLine, 0.05);
    cairo_move_to(cr, 0.2, 0.74);
    cairo_line_to(cr, 0.2, 0.84);
    cairo_move_to(cr, 0.8, 0.74);
    cairo_line_to(cr, 0.8, 0.84);
    Stroke(cr, kGlyphLine, 0.07);
}

void CatFace(cairo_t* cr) {
    cairo_move_to(cr, 0.16, 0.62);
    cairo_line_to(cr, 0.2, 0.14);
    cairo_line_to(cr, 0.42, 0.3);
    cairo_line_to(cr, 0.58, 0.3);
    cairo_line_to(cr, 0.8, 0.14);
    cairo_line_to(cr, 0.84, 0.62);
    cairo_curve_to(cr, 0.84, 0.9, 0.16, 0.9, 0.16, 0.62);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xffd9a8), kGlyphLine, 0.05);
    // One pass for each side: s = -1 puts the eye at 0.35 and s = 1 at 0.65.
    for (int s : {-1, 1}) {
        Ellipse(cr, 0.5 + s * 0.15, 0.55, 0.045, 0.055);
        Fill(cr, Hex(0x3d2c3a));
        Ellipse(cr, 0.5 + s * 0.24, 0.66, 0.06, 0.035);
        Fill(cr, Hex(0xff8fab), 0.7f);
    }
    cairo_move_to(cr, 0.44, 0.66);
    cairo_curve_to(cr, 0.45, 0.72, 0.5, 0.72, 0.5, 0.66);
    cairo_curve_to(cr, 0.5, 0.72, 0.55, 0.72, 0.56, 0.66);
    Stroke(cr, Hex(0x3d2c3a), 0.03);
}

void Yarn(cairo_t* cr, Color c) {
    Ellipse(cr, 0.5, 0.52, 0.36, 0.36);
    FillStroke(cr, c, Darken(c, 0.5f), 0.05);
    cairo_save(cr);
    Ellipse(cr, 0.5, 0.52, 0.36, 0.36);
    // The strand arcs run well beyond the ball, so they are clipped to it. The loose end is drawn
    // after the restore because it has to leave the ball.
    cairo_clip(cr);
    Set(cr, Darken(c, 0.3f));
    cairo_set_line_width(cr, 0.035);
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 0.2 + i * 0.02, 0.2 + i * 0.13, 0.5, 0.1, 1.4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0.95 + i * 0.12, 0.6, 0.45, 2.3, 3.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_move_to(cr, 0.8, 0.7);
    cairo_curve_to(cr, 0.95, 0.8, 0.85, 0.95, 0.7, 0.92);
    Stroke(cr, Darken(c, 0.2f), 0.04);
}

void Cross(cairo_t* cr) {
    cairo_move_to(cr, 0.26, 0.26);
    cairo_line_to(cr, 0.74, 0.74);
    cairo_move_to(cr, 0.74, 0.26);
    cairo_line_to(cr, 0.26, 0.74);
    GlyphStroke(cr, 0.14);
}

// Every icon by name, in the order the atlas draws them: the one list of names and drawings.
struct IconDef {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. A drawing that needs
    // an argument gets a lambda with the value written in, as the two wands do.
    void (*draw)(cairo_t*);
};
// The position in this table is the index Name takes, so moving an entry changes its index. Names
// should stay unique, as FindIcon returns the first match.
const IconDef kIcons[] = {
    {"coin", [](cairo_t* cr) { Coin(cr); }},
    {"treat", [](cairo_t* cr) { Fish(cr, 0); }},
    {"toy", [](cairo_t* cr) { Wand(cr, false); }},
    {"toy_premium", [](cairo_t* cr) { Wand(cr, true); }},
    {"sound_on", [](cairo_t* cr) { Speaker(cr, true); }},
    {"sound_off", [](cairo_t* cr) { Speaker(cr, false); }},
    {"flag_en", FlagEN},
    {"flag_es", FlagES},
    {"arrow_left", [](cairo_t* cr) { Arrow(cr, true); }},
    {"arrow_right", [](cairo_t* cr) { Arrow(cr, false); }},
    {"close", Cross},
    {"camera", Camera},
    {"gear", Gear},
    {"home", Home},
    {"back", Back},
    {"play", Play},
    {"heart",
     [](cairo_t* cr) {
         Heart(cr, 0.5, 0.52, 0.8);
         FillStroke(cr, Hex(0xff7fa8), Hex(0xb8466e), 0.06);
         Ellipse(cr, 0.33, 0.4, 0.07, 0.05);
         Fill(cr, Hex(0xffffff), 0.8f);
     }},
    {"star",
     [](cairo_t* cr) {
         Star(cr, 0.5, 0.54, 0.42, 0.2, 5, 0);
         FillStroke(cr, Hex(0xffe066), Hex(0xc98a1e), 0.06);
     }},
    {"paw",
     [](cairo_t* cr) {
         PawPrint(cr, 0.5, 0.52, 0.7);
         FillStroke(cr, Hex(0xffb8d2), kGlyphLine, 0.05);
     }},
    {"gift", Gift},
    {"clock", Clock},
    {"check",
     [](cairo_t* cr) {
         cairo_move_to(cr, 0.2, 0.52);
         cairo_line_to(cr, 0.42, 0.74);
         cairo_line_to(cr, 0.8, 0.28);
         GlyphStroke(cr, 0.14);
     }},
    {"lock", Lock},
    {"plus",
     [](cairo_t* cr) {
         cairo_move_to(cr, 0.5, 0.22);
         cairo_line_to(cr, 0.5, 0.78);
         cairo_move_to(cr, 0.22, 0.5);
         cairo_line_to(cr, 0.78, 0.5);
         GlyphStroke(cr, 0.16);
     }},
    {"wheel", Wheel},
    {"sofa", Sofa},
    {"cat", CatFace},
    {"yarn", [](cairo_t* cr) { Yarn(cr, Hex(0xff9fc3)); }},
    {"share",
     [](cairo_t* cr) {
         for (auto [x, y] : {std::pair{0.28, 0.5}, {0.72, 0.26}, {0.72, 0.74}}) {
             // The first pair equals the starting point and gives only a dot, which the disc drawn
             // there later covers.
             cairo_move_to(cr, 0.28, 0.5);
             cairo_line_to(cr, x, y);
         }
         GlyphStroke(cr, 0.07);
         for (auto [x, y] : {std::pair{0.28, 0.5}, {0.72, 0.26}, {0.72, 0.74}})
             Ellipse(cr, x, y, 0.12, 0.12);
         Glyph(cr);
     }},
    {"album",
     [](cairo_t* cr) {
         RoundedRect(cr, 0.16, 0.14, 0.68, 0.74, 0.08);
         FillStroke(cr, Hex(0xff9fc3), kGlyphLine, 0.05);
         RoundedRect(cr, 0.3, 0.3, 0.4, 0.32, 0.06);
         Fill(cr, Hex(0xfff8ef));
         Heart(cr, 0.5, 0.47, 0.2);
         Fill(cr, Hex(0xff7fa8));
     }},
    {"room",
     [](cairo_t* cr) {
         cairo_move_to(cr, 0.12, 0.86);
         cairo_line_to(cr, 0.12, 0.36);
         cairo_line_to(cr, 0.5, 0.12);
         cairo_line_to(cr, 0.88, 0.36);
         cairo_line_to(cr, 0.88, 0.86);
         cairo_close_path(cr);
         FillStroke(cr, Hex(0xffe2b8), kGlyphLine, 0.05);
         // The door ends at 0.5 + 0.36 = 0.86, level with the foot of the walls.
         RoundedRect(cr, 0.36, 0.5, 0.28, 0.36, 0.05);
         FillStroke(cr, Hex(0xc39a78), kGlyphLine, 0.04);
     }},
    {"note",
     [](cairo_t* cr) {
         Ellipse(cr, 0.36, 0.72, 0.14, 0.11);
         Ellipse(cr, 0.72, 0.64, 0.14, 0.11);
         Glyph(cr);
         // The stems stand 0.02 inside the right edge of the heads (0.36 + 0.14 = 0.50 against
         // 0.48), so they join without a gap.
         cairo_move_to(cr, 0.48, 0.72);
         cairo_line_to(cr, 0.48, 0.22);
         cairo_line_to(cr, 0.84, 0.14);
         cairo_line_to(cr, 0.84, 0.64);
         GlyphStroke(cr, 0.07);
     }},
    {"sparkle",
     [](cairo_t* cr) {
         Sparkle(cr, 0.5, 0.5, 0.42);
         FillStroke(cr, Hex(0xfff6b0), Hex(0xe0a83a), 0.05);
     }},
    {"info",
     [](cairo_t* cr) {
         Ellipse(cr, 0.5, 0.5, 0.4, 0.4);
         FillStroke(cr, Hex(0x9fd8ff), kGlyphLine, 0.06);
         RoundedRect(cr, 0.44, 0.44, 0.12, 0.32, 0.05);
         Ellipse(cr, 0.5, 0.3, 0.07, 0.07);
         Fill(cr, Hex(0xffffff));
     }},
};

// Returns a pointer into the static table, or null for an unknown name. The alias leads to an
// existing entry, so it adds nothing to kCount.
const IconDef* FindIcon(std::string_view name) {
    if (name == "cross") name = "close"; // the rich-text sheet's name for it
    for (const IconDef& icon : kIcons)
        if (name == icon.name) return &icon;
    return nullptr;
}

} // namespace

// Counted from the table, so a new entry is included without another edit.
const int IconArt::kCount = static_cast<int>(std::size(kIcons));

// The index must lie in 0 … kCount - 1, as it goes straight into the array.
const char* IconArt::Name(int index) {
    return kIcons[index].name;
}

void IconArt::Draw(cairo_t* cr, std::string_view n) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (const IconDef* icon = FindIcon(n)) {
        icon->draw(cr);
    } else {
        // A name with no entry still draws something, so a missing icon shows up on screen instead
        // of leaving a hole.
        PawPrint(cr, 0.5, 0.52, 0.7);
        FillStroke(cr, Hex(0xd9d2e0), kGlyphLine, 0.05);
    }
    cairo_restore(cr);
}

// Calls Fish directly, since the table's "treat" is fixed at no bites, and therefore repeats the
// line setup Draw makes. With bites = 0 the two look the same.
void IconArt::DrawTreat(cairo_t* cr, int bites) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Fish(cr, bites);
    cairo_restore(cr);
}
