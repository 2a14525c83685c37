/*
 * Draws cat faces with cairo on a canvas of the body's size, so a face image can be laid over a
 * body image. DrawFace sets up box units and calls DrawFaceInBox, which paints blush, whiskers,
 * eyes, nose, mouth and extra in that order from the names in a FaceDesc; DrawMood builds a few
 * fixed expressions from the same parts. Names are matched exactly, and an unknown one falls back
 * to a default for eyes, mouth and blush and to nothing for the extra. The parts share no state
 * beyond the cairo context, so painting order decides what covers what.
 */
#include "game/art/FaceArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"
#include "game/art/CatLayout.h"

#include <cmath>

using namespace paint;
using namespace catlayout;

namespace {

const Color kFaceInk = Hex(0x3d2c3a);
const Color kFacePink = Hex(0xff8fab);
const Color kTongue = Hex(0xff7f9a);
const Color kMouthIn = Hex(0x9e3f55);
const Color kTearBlue = Hex(0x8fd3ff);
// At 128 pixels per unit this is 3.84 px. Strokes use multiples of it, so the nose outline at kW *
// 0.45 comes to about 1.7 px.
constexpr double kW = 0.03; // face line width

void Highlight(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r, r);
    Fill(cr, Hex(0xffffff));
}

// s scales the eye and its highlights together: the default 1.15 gives radii of about 0.078 by
// 0.090, while AngryEye passes 0.9.
void RoundEye(cairo_t* cr, double x, double y, double s = 1.15) {
    Ellipse(cr, x, y, 0.068 * s, 0.078 * s);
    Fill(cr, kFaceInk);
    Highlight(cr, x + 0.022 * s, y - 0.028 * s, 0.024 * s);
    Highlight(cr, x - 0.022 * s, y + 0.03 * s, 0.011 * s);
}

void SparkleEye(cairo_t* cr, double x, double y) {
    Ellipse(cr, x, y, 0.082, 0.094);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 0.09, 0, y + 0.09);
    cairo_pattern_add_color_stop_rgb(p, 0, kFaceInk.r, kFaceInk.g, kFaceInk.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.32, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.45, 0.78);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the gradient, so this drops ours; without it, a
    // pattern would leak with each eye drawn.
    cairo_pattern_destroy(p);
    Highlight(cr, x + 0.026, y - 0.034, 0.03);
    Highlight(cr, x - 0.03, y + 0.035, 0.014);
    Sparkle(cr, x - 0.02, y - 0.045, 0.022);
    Fill(cr, Hex(0xffffff));
}

void HappyArc(cairo_t* cr, double x, double y) { // ^
    // cairo_arc joins its start to any current point with a straight line, so the path is cleared
    // first.
    cairo_new_path(cr);
    // With y pointing down, angles between pi and 2 pi lie above the centre, so this traces the
    // top of a circle; the centre sits 0.03 lower to keep the arch near the eye point.
    cairo_arc(cr, x, y + 0.03, 0.062, M_PI * 1.12, M_PI * 1.88);
    Stroke(cr, kFaceInk, kW * 1.2);
}

void ClosedArc(cairo_t* cr, double x, double y, bool lashes) { // ∪ with lashes
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 0.03, 0.062, M_PI * 0.12, M_PI * 0.88);
    Stroke(cr, kFaceInk, kW * 1.2);
    if (lashes) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, x + side * 0.062, y - 0.005);
            cairo_line_to(cr, x + side * 0.085, y - 0.02);
            Stroke(cr, kFaceInk, kW * 0.8);
        }
    }
}

void SleepyEye(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 0.065, y + 0.005);
    cairo_curve_to(cr, x - 0.03, y + 0.03, x + 0.03, y + 0.03, x + 0.065, y + 0.005);
    Stroke(cr, kFaceInk, kW * 1.2);
    for (double dx : {-0.03, 0.0, 0.03}) {
        cairo_move_to(cr, x + dx, y + 0.025);
        cairo_line_to(cr, x + dx * 1.3, y + 0.05);
        Stroke(cr, kFaceInk, kW * 0.6);
    }
}

