/*
 * Paints the sprites of the interface with cairo and offers them as lists of named jobs. A drawing
 * function opens an ArtCanvas of its own, paints from back to front in pixels with y down, and
 * turns the canvas into an AtlasImage; stretchable sprites pass through Sliced for their borders.
 * Building a list draws nothing: the jobs hold closures that own copies of their names and
 * colours, and painting happens when a job is run. The rich-text icons form a separate list,
 * because there the position in the list carries meaning.
 */
#include "game/art/UiArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtPaint.h"
#include "game/art/IconArt.h"

#include <cmath>

using namespace paint;

namespace {

// The borders come in the order left, bottom, right, top, in canvas pixels. Opposite borders must
// add up to less than the canvas, or no band is left to stretch: Panel's 52 + 52 of 128 leaves 24.
mew::AtlasImage Sliced(ArtCanvas& c, const std::string& name, float l, float b, float r, float t) {
    mew::AtlasImage img = c.ToImage(name);
    img.borderL = l;
    img.borderB = b;
    img.borderR = r;
    img.borderT = t;
    return img;
}

// The body spans x 10 to 118 with a corner radius of 36, so its corners end at 46, inside the
// 52-pixel borders, and stretching leaves them round. A change to the padding or radius has to be
// checked against the borders.
mew::AtlasImage Panel(const std::string& name, Color fill, Color border, bool shadow) {
    const int s = 128, pad = 10;
    ArtCanvas c(s, s);
    cairo_t* cr = c.cr();
    if (shadow) {
        // Painted before the body and reaching y = 124 where the body's fill ends at 116, so just
        // the lower edge shows as a soft shadow.
        RoundedRect(cr, pad, pad + 6, s - 2 * pad, s - 2 * pad, 36);
        Fill(cr, Hex(0x6b4f7a), 0.18f);
    }
    RoundedRect(cr, pad, pad, s - 2 * pad, s - 2 * pad - 2, 36);
    FillStroke(cr, fill, border, 6);
    RoundedRect(cr, pad + 10, pad + 8, s - 2 * pad - 20, 18, 9);
    Fill(cr, Hex(0xffffff), 0.35f);
    return Sliced(c, name, 52, 52, 52, 52);
}

// Top and lip swap sizes when pressed but add up to 15 either way, so the face stays 104 - 15 - 4
// = 85 pixels tall and the dark base ends at y = 100 in both looks. The face itself moves from
// 3–88 to 12–97, which reads as a 9-pixel push without the button changing size.
mew::AtlasImage Button(const std::string& name, Color c, bool pressed) {
    const int w = 160, h = 104, lip = pressed ? 3 : 12, top = pressed ? 12 : 3;
    ArtCanvas cv(w, h);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 4, top + lip, w - 8, h - top - lip - 4, 40);
    Fill(cr, Darken(c, 0.3f));
    RoundedRect(cr, 4, top, w - 8, h - top - lip - 4, 40);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, h - lip);
    Color a = Lighten(c, 0.25f), b = c;
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    // Keeps the path alive so the Stroke below can outline the same shape. The context holds its
    // own reference to the pattern, so ours can be dropped straight after the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, Darken(c, 0.45f), 4);
    RoundedRect(cr, 22, top + 9, w - 44, 14, 7);
    Fill(cr, Hex(0xffffff), 0.45f);
    return Sliced(cv, name, 48, 44, 48, 40);
}

// Works like Button: top + lip is 13 in both looks, so with r = 55 the base stays centred at y =
// 68 while the face drops from 58 to 65. It gets no slice borders, since stretching a middle band
// would turn the circle into a pill.
mew::AtlasImage CircleButton(const std::string& name, Color c, bool pressed) {
    const int s = 128, lip = pressed ? 3 : 10, top = pressed ? 10 : 3;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    double r = (s - 8 - 10) / 2.0;
    Ellipse(cr, s / 2.0, top + lip + r, r, r);
    Fill(cr, Darken(c, 0.3f));
    Ellipse(cr, s / 2.0, top + r, r, r);
    FillRadial(cr, s / 2.0 - 14, top + r - 18, r * 1.4, Lighten(c, 0.35f), c);
    // The path is laid again for the outline instead of relying on it to outlive the fill.
    Ellipse(cr, s / 2.0, top + r, r, r);
    Stroke(cr, Darken(c, 0.45f), 4);
    Ellipse(cr, s / 2.0 - 12, top + 24, 22, 9);
    Fill(cr, Hex(0xffffff), 0.45f);
    return cv.ToImage(name);
}

