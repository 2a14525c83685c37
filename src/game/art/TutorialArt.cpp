/*
 * Paints five sprites with cairo: two envelopes, a letter sheet, a pointing paw-glove and a ring.
 * Jobs pairs each sprite name with the function that paints it, so nothing is drawn until a job is
 * run. A painter makes its own canvas, lays shapes down from back to front and returns the result
 * of ToImage. Both envelopes get their lower part from Body at the same 300 by 190 size. A
 * sprite's name stands in the job list and again in its painter, so the two change together.
 */
#include "game/art/TutorialArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"

#include <cmath>

using namespace paint;

namespace {
const Color kPaper = Hex(0xfff3df);
const Color kPaperShade = Hex(0xf3dcbc);
const Color kEdge = Hex(0xd9b48f);
const Color kSeal = Hex(0xe5587a);

// The envelope's body, a rounded rectangle with the two lower folds.
void Body(cairo_t* cr, double x, double y, double w, double h) {
    // The shadow is the same shape 8 px lower, so the caller must leave more than 8 px free below
    // y + h.
    RoundedRect(cr, x, y + 8, w, h, 18);
    Fill(cr, kPlum, 0.18f);
    RoundedRect(cr, x, y, w, h, 18);
    FillStroke(cr, kPaper, kEdge, 5);
    cairo_move_to(cr, x + 10, y + h - 8);
    cairo_line_to(cr, x + w * 0.5, y + h * 0.48);
    cairo_line_to(cr, x + w - 10, y + h - 8);
    Stroke(cr, kEdge, 4);
}

mew::AtlasImage EnvelopeClosed() {
    const int w = 320, h = 220;
    ArtCanvas cv(w, h);
    cairo_t* cr = cv.cr();
    Body(cr, 10, 10, w - 20, h - 30);
    // The closed flap down to the middle, sealed with a heart.
    cairo_move_to(cr, 16, 18);
    // The tip at y 127.6 hangs below the peak of the folds in Body (10 + 190 * 0.48 = 101.2), so
    // the flap hides where they meet.
    cairo_line_to(cr, w * 0.5, h * 0.58);
    cairo_line_to(cr, w - 16, 18);
    cairo_close_path(cr);
    FillStroke(cr, kPaperShade, kEdge, 5);
    Ellipse(cr, w * 0.5, h * 0.56, 30, 30);
    FillStroke(cr, kSeal, Hex(0xb93a5c), 4);
    Heart(cr, w * 0.5, h * 0.56, 30);
    Fill(cr, Hex(0xffd1dc));
    return cv.ToImage("tutorial/envelope_closed");
}

mew::AtlasImage EnvelopeOpen() {
    const int w = 320, h = 340;
    ArtCanvas cv(w, h);
    cairo_t* cr = cv.cr();
    const double top = 130;
    // The flap folded up behind, then the letter peeking out, then the body in front.
    cairo_move_to(cr, 16, top + 8);
    cairo_line_to(cr, w * 0.5, 20);
    cairo_line_to(cr, w - 16, top + 8);
    cairo_close_path(cr);
    FillStroke(cr, kPaperShade, kEdge, 5);
    RoundedRect(cr, 44, top - 70, w - 88, 160, 10);
    FillStroke(cr, Hex(0xfffdf7), Hex(0xead7c0), 3);
    Set(cr, Hex(0xe6d2bd));
    cairo_set_line_width(cr, 3);
    // The rules fall at y 94, 118 and 142; the body painted later starts at 130 and covers the
    // third.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 70, top - 36 + i * 24);
        cairo_line_to(cr, w - 70, top - 36 + i * 24);
        cairo_stroke(cr);
    }
    Body(cr, 10, top, w - 20, h - top - 20);
    Heart(cr, w * 0.5, top + 110, 34);
    Fill(cr, kSeal);
    return cv.ToImage("tutorial/envelope_open");
}

mew::AtlasImage LetterPaper() {
    // Nine-sliced: the corners keep their hearts, the middle stays plain for the text.
    const int s = 160;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 6, 6, s - 12, s - 12, 22);
    FillStroke(cr, Hex(0xfffaf0), kEdge, 4);
    RoundedRect(cr, 16, 16, s - 32, s - 32, 14);
    Stroke(cr, Hex(0xf1dcc2), 2);
    Heart(cr, s - 30, 30, 16);
    Fill(cr, Hex(0xff9fc3));
    Heart(cr, 30, s - 30, 12);
    Fill(cr, Hex(0xffc2d6));
    mew::AtlasImage img = cv.ToImage("tutorial/letter_paper");
    // Borders of 50 leave a 60 px band to stretch; both hearts are centred 30 px from their edges,
    // inside a fixed corner.
    img.borderL = img.borderB = img.borderR = img.borderT = 50;
    return img;
}

mew::AtlasImage Hand() {
    // A soft paw-glove pointing up with one finger.
    const int s = 160;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    auto shape = [&](double dy) {
        RoundedRect(cr, 62, 10 + dy, 36, 80, 18); // the finger
        RoundedRect(cr, 34, 62 + dy, 92, 78, 34); // the palm
    };
    shape(6);
    Fill(cr, kPlum, 0.22f);
    shape(0);
    FillStroke(cr, Hex(0xffffff), kPlum, 6);
    // Finger and palm overlap, so the stroke also draws a line across their join; a second white
    // fill covers it and the inner half of the outline.
    shape(0);
    Fill(cr, Hex(0xffffff));
    Set(cr, Hex(0xffb3c8));
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, 56 + i * 24, 120, 8, 7);
        cairo_fill(cr);
    }
    Ellipse(cr, 80, 26, 9, 8);
    cairo_fill(cr);
    return cv.ToImage("tutorial/hand", {0.5f, 1.0f});
}

mew::AtlasImage Ring() {
    const int s = 192;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    // Radius 84 plus half the 16 px stroke reaches 92 of the 96 available. The 9 px gold line on
    // top leaves 3.5 px of white showing on each side.
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.5 - 12, 0, 2 * M_PI);
    Stroke(cr, Hex(0xffffff), 16, 0.55f);
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.5 - 12, 0, 2 * M_PI);
    Stroke(cr, Hex(0xffc94d), 9);
    return cv.ToImage("tutorial/ring");
}
} // namespace

ArtJobs TutorialArt::Jobs() {
    return {{"tutorial/envelope_closed", EnvelopeClosed},
            {"tutorial/envelope_open", EnvelopeOpen},
            {"tutorial/letter_paper", LetterPaper},
            {"tutorial/hand", Hand},
            {"tutorial/ring", Ring}};
}