void HalfEye(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.07, y - 0.005);
    cairo_curve_to(cr, x - 0.07, y + 0.1, x + 0.07, y + 0.1, x + 0.07, y - 0.005);
    cairo_close_path(cr);
    Fill(cr, kFaceInk);
    Highlight(cr, x + 0.025, y + 0.025, 0.016);
    cairo_move_to(cr, x - 0.085, y - 0.01);
    cairo_line_to(cr, x + 0.085, y - 0.01);
    Stroke(cr, kFaceInk, kW);
}

void StarEye(cairo_t* cr, double x, double y) {
    Star(cr, x, y, 0.09, 0.042, 5, 0);
    FillStroke(cr, Hex(0xffe066), kFaceInk, kW * 0.8);
    Highlight(cr, x + 0.012, y - 0.02, 0.014);
}

void HeartEye(cairo_t* cr, double x, double y) {
    Heart(cr, x, y + 0.005, 0.17);
    FillStroke(cr, Hex(0xff6f96), Hex(0xb8345e), kW * 0.7);
    Highlight(cr, x - 0.03, y - 0.02, 0.016);
}

void SurprisedEye(cairo_t* cr, double x, double y, double pupil = 0.032) {
    Ellipse(cr, x, y, 0.078, 0.085);
    FillStroke(cr, Hex(0xffffff), kFaceInk, kW);
    Ellipse(cr, x, y + 0.005, pupil, pupil * 1.1);
    Fill(cr, kFaceInk);
    Highlight(cr, x + pupil * 0.4, y - pupil * 0.4, pupil * 0.35);
}

void DotEye(cairo_t* cr, double x, double y) {
    Ellipse(cr, x, y, 0.036, 0.042);
    Fill(cr, kFaceInk);
    Highlight(cr, x + 0.012, y - 0.014, 0.011);
}

void AngryEye(cairo_t* cr, double x, double y, int side) {
    RoundEye(cr, x, y + 0.01, 0.9);
    cairo_move_to(cr, x - side * 0.085, y - 0.1);
    cairo_line_to(cr, x + side * 0.06, y - 0.055);
    Stroke(cr, kFaceInk, kW * 1.3);
}

void CryEye(cairo_t* cr, double x, double y) {
    Ellipse(cr, x, y, 0.07, 0.075);
    Fill(cr, kFaceInk);
    // A translucent blue pool over the lower part of the dark eye; the highlights come after it so
    // that they aren't tinted.
    Ellipse(cr, x, y + 0.02, 0.058, 0.05);
    Fill(cr, kTearBlue, 0.75f);
    Highlight(cr, x + 0.022, y - 0.03, 0.022);
    Highlight(cr, x - 0.02, y + 0.02, 0.012);
}

void DizzyEye(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    // Two full turns in 60 straight steps of 12 degrees, while the radius grows from 0.008 to
    // 0.073. Halfway, at i = 30, one turn is done and the radius is 0.0405.
    for (int i = 0; i <= 60; ++i) {
        double t = i / 60.0, a = t * 4 * M_PI, r = 0.008 + 0.065 * t;
        double px = x + r * std::cos(a), py = y + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    Stroke(cr, kFaceInk, kW * 0.85);
}

void XEye(cairo_t* cr, double x, double y, int side) { // > <
    // Flips the chevron so both tips point towards the middle of the face: for the left eye d is 1
    // and the tip lies at x + 0.05, for the right eye it lies at x - 0.05.
    double d = side < 0 ? 1 : -1;
    cairo_move_to(cr, x - d * 0.055, y - 0.05);
    cairo_line_to(cr, x + d * 0.05, y);
    cairo_line_to(cr, x - d * 0.055, y + 0.05);
    Stroke(cr, kFaceInk, kW * 1.25);
}

void SideGlance(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.075, y - 0.01);
    cairo_curve_to(cr, x - 0.075, y + 0.09, x + 0.075, y + 0.09, x + 0.075, y - 0.01);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xffffff), kFaceInk, kW * 0.8);
    // The offset has the same sign for both eyes, unlike parts that use side, so the two pupils
    // look the same way.
    Ellipse(cr, x + 0.035, y + 0.03, 0.035, 0.04);
    Fill(cr, kFaceInk);
    cairo_move_to(cr, x - 0.09, y - 0.012);
    cairo_line_to(cr, x + 0.09, y - 0.012);
    Stroke(cr, kFaceInk, kW * 1.1);
}