// The outline runs up the left side, over the top and down the right, and is left open at the
// bottom: a fill closes the shape by itself, while the stroke draws no line there, so the tab can
// join what lies below it.
mew::AtlasImage Tab(const std::string& name, bool active) {
    const int w = 160, h = 88;
    ArtCanvas cv(w, h);
    cairo_t* cr = cv.cr();
    Color fill = active ? Hex(0xfff8ef) : Hex(0xe3d4f0), line = active ? Hex(0xe0b8c8) : Hex(0xb9a3cc);
    cairo_move_to(cr, 4, h);
    cairo_line_to(cr, 4, 34);
    cairo_arc(cr, 34, 34, 30, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - 34, 34, 30, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 4, h);
    FillStroke(cr, fill, line, 5);
    RoundedRect(cr, 24, 14, w - 48, 12, 6);
    Fill(cr, Hex(0xffffff), active ? 0.6f : 0.3f);
    return Sliced(cv, name, 40, 8, 40, 40);
}

// The frame and fill are drawn at the bar's own height with a thin flat band between the borders, so
// slicing stretches real track pixels and the ends stay half-circles.
mew::AtlasImage ProgressFrame(const std::string& name) {
    // The outer shape is 104 tall with radius 52 and the inner track 76 tall with radius 38, so
    // both have half-circle ends, and both ends finish at x = 55 (3 + 52 and 17 + 38). That is the
    // side border; top and bottom take 54 each of 110, leaving a band 2 pixels high.
    ArtCanvas cv(128, 110);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 3, 3, 122, 104, 52);
    FillStroke(cr, Hex(0xeadff2), kPlum, 5);
    RoundedRect(cr, 17, 17, 94, 76, 38);
    Fill(cr, Hex(0xd6c6e3));
    RoundedRect(cr, 17, 17, 94, 76, 38);
    Stroke(cr, Hex(0xc4b0d6), 2);
    return Sliced(cv, name, 55, 54, 55, 54);
}

// Same scheme as the frame: 72 tall with radius 36 gives half-circle ends, and 36 + 36 of 74
// leaves a 2-pixel band. The highlight's round ends (x 18–25 and 103–110) fall inside the side
// borders, so they keep their shape when the bar grows.
mew::AtlasImage ProgressFill(const std::string& name) {
    ArtCanvas cv(128, 74);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1, 1, 126, 72, 36);
    FillVertical(cr, 0, Hex(0xffb8d2), 74, Hex(0xff7fa8));
    RoundedRect(cr, 1, 1, 126, 72, 36);
    Stroke(cr, Hex(0xe8638f), 2);
    RoundedRect(cr, 18, 10, 92, 14, 7);
    Fill(cr, Hex(0xffffff), 0.55f);
    return Sliced(cv, name, 36, 36, 36, 36);
}

mew::AtlasImage Shine(const std::string& name) {
    const int s = 512;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    const int rays = 14;
    // The rays are gathered in a group so that one radial mask can fade them together.
    cairo_push_group(cr);
    for (int i = 0; i < rays; ++i) {
        // With 14 rays the step is about 25.7°, and a ray takes 0.85 of half a step, about 10.9°,
        // so the gaps are a little wider than the rays.
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays * 0.85;
        cairo_move_to(cr, s / 2.0, s / 2.0);
        cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0, a0, a1);
        cairo_close_path(cr);
    }
    Fill(cr, Hex(0xffffff));
    // cairo_mask reads just the alpha of this pattern, so its black has no effect on the colour:
    // the rays go from 0.9 opaque at the centre to nothing at the rim, and no hard edge shows as
    // the sprite turns.
    cairo_pattern_t* mask = cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s / 2.0);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0.9);
    cairo_pattern_add_color_stop_rgba(mask, 0.5, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    // A warm glow in the middle.
    cairo_arc(cr, s / 2.0, s / 2.0, s * 0.28, 0, 2 * M_PI);
    // Both stops share one colour and differ in alpha alone, so the glow thins out without
    // shifting in hue.
    FillRadial(cr, s / 2.0, s / 2.0, s * 0.28, Hex(0xfff6d0, 0.8f), Hex(0xfff6d0, 0));
    return cv.ToImage(name);
}

// Alpha reaches zero exactly at the canvas edge, so the square outline of the sprite can't be
// seen.
mew::AtlasImage Glow(const std::string& name, Color c) {
    const int s = 256;
    ArtCanvas cv(s, s);
    cairo_arc(cv.cr(), s / 2.0, s / 2.0, s / 2.0, 0, 2 * M_PI);
    FillRadial(cv.cr(), s / 2.0, s / 2.0, s / 2.0, c.WithAlpha(0.85f), c.WithAlpha(0));
    return cv.ToImage(name);
}

// The square covers the canvas edge to edge, with no half-transparent border pixels. The circle is
// held one pixel in (radius 31 at size 64) to leave room for its smoothed edge.
mew::AtlasImage Solid(const std::string& name, int s, bool circle) {
    ArtCanvas cv(s, s);
    if (circle)
        Ellipse(cv.cr(), s / 2.0, s / 2.0, s / 2.0 - 1, s / 2.0 - 1);
    else
        cairo_rectangle(cv.cr(), 0, 0, s, s);
    Set(cv.cr(), Hex(0xffffff));
    cairo_fill(cv.cr());
    return cv.ToImage(name);
}

// A tile for drifting backgrounds; drawn so that it wraps seamlessly.
template <typename F> mew::AtlasImage Tile(const std::string& name, int s, Color bg, F motif) {
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    Set(cr, bg);
    cairo_paint(cr);
    // The motif is painted nine times, shifted by whole tiles. A shape that starts at x = -10 on a
    // 256 tile is cut at the left edge, and the copy shifted by +1 tile paints its missing part
    // from x = 246.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            cairo_save(cr);
            cairo_translate(cr, dx * s, dy * s);
            // Called once per shift, so a motif has to paint the same thing each time; random
            // placement would break the match at the seams. It also sets its own colour, since the
            // restore drops it.
            motif(cr, s);
            cairo_restore(cr);
        }
    mew::AtlasImage img = cv.ToImage(name);
    // Repeating inside a shared atlas would run into the neighbouring sprites.
    img.ownTexture = true;
    return img;
}

// Paints with the current source colour, so callers set it first. The transforms apply in reverse
// order: the unit paw is centred on the origin, scaled, turned and then moved, which makes (x, y)
// its middle and the point it turns around.
void PawAt(cairo_t* cr, double x, double y, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    cairo_translate(cr, -0.5, -0.5);
    Ellipse(cr, 0.5, 0.62, 0.22, 0.18);
    for (int i = 0; i < 4; ++i) {
        // The toes sit at 216°, 252°, 288° and 324°. With y pointing down these lie above the pad,
        // evenly placed about straight up (270°).
        double a = M_PI * (1.2 + i * 0.2);
        Ellipse(cr, 0.5 + std::cos(a) * 0.3, 0.56 + std::sin(a) * 0.3, 0.085, 0.1);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The scale maps IconArt's unit square onto the whole canvas, so the same drawing serves 128 and
// 64 pixels.
mew::AtlasImage Icon(const std::string& name, const std::string& icon, int size) {
    ArtCanvas cv(size, size);
    cairo_scale(cv.cr(), size, size);
    IconArt::Draw(cv.cr(), icon);
    return cv.ToImage(name);
}

mew::AtlasImage SpeechBubble(const std::string& name) {
    ArtCanvas cv(160, 160);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 6, 6, 148, 120, 40);
    cairo_move_to(cr, 60, 124);
    cairo_line_to(cr, 80, 152);
    cairo_line_to(cr, 100, 124);
    FillStroke(cr, Hex(0xffffff), Hex(0xd9c2e0), 5);
    // The body's lower border runs across the top of the tail. This white patch, x 62–98, covers
    // that stretch so body and tail read as one shape, and stops short of the tail's sides at 60
    // and 100.
    RoundedRect(cr, 62, 118, 36, 10, 0);
    Fill(cr, Hex(0xffffff));
    return Sliced(cv, name, 50, 50, 50, 50);
}

mew::AtlasImage Letter(const std::string& name) {
    ArtCanvas cv(192, 192);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 6, 8, 180, 178, 18);
    Fill(cr, Hex(0x6b4f7a), 0.15f);
    RoundedRect(cr, 6, 4, 180, 176, 18);
    FillStroke(cr, Hex(0xfffaf0), Hex(0xe6cfae), 4);
    Set(cr, Hex(0xf0dcc4));
    cairo_set_line_width(cr, 2);
    // Gives five lines, at y = 60 to 156. The first lies just under the 56-pixel top border, which
    // holds the heart and keeps it from stretching in height.
    for (int y = 60; y < 170; y += 24) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 162, y);
        cairo_stroke(cr);
    }
    Heart(cr, 160, 30, 22);
    Fill(cr, Hex(0xff9fc3));
    return Sliced(cv, name, 40, 40, 40, 56);
}