// The first matching branch wins. Anything unlisted, including an empty name and the "round" that
// DrawMood passes, ends in RoundEye.
void Eyes(cairo_t* cr, const std::string& kind) {
    for (int side : {-1, 1}) {
        // side -1 is the eye on the left of the picture, at x = 0.465, and +1 the one on the
        // right, at 0.935.
        double x = kFaceX + side * kEyeDX, y = kEyeY;
        if (kind == "happy" || kind == "happyarcs" || kind == "arcs")
            HappyArc(cr, x, y);
        else if (kind == "closed" || kind == "content" || kind == "closedsmile")
            ClosedArc(cr, x, y, true);
        else if (kind == "sideglance" || kind == "side" || kind == "glance")
            SideGlance(cr, x, y);
        else if (kind == "sleepy" || kind == "sleep")
            SleepyEye(cr, x, y);
        else if (kind == "halfclosed" || kind == "half" || kind == "bored" || kind == "smug")
            HalfEye(cr, x, y);
        else if (kind == "wink") {
            if (side < 0)
                RoundEye(cr, x, y);
            else
                HappyArc(cr, x, y);
        } else if (kind == "star" || kind == "stars")
            StarEye(cr, x, y);
        else if (kind == "heart" || kind == "hearts")
            HeartEye(cr, x, y);
        else if (kind == "sparkle" || kind == "sparkly" || kind == "shiny" || kind == "bigsparkle")
            SparkleEye(cr, x, y);
        else if (kind == "surprised" || kind == "wide" || kind == "shocked")
            SurprisedEye(cr, x, y);
        else if (kind == "dot" || kind == "dots" || kind == "small")
            DotEye(cr, x, y);
        else if (kind == "angry" || kind == "determined" || kind == "grumpy")
            AngryEye(cr, x, y, side);
        else if (kind == "cry" || kind == "teary" || kind == "crying" || kind == "tears")
            CryEye(cr, x, y);
        else if (kind == "dizzy" || kind == "spiral")
            DizzyEye(cr, x, y);
        else if (kind == "xx" || kind == "x" || kind == "squint" || kind == "><")
            XEye(cr, x, y, side);
        else
            RoundEye(cr, x, y);
    }
}

void Nose(cairo_t* cr) {
    double x = kFaceX, y = kNoseY;
    cairo_move_to(cr, x - 0.035, y - 0.018);
    cairo_curve_to(cr, x - 0.035, y - 0.03, x + 0.035, y - 0.03, x + 0.035, y - 0.018);
    cairo_curve_to(cr, x + 0.03, y, x + 0.01, y + 0.018, x, y + 0.018);
    cairo_curve_to(cr, x - 0.01, y + 0.018, x - 0.03, y, x - 0.035, y - 0.018);
    cairo_close_path(cr);
    FillStroke(cr, kFacePink, Hex(0xc8607c), kW * 0.45);
}

// w is a scale, not the width: the mouth spans 4w, so 0.032 draws it 0.128 wide. Two curves meet
// in a cusp slightly above y on the centre line, and their outer ends turn up a little higher.
void Omega(cairo_t* cr, double y, double w) {
    double x = kFaceX;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 2, y - w * 0.4);
    cairo_curve_to(cr, x - w * 1.9, y + w * 1.1, x - w * 0.1, y + w * 1.1, x, y - w * 0.2);
    cairo_curve_to(cr, x + w * 0.1, y + w * 1.1, x + w * 1.9, y + w * 1.1, x + w * 2, y - w * 0.4);
    Stroke(cr, kFaceInk, kW);
}

// Bridges the gap from the nose to the mouth line, y = 0.63 to 0.65. Moving kNoseY or kMouthY
// changes its length.
void Philtrum(cairo_t* cr) {
    cairo_move_to(cr, kFaceX, kNoseY + 0.015);
    cairo_line_to(cr, kFaceX, kMouthY - 0.005);
    Stroke(cr, kFaceInk, kW * 0.8);
}

void OpenMouthPath(cairo_t* cr, double y, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, kFaceX - w, y);
    // The control points lie at 1.35h because a curve with both inner points at that depth reaches
    // three quarters of it, so the mouth is about 1.01h deep.
    cairo_curve_to(cr, kFaceX - w, y + h * 1.35, kFaceX + w, y + h * 1.35, kFaceX + w, y);
    cairo_close_path(cr);
}

// cairo_clip uses up the path, as a plain fill or stroke does, so the outline is built again for
// each pass. The order matters: the tongue is clipped to the mouth, and the outline is stroked
// after the restore so that its outer half isn't cut away and it covers the tongue's edge.
void OpenMouth(cairo_t* cr, double y, double w, double h) {
    OpenMouthPath(cr, y, w, h);
    Fill(cr, kMouthIn);
    cairo_save(cr);
    OpenMouthPath(cr, y, w, h);
    cairo_clip(cr);
    // The tongue ellipse spans 0.55h to 1.55h below the mouth line; its lower part lies outside
    // the mouth and disappears in the clip.
    Ellipse(cr, kFaceX, y + h * 1.05, w * 0.75, h * 0.5);
    Fill(cr, kTongue);
    cairo_restore(cr);
    OpenMouthPath(cr, y, w, h);
    Stroke(cr, kFaceInk, kW);
}

// Each mouth is drawn at the face's mouth point (kFaceX, kMouthY).
void OpenMouthKind(cairo_t* cr) {
    Philtrum(cr);
    OpenMouth(cr, kMouthY, 0.06, 0.055);
}

void TongueMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.03, y + 0.01);
    cairo_curve_to(cr, x - 0.035, y + 0.09, x + 0.035, y + 0.09, x + 0.03, y + 0.01);
    cairo_close_path(cr);
    FillStroke(cr, kTongue, Hex(0xc84f6c), kW * 0.7);
    cairo_move_to(cr, x, y + 0.02);
    cairo_line_to(cr, x, y + 0.05);
    Stroke(cr, Hex(0xd9607c), kW * 0.5);
    Omega(cr, y, 0.032);
}

void TinyMouth(cairo_t* cr) {
    Ellipse(cr, kFaceX, kMouthY + 0.012, 0.018, 0.014);
    Fill(cr, kFaceInk);
}

void GrinPath(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.11, y - 0.01);
    cairo_curve_to(cr, x - 0.1, y + 0.13, x + 0.1, y + 0.13, x + 0.11, y - 0.01);
    cairo_close_path(cr);
}

void GrinMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    GrinPath(cr);
    Fill(cr, kMouthIn);
    cairo_save(cr);
    GrinPath(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x - 0.12, y - 0.02, 0.24, 0.035);
    Fill(cr, Hex(0xffffff));
    Ellipse(cr, x, y + 0.1, 0.06, 0.035);
    Fill(cr, kTongue);
    cairo_restore(cr);
    GrinPath(cr);
    Stroke(cr, kFaceInk, kW);
}

void SmirkMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.05, y + 0.02);
    cairo_curve_to(cr, x - 0.01, y + 0.045, x + 0.05, y + 0.03, x + 0.075, y - 0.015);
    Stroke(cr, kFaceInk, kW);
    cairo_move_to(cr, x + 0.06, y - 0.025);
    cairo_line_to(cr, x + 0.085, y - 0.005);
    Stroke(cr, kFaceInk, kW * 0.7);
}

void TeethPath(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, kFaceX - 0.075, kMouthY, 0.15, 0.06, 0.025);
}

void TeethMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    TeethPath(cr);
    Fill(cr, Hex(0xffffff));
    // One horizontal and three vertical lines go into a single path and are stroked together,
    // dividing the mouth into eight teeth. The frame is drawn again afterwards to cover the ends
    // of the lines.
    cairo_move_to(cr, x - 0.075, y + 0.03);
    cairo_line_to(cr, x + 0.075, y + 0.03);
    for (double dx : {-0.037, 0.0, 0.037}) {
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x + dx, y + 0.06);
    }
    Stroke(cr, Hex(0xc9b8c4), kW * 0.4);
    TeethPath(cr);
    Stroke(cr, kFaceInk, kW * 0.9);
}

void CatMouth(cairo_t* cr) {
    Philtrum(cr);
    Omega(cr, kMouthY, 0.026);
}

void SmileMouth(cairo_t* cr) {
    cairo_new_path(cr);
    // The lower part of a circle centred 0.04 above the mouth point, so the smile's lowest point
    // is at kMouthY + 0.03.
    cairo_arc(cr, kFaceX, kMouthY - 0.04, 0.07, M_PI * 0.2, M_PI * 0.8);
    Stroke(cr, kFaceInk, kW);
}

void FrownMouth(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, kFaceX, kMouthY + 0.06, 0.05, M_PI * 1.2, M_PI * 1.8);
    Stroke(cr, kFaceInk, kW);
}

void OhMouth(cairo_t* cr) {
    Ellipse(cr, kFaceX, kMouthY + 0.025, 0.032, 0.038);
    FillStroke(cr, kMouthIn, kFaceInk, kW * 0.8);
}

void KissMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    cairo_new_path(cr);
    cairo_arc(cr, x + 0.005, y + 0.005, 0.022, -M_PI * 0.6, M_PI * 0.5);
    // Without a new subpath, the second arc would be joined to the first by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + 0.005, y + 0.045, 0.022, -M_PI * 0.5, M_PI * 0.6);
    Stroke(cr, kFaceInk, kW);
}

void FangMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    Omega(cr, y, 0.032);
    cairo_move_to(cr, x + 0.025, y + 0.02);
    cairo_line_to(cr, x + 0.035, y + 0.055);
    cairo_line_to(cr, x + 0.048, y + 0.017);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xffffff), kFaceInk, kW * 0.6);
}

void WavyMouth(cairo_t* cr) {
    const double x = kFaceX, y = kMouthY;
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0, px = x - 0.08 + 0.16 * t, py = y + 0.02 + 0.014 * std::sin(t * 4 * M_PI);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    Stroke(cr, kFaceInk, kW);
}

void FlatMouth(cairo_t* cr) {
    cairo_move_to(cr, kFaceX - 0.04, kMouthY + 0.02);
    cairo_line_to(cr, kFaceX + 0.04, kMouthY + 0.02);
    Stroke(cr, kFaceInk, kW);
}

void ChewMouth(cairo_t* cr) {
    Omega(cr, kMouthY + 0.005, 0.024);
}

void WMouth(cairo_t* cr) {
    Omega(cr, kMouthY, 0.032);
}

// The names a face may give each mouth (unused slots stay null).
struct MouthKind {
    // Five slots are just enough for the longest row, ":3" and its aliases. A sixth name needs a
    // larger array, and the loop in Mouth follows the size by itself.
    const char* names[5];
    void (*draw)(cairo_t*);
};
// No name occurs in two rows, so the order of rows has no effect; a duplicate would go to the
// earlier row.
const MouthKind kMouths[] = {
    {{"open", "talking", "happy", "d"}, OpenMouthKind},
    {{"tongue", "blep", "tongueout"}, TongueMouth},
    {{"tiny", "small", "dot"}, TinyMouth},
    {{"grin", "bigsmile", "laugh"}, GrinMouth},
    {{"smirk"}, SmirkMouth},
    {{"teeth", "toothy"}, TeethMouth},
    {{":3", "3", "colon3", "catmouth", "cat3"}, CatMouth},
    {{"smile"}, SmileMouth},
    {{"frown", "sad", "pout"}, FrownMouth},
    {{"o", "oh", "surprised"}, OhMouth},
    {{"kiss", "smooch"}, KissMouth},
    {{"fang", "fangs", "vampire"}, FangMouth},
    {{"wavy", "nervous", "squiggle"}, WavyMouth},
    {{"flat", "line", "neutral"}, FlatMouth},
    {{"chew", "chewing"}, ChewMouth},
};