mew::AtlasImage CardFrame(const std::string& name) {
    // The screenshot card: a photo frame with a wide bottom for the cat's name and description.
    ArtCanvas cv(256, 320);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 8, 12, 240, 300, 24);
    Fill(cr, Hex(0x6b4f7a), 0.2f);
    RoundedRect(cr, 8, 6, 240, 300, 24);
    FillStroke(cr, Hex(0xfff8ef), Hex(0xf0b8cc), 6);
    // The photo window ends at y = 196 and the frame at 306, which leaves 110 pixels for the text.
    RoundedRect(cr, 28, 26, 200, 170, 14);
    Fill(cr, Hex(0xf3ecf7));
    // The paw prints along the bottom are images of their own (ui/paw): drawn here they would stretch
    // with the frame's middle.
    return Sliced(cv, name, 40, 60, 40, 40);
}

// Locking changes the colours alone; both looks share one geometry and can be swapped in place.
mew::AtlasImage Slot(const std::string& name, bool locked) {
    ArtCanvas cv(160, 160);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 6, 10, 148, 144, 30);
    Fill(cr, Hex(0x6b4f7a), 0.15f);
    RoundedRect(cr, 6, 6, 148, 144, 30);
    FillStroke(cr, locked ? Hex(0xd9d0e3) : Hex(0xffffff), locked ? Hex(0xb0a0c0) : Hex(0xf0c8d8), 5);
    return Sliced(cv, name, 48, 48, 48, 48);
}

// Both looks use the same 40-pixel canvas and centre, so a row of dots doesn't shift when the
// active one changes.
mew::AtlasImage Dot(const std::string& name, bool active) {
    ArtCanvas cv(40, 40);
    const double r = active ? 16 : 14;
    Ellipse(cv.cr(), 20, 20, r, r);
    if (active)
        FillStroke(cv.cr(), Hex(0xff9fc3), kPlum, 3);
    else
        FillStroke(cv.cr(), Hex(0xe3d4f0), Hex(0xb9a3cc), 3);
    return cv.ToImage(name);
}

mew::AtlasImage Paw(const std::string& name) {
    ArtCanvas cv(64, 64);
    Set(cv.cr(), Hex(0xffc2d6));
    PawAt(cv.cr(), 32, 32, 60, 0);
    return cv.ToImage(name);
}

// Uses the same rounded rectangle as Slot's body (6, 6, 148, 144, radius 30), so laid over a slot
// of the same size it covers it exactly. Change the two together.
mew::AtlasImage LockOverlay(const std::string& name) {
    ArtCanvas cv(160, 160);
    RoundedRect(cv.cr(), 6, 6, 148, 144, 30);
    Set(cv.cr(), Hex(0x4b3a5a), 0.45f);
    cairo_fill(cv.cr());
    cairo_save(cv.cr());
    cairo_translate(cv.cr(), 45, 40);
    cairo_scale(cv.cr(), 70, 70);
    IconArt::Draw(cv.cr(), "lock");
    cairo_restore(cv.cr());
    return cv.ToImage(name);
}

// The drifting backgrounds' tiles (own textures so they can wrap).
mew::AtlasImage PawsTile(const std::string& name) {
    // Two paws half a tile apart in both directions make staggered rows once the tile repeats.
    return Tile(name, 256, Hex(0xfbe6ee), [](cairo_t* cr, int s) {
        Set(cr, Hex(0xf6cddc));
        PawAt(cr, s * 0.25, s * 0.25, s * 0.26, -0.4);
        PawAt(cr, s * 0.75, s * 0.72, s * 0.26, 0.4);
    });
}