void Mouth(cairo_t* cr, const std::string& kind) {
    // The null test has to come before the comparison, because comparing a std::string with a null
    // pointer is undefined. Returning from inside leaves both loops at the first match.
    for (const MouthKind& m : kMouths)
        for (const char* name : m.names)
            if (name && kind == name) return m.draw(cr);
    WMouth(cr); // "w" and anything unknown
}

void Blush(cairo_t* cr, const std::string& kind) {
    // An empty name means no blush; any other name that isn't listed, such as the "pink" DrawMood
    // passes, gets the soft round cheeks.
    if (kind.empty()) return;
    for (int side : {-1, 1}) {
        double x = kFaceX + side * kCheekDX, y = kCheekY;
        if (kind == "lines" || kind == "anime" || kind == "stripes") {
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, x + i * 0.035 - 0.012, y + 0.02);
                cairo_line_to(cr, x + i * 0.035 + 0.012, y - 0.02);
                Stroke(cr, Hex(0xf2708f), kW * 0.7);
            }
        } else if (kind == "hearts" || kind == "heart") {
            Heart(cr, x, y, 0.075);
            Fill(cr, Hex(0xff7fa3), 0.85f);
        } else {
            Ellipse(cr, x, y, 0.075, 0.045);
            FillRadial(cr, x, y, 0.075, Hex(0xff8fab, 0.7f), Hex(0xff8fab, 0.0f));
            Ellipse(cr, x, y, 0.06, 0.035);
            Fill(cr, Hex(0xff9bb5), 0.45f);
        }
    }
}

void Whiskers(cairo_t* cr, double length) {
    Set(cr, kFaceInk, 0.45f);
    cairo_set_line_width(cr, kW * 0.55);
    for (int side : {-1, 1})
        for (int i = 0; i < 2; ++i) {
            double x0 = kFaceX + side * 0.46, y0 = kMouthY - 0.015 + i * 0.04;
            cairo_move_to(cr, x0, y0);
            // The upper whisker rises by 0.02 towards its tip and the lower one falls by 0.015,
            // whatever the length, so longer whiskers spread at a flatter angle.
            cairo_line_to(cr, x0 + side * length, y0 - 0.02 + i * 0.035);
            cairo_stroke(cr);
        }
}

// s sets the size: the point is s above y and the round end 0.7s below it, so s = 0.05 gives a
// drop 0.085 tall.
void Drop(cairo_t* cr, double x, double y, double s, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.8, y - s * 0.1, x + s * 0.7, y + s * 0.7, x, y + s * 0.7);
    cairo_curve_to(cr, x - s * 0.7, y + s * 0.7, x - s * 0.8, y - s * 0.1, x, y - s);
    cairo_close_path(cr);
    FillStroke(cr, c, Darken(c, 0.35f), kW * 0.5);
    Highlight(cr, x - s * 0.2, y + s * 0.1, s * 0.15);
}

void ZLetter(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x, y + s);
    cairo_line_to(cr, x + s, y + s);
    Stroke(cr, Hex(0x7a8fd9), kW * 0.9);
}