mew::AtlasImage DotsTile(const std::string& name) {
    return Tile(name, 128, Hex(0xe8f4fb), [](cairo_t* cr, int s) {
        Set(cr, Hex(0xcfe6f5));
        Ellipse(cr, s * 0.25, s * 0.25, s * 0.1, s * 0.1);
        cairo_fill(cr);
        Ellipse(cr, s * 0.75, s * 0.75, s * 0.1, s * 0.1);
        cairo_fill(cr);
    });
}

mew::AtlasImage StarsTile(const std::string& name) {
    return Tile(name, 256, Hex(0xeee6fa), [](cairo_t* cr, int s) {
        Set(cr, Hex(0xdccff3));
        Star(cr, s * 0.25, s * 0.3, s * 0.11, s * 0.05, 5, 0.2);
        cairo_fill(cr);
        Star(cr, s * 0.75, s * 0.78, s * 0.11, s * 0.05, 5, -0.2);
        cairo_fill(cr);
        Sparkle(cr, s * 0.72, s * 0.22, s * 0.05);
        cairo_fill(cr);
        Sparkle(cr, s * 0.22, s * 0.8, s * 0.04);
        cairo_fill(cr);
    });
}

mew::AtlasImage HeartsTile(const std::string& name) {
    return Tile(name, 256, Hex(0xfff0e6), [](cairo_t* cr, int s) {
        Set(cr, Hex(0xffd9cc));
        Heart(cr, s * 0.25, s * 0.25, s * 0.2);
        cairo_fill(cr);
        Heart(cr, s * 0.75, s * 0.75, s * 0.2);
        cairo_fill(cr);
    });
}

mew::AtlasImage LocksTile(const std::string& name) {
    // The background has zero alpha, so just the locks are visible and whatever lies behind the
    // tile shows through.
    return Tile(name, 256, Hex(0x8d7aa0, 0.0f), [](cairo_t* cr, int s) {
        // Both locks are painted opaque into a group and faded as a whole. Fading each shape by
        // itself would let overlapping parts of the icon show through one another.
        cairo_push_group(cr);
        for (auto [x, y] : {std::pair{0.25, 0.25}, {0.75, 0.75}}) {
            cairo_save(cr);
            // 0.12 is half the icon's 0.24 size, which centres the lock on (x, y).
            cairo_translate(cr, s * (x - 0.12), s * (y - 0.12));
            cairo_scale(cr, s * 0.24, s * 0.24);
            IconArt::Draw(cr, "lock");
            cairo_restore(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.35);
    });
}

} // namespace

// The order pairs up with the colour values in AddPanelsAndButtons: index 1 is "blue" and takes
// 0x8ec9f0. A new colour needs a name here, a value there and a higher count.
const char* const UiArt::kButtonColours[] = {"green", "blue", "pink", "yellow", "orange", "purple", "grey"};
const int UiArt::kButtonColourCount = 7;

namespace {
// A job whose drawing is handed its sprite's name, so each name is written once.
template <class Draw> void Add(ArtJobs& jobs, const std::string& name, Draw draw) {
    // Name and drawing are captured by value, because the job runs after the caller's strings and
    // loop variables are gone.
    jobs.push_back({name, [name, draw] { return draw(name); }});
}

void AddPanelsAndButtons(ArtJobs& jobs) {
    Add(jobs, "ui/panel", [](const std::string& n) { return Panel(n, Hex(0xfff8ef), Hex(0xeccbd6), true); });
    Add(jobs, "ui/panel_pink",
        [](const std::string& n) { return Panel(n, Hex(0xffd9e6), Hex(0xf0a8c0), true); });
    Add(jobs, "ui/panel_lilac",
        [](const std::string& n) { return Panel(n, Hex(0xebe0f7), Hex(0xc3a6f0), true); });
    // No shadow here: the fill is translucent, and a shadow painted beneath it would show through.
    Add(jobs, "ui/panel_dark",
        [](const std::string& n) { return Panel(n, Hex(0x4b3a5a, 0.72f), Hex(0x4b3a5a, 0.0f), false); });
    const uint32_t colours[] = {0x8fd694, 0x8ec9f0, 0xff9fc3, 0xffd66b, 0xffb47a, 0xc3a6f0, 0xc9c2cc};
    for (int i = 0; i < UiArt::kButtonColourCount; ++i) {
        // Each colour yields four sprites, such as ui/button_green, ui/button_green_pressed,
        // ui/button_round_green and ui/button_round_green_pressed.
        std::string base = std::string("ui/button_") + UiArt::kButtonColours[i];
        Color c = Hex(colours[i]);
        Add(jobs, base, [c](const std::string& n) { return Button(n, c, false); });
        Add(jobs, base + "_pressed", [c](const std::string& n) { return Button(n, c, true); });
        std::string round = std::string("ui/button_round_") + UiArt::kButtonColours[i];
        Add(jobs, round, [c](const std::string& n) { return CircleButton(n, c, false); });
        Add(jobs, round + "_pressed", [c](const std::string& n) { return CircleButton(n, c, true); });
    }
}

// Functions that need nothing but a name are passed as they are; those with further parameters are
// wrapped in a lambda that fixes them.
void AddWidgets(ArtJobs& jobs) {
    Add(jobs, "ui/tab", [](const std::string& n) { return Tab(n, false); });
    Add(jobs, "ui/tab_active", [](const std::string& n) { return Tab(n, true); });
    Add(jobs, "ui/progress_frame", ProgressFrame);
    Add(jobs, "ui/progress_fill", ProgressFill);
    Add(jobs, "ui/shine", Shine);
    Add(jobs, "ui/glow", [](const std::string& n) { return Glow(n, Hex(0xfff3b0)); });
    Add(jobs, "ui/glow_pink", [](const std::string& n) { return Glow(n, Hex(0xffc2da)); });
    Add(jobs, "ui/white", [](const std::string& n) { return Solid(n, 8, false); });
    Add(jobs, "ui/circle", [](const std::string& n) { return Solid(n, 64, true); });
    Add(jobs, "ui/dot", [](const std::string& n) { return Dot(n, false); });
    Add(jobs, "ui/dot_active", [](const std::string& n) { return Dot(n, true); });
    Add(jobs, "ui/speech_bubble", SpeechBubble);
    Add(jobs, "ui/letter", Letter);
    Add(jobs, "ui/card_frame", CardFrame);
    Add(jobs, "ui/paw", Paw);
    Add(jobs, "ui/slot", [](const std::string& n) { return Slot(n, false); });
    Add(jobs, "ui/slot_locked", [](const std::string& n) { return Slot(n, true); });
    Add(jobs, "ui/lock_overlay", LockOverlay);
}
} // namespace

ArtJobs UiArt::Jobs() {
    ArtJobs jobs;
    AddPanelsAndButtons(jobs);
    AddWidgets(jobs);
    Add(jobs, "bg/paws", PawsTile);
    Add(jobs, "bg/dots", DotsTile);
    Add(jobs, "bg/stars", StarsTile);
    Add(jobs, "bg/hearts", HeartsTile);
    Add(jobs, "bg/locks", LocksTile);
    // The icon list comes from IconArt, so an icon added there gets its "icon/" sprite without a
    // change here.
    for (int i = 0; i < IconArt::kCount; ++i) {
        std::string icon = IconArt::Name(i);
        Add(jobs, "icon/" + icon, [icon](const std::string& n) { return Icon(n, icon, 128); });
    }
    return jobs;
}

ArtJobs UiArt::RichTextJobs() {
    // Order matters: the index of each name is its <sprite=N> number.
    static const char* const sheet[] = {
        "heart", "star", "paw",    "cat",  "treat",   "toy",  "toy_premium", "gift", "clock",   "check",
        "cross", "lock", "camera", "note", "sparkle", "coin", "wheel",       "sofa", "flag_en", "flag_es"};
    // Checks the length alone. Two swapped names would still compile and put the wrong picture
    // behind both numbers, so compare the order with RichTextIndex by hand.
    static_assert(sizeof(sheet) / sizeof(sheet[0]) == static_cast<size_t>(RichTextIndex::Count));
    ArtJobs jobs;
    for (int i = 0; i < static_cast<int>(RichTextIndex::Count); ++i) {
        std::string name = ArtLibrary::RichTextName(i), icon = sheet[i];
        // Doesn't go through Add, because the pivot has to be set on the finished image. 0.2 of 64
        // pixels puts it 12.8 pixels above the bottom.
        jobs.push_back(
            {name, [name, icon] {
                 mew::AtlasImage img = Icon(name, icon, 64);
                 img.pivot = {0.5f, 0.2f}; // sits on the text baseline like a glyph with a small descent
                 return img;
             }});
    }
    return jobs;
}