void Extra(cairo_t* cr, const std::string& kind) {
    if (kind.empty()) return;
    if (kind == "zzz" || kind == "sleep" || kind == "z") {
        ZLetter(cr, 1.12, 0.26, 0.07);
        ZLetter(cr, 1.23, 0.13, 0.055);
        ZLetter(cr, 1.31, 0.03, 0.04);
    } else if (kind == "tear" || kind == "tears") {
        Drop(cr, kFaceX - kEyeDX - 0.02, kEyeY + 0.13, 0.04, kTearBlue);
    } else if (kind == "sweat" || kind == "sweatdrop") {
        Drop(cr, kFaceX + kEyeDX + 0.16, kEyeY - 0.12, 0.05, kTearBlue);
    } else if (kind == "heart" || kind == "love") {
        Heart(cr, 1.2, 0.24, 0.13);
        FillStroke(cr, Hex(0xff7fa8), Hex(0xb8466e), kW * 0.6);
        Heart(cr, 1.31, 0.12, 0.07);
        FillStroke(cr, Hex(0xffb3cf), Hex(0xb8466e), kW * 0.5);
    } else if (kind == "sparkles" || kind == "sparkle" || kind == "shine") {
        Sparkle(cr, kFaceX - 0.4, 0.36, 0.05);
        FillStroke(cr, Hex(0xfff6b0), Hex(0xf0b94a), kW * 0.5);
        Sparkle(cr, kFaceX + 0.42, 0.33, 0.04);
        FillStroke(cr, Hex(0xfff6b0), Hex(0xf0b94a), kW * 0.5);
    } else if (kind == "freckles") {
        Set(cr, Hex(0xb07a5a), 0.8f);
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                // The middle freckle of each three sits 0.025 lower, as i % 2 is 1 only for i = 1.
                Ellipse(cr, kFaceX + side * (0.3 + i * 0.035), kCheekY - 0.02 + (i % 2) * 0.025, 0.011,
                        0.011);
                cairo_fill(cr);
            }
    } else if (kind == "anger" || kind == "angry" || kind == "vein") {
        double x = 1.1, y = 0.3;
        for (int q = 0; q < 4; ++q) {
            // Places the four arcs on the diagonals: q = 0 gives 45 degrees, q = 1 gives 135. Each
            // arc covers the side of its small circle facing the shared centre, so the four curve
            // towards one another.
            double a = q * M_PI / 2 + M_PI / 4;
            double cx = x + std::cos(a) * 0.035, cy = y + std::sin(a) * 0.035;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 0.03, a + M_PI * 0.6, a + M_PI * 1.4);
            Stroke(cr, Hex(0xe8505f), kW);
        }
    } else if (kind == "note" || kind == "music" || kind == "singing") {
        Set(cr, Hex(0x8f73c9));
        Ellipse(cr, 1.14, 0.34, 0.035, 0.026);
        cairo_fill(cr);
        cairo_move_to(cr, 1.17, 0.34);
        cairo_line_to(cr, 1.17, 0.2);
        cairo_line_to(cr, 1.24, 0.23);
        Stroke(cr, Hex(0x8f73c9), kW * 0.8);
    } else if (kind == "bubble" || kind == "snotbubble") {
        Ellipse(cr, kFaceX + 0.09, kNoseY + 0.02, 0.06, 0.06);
        Set(cr, Hex(0xcdefff), 0.7f);
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0x7ab8d9), kW * 0.5);
        Highlight(cr, kFaceX + 0.07, kNoseY, 0.012);
    } else if (kind == "flower") {
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            Ellipse(cr, 0.3 + std::cos(a) * 0.035, 0.33 + std::sin(a) * 0.035, 0.03, 0.03);
            FillStroke(cr, Hex(0xffffff), Hex(0xd9a0b8), kW * 0.4);
        }
        Ellipse(cr, 0.3, 0.33, 0.022, 0.022);
        Fill(cr, Hex(0xffd75e));
    } else if (kind == "noseheart" || kind == "heartnose") {
        // Takes the place of the nose: DrawFaceInBox leaves Nose out for exactly these two names,
        // so a further spelling has to be added in both places.
        Heart(cr, kFaceX, kNoseY - 0.002, 0.085);
        FillStroke(cr, Hex(0xff6f96), Hex(0xc8487a), kW * 0.45);
    } else if (kind == "whiskers" || kind == "whiskerslong" || kind == "longwhiskers") {
        // Drawn on top of the short whiskers that DrawFaceInBox has already added, starting from
        // the same points.
        Whiskers(cr, 0.2);
    } else if (kind == "bandaid" || kind == "plaster") {
        cairo_save(cr);
        // Moving the origin first makes the plaster turn around its own centre, at about (1.03,
        // 0.59); with y pointing down, the negative angle lifts its right end. The restore keeps
        // the turn from affecting later drawing.
        cairo_translate(cr, kFaceX + kCheekDX - 0.04, kCheekY - 0.08);
        cairo_rotate(cr, -0.5);
        RoundedRect(cr, -0.06, -0.02, 0.12, 0.04, 0.02);
        FillStroke(cr, Hex(0xf7d0b0), Hex(0xb08a70), kW * 0.5);
        cairo_restore(cr);
    }
}

void Begin(ArtCanvas& canvas) {
    EnterBox(canvas.cr());
}

} // namespace

mew::AtlasImage FaceArt::DrawFace(const FaceDesc& face, std::string name) {
    ArtCanvas canvas(kCanvasWidth, kCanvasHeight);
    Begin(canvas);
    DrawFaceInBox(canvas.cr(), face);
    return canvas.ToImage(std::move(name), kPivot, kPixelsPerUnit);
}

// Expects cr to be in box units already, as Begin arranges for DrawFace. Extra comes last because
// some extras, such as the bubble, lie over the nose.
void FaceArt::DrawFaceInBox(cairo_t* cr, const FaceDesc& face) {
    Blush(cr, face.blush);
    Whiskers(cr, 0.12);
    Eyes(cr, face.eyes);
    if (face.extra != "noseheart" && face.extra != "heartnose") Nose(cr);
    Mouth(cr, face.mouth);
    Extra(cr, face.extra);
}

mew::AtlasImage FaceArt::DrawMood(Mood mood, std::string name) {
    ArtCanvas canvas(kCanvasWidth, kCanvasHeight);
    Begin(canvas);
    cairo_t* cr = canvas.cr();
    // There is no default branch, so a mood without a case would return the canvas with nothing
    // drawn on it.
    switch (mood) {
    case Mood::EyesClosed:
        Blush(cr, "pink");
        Whiskers(cr, 0.12);
        for (int side : {-1, 1})
            XEye(cr, kFaceX + side * kEyeDX, kEyeY, side);
        Nose(cr);
        Mouth(cr, "w");
        break;
    case Mood::Frightened:
        // Blue worry lines on the forehead, wide eyes with tiny pupils, a shaky mouth and sweat.
        for (double dx : {-0.08, 0.0, 0.08}) {
            cairo_move_to(cr, kFaceX + dx, 0.3);
            cairo_line_to(cr, kFaceX + dx, 0.4);
            Stroke(cr, Hex(0x8fa8e8), kW * 0.9);
        }
        Whiskers(cr, 0.12);
        for (int side : {-1, 1})
            SurprisedEye(cr, kFaceX + side * kEyeDX, kEyeY, 0.02);
        Nose(cr);
        Mouth(cr, "wavy");
        Drop(cr, kFaceX + kEyeDX + 0.17, kEyeY - 0.1, 0.05, kTearBlue);
        Drop(cr, kFaceX - kEyeDX - 0.18, kEyeY - 0.06, 0.038, kTearBlue);
        break;
    case Mood::Talking:
        Blush(cr, "pink");
        Whiskers(cr, 0.12);
        Eyes(cr, "round");
        Nose(cr);
        Mouth(cr, "open");
        break;
    // The two chewing moods share all but the mouth, so switching between their images moves only
    // the mouth.
    case Mood::ChewingClosed:
    case Mood::ChewingBite:
        Blush(cr, "pink");
        Whiskers(cr, 0.12);
        Eyes(cr, "happy");
        Nose(cr);
        if (mood == Mood::ChewingBite) {
            // Calls OpenMouth directly for a larger bite than the "open" mouth: 0.075 by 0.07
            // instead of 0.06 by 0.055, and without the line under the nose.
            OpenMouth(cr, kMouthY, 0.075, 0.07);
        } else {
            // Puffed cheeks while chewing.
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_arc(cr, kFaceX + side * 0.08, kMouthY + 0.01, 0.05, M_PI * 0.1, M_PI * 0.9);
                Stroke(cr, kFaceInk, kW * 0.6);
            }
            Mouth(cr, "chew");
        }
        break;
    }
    return canvas.ToImage(std::move(name), kPivot, kPixelsPerUnit);
}
