/*
 * Paints the scenery, toys, treats, wheel and particles of the game world and lists them as named
 * jobs. Most drawings go through Units, which scales a canvas so that coordinates and line widths
 * are in world units; a few work straight in pixels. Drawings have y down from the top left, while
 * the pivots given to the finished images count from the bottom. Painting runs from back to front,
 * so the order of the calls decides what covers what. Scattered details come from Rng with fixed
 * seeds, so adding, removing or reordering a draw moves what is placed after it.
 */
#include "game/art/WorldArt.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"
#include "game/art/IconArt.h"
#include "game/core/WorldGeometry.h"

#include <cmath>

using namespace paint;

namespace {

const Color kWorldInk = Hex(0x6b4f5e);
// In world units: at 100 pixels per unit an outline is 3.5 pixels wide. Strokes made under a
// further scale grow or shrink with it.
constexpr double kWorldOutline = 0.035;

// Five round petals `spread` from the middle around a yellow heart.
void Daisy(cairo_t* cr, double x, double y, double spread, double petal, double heart, Color colour) {
    // The petals stand 72° apart and are filled as one path; the heart goes on last to cover where
    // they meet. The flower reaches spread + petal from its middle, 0.06 + 0.05 = 0.11 for those
    // on the floor.
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        Ellipse(cr, x + std::cos(a) * spread, y + std::sin(a) * spread, petal, petal);
    }
    Fill(cr, colour);
    Ellipse(cr, x, y, heart, heart);
    Fill(cr, Hex(0xffd65c));
}

// A canvas measured in world units. It hands the same pixels-per-unit figure to the finished
// image, so a drawing 2.6 units wide also comes out 2.6 units wide in the world.
struct Units {
    ArtCanvas canvas;
    float ppu;
    // Sizes round up so a fraction of a pixel isn't cut off: 0.45 units at 128 is 57.6 and becomes
    // 58. The canvas is built before the ppu member, which is why the sizes are computed from the
    // parameter.
    Units(double w, double h, float ppu_)
        : canvas(static_cast<int>(std::ceil(w * ppu_)), static_cast<int>(std::ceil(h * ppu_))), ppu(ppu_) {
        cairo_scale(canvas.cr(), ppu, ppu);
    }
    cairo_t* cr() { return canvas.cr(); }
    // Pass own = true to give the picture a texture to itself instead of a place in the atlas.
    mew::AtlasImage Image(const std::string& name, mew::Vector2 pivot = {0.5f, 0.5f}, bool own = false) {
        mew::AtlasImage img = canvas.ToImage(name, pivot, ppu);
        img.ownTexture = own;
        return img;
    }
};

// The four ellipses form one path with a single fill, so a translucent colour stays even where
// they overlap. Filling them one by one would darken the overlaps.
void Cloud(cairo_t* cr, double x, double y, double s, Color c) {
    Ellipse(cr, x, y, s * 0.5, s * 0.28);
    Ellipse(cr, x - s * 0.3, y + s * 0.06, s * 0.3, s * 0.2);
    Ellipse(cr, x + s * 0.32, y + s * 0.05, s * 0.32, s * 0.2);
    Ellipse(cr, x + s * 0.05, y - s * 0.18, s * 0.3, s * 0.25);
    Fill(cr, c);
}

// Five leaves fan out from -0.9 to 0.9 radians around (x, y), and the pot is painted afterwards to
// hide their lower ends. The pot reaches 0.45 s below y, which is the figure to use when standing
// a plant on something.
void Plant(cairo_t* cr, double x, double y, double s) {
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.9 + i * 0.45);
        Ellipse(cr, 0, -s * 0.45, s * 0.13, s * 0.4);
        FillStroke(cr, Hex(0x8fd37f), Hex(0x4e8a48), kWorldOutline * 0.6);
        cairo_restore(cr);
    }
    cairo_move_to(cr, x - s * 0.3, y - s * 0.05);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.05);
    cairo_line_to(cr, x + s * 0.22, y + s * 0.45);
    cairo_line_to(cr, x - s * 0.22, y + s * 0.45);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xf2a88e), kWorldInk, kWorldOutline * 0.7);
}

mew::AtlasImage LobbyRoom() {
    const double W = 7.0, H = 11.0;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    // The room is 11 high, so this line lies 1.6 under its centre. LobbyWallEdge places its own
    // floor line by the same 1.6; move one and the two no longer meet.
    const double floorY = 7.1;
    // Wall with soft stripes, then a wooden floor.
    cairo_rectangle(cr, 0, 0, W, floorY);
    FillVertical(cr, 0, Hex(0xfde8e4), floorY, Hex(0xfbe0dc));
    Set(cr, Hex(0xf7d5d2), 0.7f);
    for (double x = 0.2; x < W; x += 0.7) {
        cairo_rectangle(cr, x, 0, 0.28, floorY);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    FillVertical(cr, floorY, Hex(0xe6c29a), H, Hex(0xcf9f75));
    Set(cr, Hex(0xbb8a62), 0.5f);
    cairo_set_line_width(cr, 0.03);
    for (double y = floorY + 0.45; y < H; y += 0.55) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        cairo_stroke(cr);
    }
    // The skirting board runs from 0.25 above the floor line to 0.03 below it and so covers the
    // joint between wall and floor.
    cairo_rectangle(cr, 0, floorY - 0.25, W, 0.28);
    FillStroke(cr, Hex(0xfff6ee), Hex(0xe3c2b8), 0.03);
    // Rug where the lobby cat sits.
    Ellipse(cr, W / 2, floorY + 1.5, 2.6, 0.75);
    FillStroke(cr, Hex(0xc9b8f0), Hex(0x9f88cc), 0.05);
    Ellipse(cr, W / 2, floorY + 1.5, 2.1, 0.52);
    Fill(cr, Hex(0xdccff7));
    // The dash pattern stays in the context until it is cleared. Without the reset after this
    // ring, the outlines painted later in the room would be dashed too.
    cairo_set_dash(cr, (const double[]){0.12, 0.08}, 2, 0);
    Ellipse(cr, W / 2, floorY + 1.5, 2.35, 0.63);
    Stroke(cr, Hex(0xfff8ef), 0.04);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Shelf with books and a plant on the left wall; framed pictures on the right.
    // Everything stays inside the narrowest view: 4.5 of the 7 units (1.25 to 5.75) on a 9:20 screen.
    RoundedRect(cr, 1.3, 4.2, 2.0, 0.14, 0.05);
    FillStroke(cr, Hex(0xc39a78), kWorldInk, kWorldOutline);
    const uint32_t books[] = {0x9fd8ff, 0xffb8d2, 0xffe27a, 0xa8e6a0};
    for (int i = 0; i < 4; ++i) {
        // Odd books start 0.1 higher and are 0.1 taller, so the feet line up on the shelf at 4.2:
        // 3.55 + 0.65 and 3.45 + 0.75.
        RoundedRect(cr, 1.45 + i * 0.22, 3.55 - (i % 2) * 0.1, 0.18, 0.65 + (i % 2) * 0.1, 0.03);
        FillStroke(cr, Hex(books[i]), kWorldInk, kWorldOutline * 0.7);
    }
    // The pot's foot comes to 3.85 + 0.45 × 0.7 = 4.165, just at the shelf's top edge.
    Plant(cr, 2.9, 3.85, 0.7);
    for (int i = 0; i < 2; ++i) {
        // The second picture ends at 4.9 + 0.8 = 5.7, barely inside the 5.75 limit; there is no
        // room to move it further right.
        double x = 3.95 + i * 0.95, y = 2.4 + i * 0.5;
        RoundedRect(cr, x, y, 0.8, 1.0, 0.08);
        FillStroke(cr, Hex(0xfff8ef), Hex(0xc39a78), 0.07);
        cairo_save(cr);
        cairo_translate(cr, x + 0.2, y + 0.3);
        cairo_scale(cr, 0.5, 0.5);
        IconArt::Draw(cr, i == 0 ? "heart" : "paw");
        cairo_restore(cr);
    }
    // Hanging lamp.
    cairo_move_to(cr, W / 2, 0);
    cairo_line_to(cr, W / 2, 0.9);
    Stroke(cr, kWorldInk, 0.03);
    // The light goes down before the shade, so the shade stays solid in front of its own glow.
    Ellipse(cr, W / 2, 1.4, 1.6, 1.0);
    FillRadial(cr, W / 2, 1.3, 1.6, Hex(0xfff6c8, 0.6f), Hex(0xfff6c8, 0));
    cairo_move_to(cr, W / 2 - 0.5, 1.3);
    cairo_curve_to(cr, W / 2 - 0.45, 0.85, W / 2 + 0.45, 0.85, W / 2 + 0.5, 1.3);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xffd3a8), kWorldInk, kWorldOutline);
    // Big potted plant in the corner.
    Plant(cr, 4.85, floorY - 0.3, 1.3);
    return u.Image("world/lobby_room", {0.5f, 0.5f}, true);
}

mew::AtlasImage LobbyWallEdge() {
    // The lobby's outer wall seen end-on where the room gives way to the garden and the tower: a
    // plaster face as thick as a wall, its outer edge outlined, a stone footing below the floor line
    // and a soft shadow falling outside. Taller than any view, so it reads the same on every screen.
    const double wall = WorldGeometry::kLobbyWallThickness, shade = WorldGeometry::kLobbyWallShadow;
    const double H = 11.2, floorY = H / 2 + 1.6; // the room's floor line, 1.6 under its centre
    // The wall face takes x from 0 to wall, and the strip to its right holds nothing but the
    // shadow.
    Units u(wall + shade, H, 100);
    cairo_t* cr = u.cr();
    cairo_rectangle(cr, wall, 0, shade, H);
    cairo_pattern_t* p = cairo_pattern_create_linear(wall, 0, wall + shade, 0);
    // Both stops have the same colour and just the alpha falls, from 0.22 at the wall to zero at
    // the canvas edge, so the shadow ends without a visible border.
    cairo_pattern_add_color_stop_rgba(p, 0, 0x4a / 255.0, 0x36 / 255.0, 0x60 / 255.0, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0x4a / 255.0, 0x36 / 255.0, 0x60 / 255.0, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Plaster, lit from the room's side.
    cairo_rectangle(cr, 0, 0, wall, floorY);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, wall, 0);
    cairo_pattern_add_color_stop_rgb(face, 0, 0xff / 255.0, 0xf6 / 255.0, 0xee / 255.0);
    cairo_pattern_add_color_stop_rgb(face, 1, 0xf0 / 255.0, 0xd8 / 255.0, 0xcc / 255.0);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The footing, in stones, from the floor line down.
    cairo_rectangle(cr, 0, floorY, wall, H - floorY);
    Fill(cr, Hex(0xd9c3b4));
    Set(cr, Hex(0xbfa394));
    cairo_set_line_width(cr, 0.03);
    for (int row = 0; floorY + row * 0.35 < H; ++row) {
        const double y = floorY + row * 0.35;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, wall, y);
        // The upright joints alternate between 0.7 and 0.35 of the wall's width, so they don't
        // line up from row to row. The last row runs past the bottom and is cut by the canvas.
        const double x = row % 2 ? wall * 0.35 : wall * 0.7;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 0.35);
        cairo_stroke(cr);
    }
    // The floor boards' ends meet the wall in a dark line; the outer edge is the wall's outline.
    cairo_move_to(cr, 0, floorY);
    cairo_line_to(cr, wall, floorY);
    Stroke(cr, kWorldInk, kWorldOutline);
    cairo_move_to(cr, 0.05, 0);
    cairo_line_to(cr, 0.05, H);
    Stroke(cr, Hex(0xe3c2b8), 0.03);
    // Goes on last, centred on the wall's edge, so it covers the seam where plaster, stones and
    // shadow meet.
    cairo_move_to(cr, wall, 0);
    cairo_line_to(cr, wall, H);
    Stroke(cr, kWorldInk, kWorldOutline * 1.4);
    // Pivot: the wall's outer edge at mid height.
    return u.Image("world/lobby_wall_edge", {static_cast<float>(wall / (wall + shade)), 0.5f});
}

mew::AtlasImage LobbyWindow() {
    const double W = 2.6, H = 2.8;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    RoundedRect(cr, 0.2, 0.15, W - 0.4, H - 0.45, 0.9);
    FillStroke(cr, Hex(0xfff8ef), kWorldInk, kWorldOutline * 1.2);
    // The pane is the frame's shape drawn in by 0.14 on each side, with a smaller radius to match.
    // The same numbers return in the clip below and partly in the glazing bars; keep them in step.
    RoundedRect(cr, 0.34, 0.29, W - 0.68, H - 0.73, 0.78);
    FillVertical(cr, 0.29, Hex(0x6f7fc9), H - 0.44, Hex(0xf7b8c8));
    cairo_save(cr);
    // The pane is laid again as a clip for the view outside. The bush starts at x = 0.15, left of
    // the pane's 0.34, and would otherwise be painted over the frame.
    RoundedRect(cr, 0.34, 0.29, W - 0.68, H - 0.73, 0.78);
    cairo_clip(cr);
    Ellipse(cr, 1.7, 0.8, 0.2, 0.2);
    Fill(cr, Hex(0xfff3c0));
    Rng rng(11);
    for (int i = 0; i < 8; ++i) {
        // Drawn y first: the order the baked art always had (two draws in one call's arguments are
        // left to the compiler).
        const double y = rng.Range(0.45, 1.3);
        const double x = rng.Range(0.5, 2.1);
        Sparkle(cr, x, y, 0.04);
        Fill(cr, Hex(0xffffff), 0.9f);
    }
    // The garden outside: a bush where a stray waits.
    Ellipse(cr, 0.9, H - 0.55, 0.75, 0.45);
    Ellipse(cr, 1.7, H - 0.5, 0.7, 0.4);
    Fill(cr, Hex(0x5f9e6a));
    // Two small eyes, 0.08 to either side of x = 1.0, over the bush.
    for (double dx : {-0.08, 0.08}) {
        Ellipse(cr, 1.0 + dx, H - 0.7, 0.035, 0.05);
        Fill(cr, Hex(0xfff08a));
    }
    // Ends the clip before the bars and the sill are painted. The sill is wider than the pane and
    // would be cut off under it.
    cairo_restore(cr);
    Set(cr, Hex(0xfff8ef));
    cairo_rectangle(cr, W / 2 - 0.05, 0.29, 0.1, H - 0.73);
    cairo_rectangle(cr, 0.34, H * 0.5 - 0.05, W - 0.68, 0.1);
    cairo_fill(cr);
    RoundedRect(cr, 0.05, H - 0.4, W - 0.1, 0.2, 0.06);
    FillStroke(cr, Hex(0xe6c29a), kWorldInk, kWorldOutline);
    return u.Image("world/lobby_window");
}

// The glass comes first, the treats over it and the pale streak over them, which makes the treats
// look as if they were behind the glass. The pivot is the middle of the bottom edge, so the jar is
// placed by where it stands.
mew::AtlasImage TreatsJar() {
    const double W = 1.2, H = 1.5;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    RoundedRect(cr, 0.1, 0.35, W - 0.2, H - 0.42, 0.28);
    Set(cr, Hex(0xe6f4fb), 0.75f);
    // Keeps the path so the outline follows the same glass shape.
    cairo_fill_preserve(cr);
    Stroke(cr, kWorldInk, kWorldOutline);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Fills a two by two grid: i = 3 gives column 1, row 1, with its origin at (0.58, 0.98).
        // The left column tilts one way and the right the other.
        const int column = i % 2, row = i / 2;
        cairo_translate(cr, 0.14 + column * 0.44, 0.62 + row * 0.36);
        // Turns the treat around its top left corner, since the origin was moved there and not to
        // its middle.
        cairo_rotate(cr, 0.3 * (i % 2 ? 1 : -1));
        cairo_scale(cr, 0.45, 0.45);
        IconArt::DrawTreat(cr, 0);
        cairo_restore(cr);
    }
    Ellipse(cr, 0.35, 0.7, 0.06, 0.2);
    Fill(cr, Hex(0xffffff), 0.6f);
    RoundedRect(cr, 0.16, 0.2, W - 0.32, 0.2, 0.08);
    FillStroke(cr, Hex(0xff9fc3), kWorldInk, kWorldOutline);
    Ellipse(cr, W / 2, 0.16, 0.1, 0.07);
    FillStroke(cr, Hex(0xffb8d2), kWorldInk, kWorldOutline);
    return u.Image("world/treats_jar", {0.5f, 0.0f});
}

mew::AtlasImage PhotoAlbum() {
    const double W = 1.3, H = 1.0;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    // The pages are the cover's size but sit 0.03 further right and 0.04 lower, so a rim of paper
    // shows once the cover is painted over them.
    RoundedRect(cr, 0.08, 0.12, W - 0.16, H - 0.2, 0.08);
    FillStroke(cr, Hex(0xfff8ef), kWorldInk, kWorldOutline);
    RoundedRect(cr, 0.05, 0.08, W - 0.16, H - 0.2, 0.08);
    FillStroke(cr, Hex(0x8ec9f0), kWorldInk, kWorldOutline);
    RoundedRect(cr, 0.3, 0.25, 0.6, 0.45, 0.06);
    Fill(cr, Hex(0xfff8ef));
    cairo_save(cr);
    cairo_translate(cr, 0.42, 0.28);
    cairo_scale(cr, 0.38, 0.38);
    IconArt::Draw(cr, "cat");
    cairo_restore(cr);
    return u.Image("world/photo_album", {0.5f, 0.0f});
}

mew::AtlasImage Cushion() {
    Units u(2.0, 0.7, 100);
    cairo_t* cr = u.cr();
    Ellipse(cr, 1.0, 0.4, 0.95, 0.27);
    FillStroke(cr, Hex(0xffb8d2), kWorldInk, kWorldOutline);
    Ellipse(cr, 1.0, 0.33, 0.75, 0.14);
    Fill(cr, Hex(0xffd3e2));
    return u.Image("world/cushion", {0.5f, 0.3f});
}

mew::AtlasImage Floor() {
    // Gameplay floor: its top edge is where the first cat rests. A little under the collider's 9 units,
    // so its end stays out of the lobby's view beside it (a strip of grass showed at the lobby's edge).
    const double W = 8.9, H = 3.0;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    cairo_rectangle(cr, 0, 0.15, W, H);
    FillVertical(cr, 0.15, Hex(0xa8dba0), H, Hex(0x8ac98a));
    cairo_move_to(cr, 0, 0.2);
    // Each scallop starts and ends at y = 0.2 and peaks at 0.05, since a curve doesn't reach its
    // control points at 0. The last one starts at 8.7 and ends at 9.0, past the canvas, so the
    // edge has no gap on the right.
    for (double x = 0; x <= W; x += 0.3)
        cairo_curve_to(cr, x + 0.1, 0.0, x + 0.2, 0.0, x + 0.3, 0.2);
    cairo_line_to(cr, W, 0.45);
    cairo_line_to(cr, 0, 0.45);
    cairo_close_path(cr);
    Fill(cr, Hex(0xbfe8b0));
    Rng rng(3);
    for (int i = 0; i < 18; ++i) {
        // Declared one after the other, x is drawn before y on any compiler; passing both draws as
        // arguments of one call would leave that order open.
        double x = rng.Range(0.2, W - 0.2), y = rng.Range(0.7, H - 0.3);
        if (i % 3 == 0) {
            // Every third mark is a daisy, six of the 18, alternating pink and white; the other
            // twelve are flat tufts.
            Daisy(cr, x, y, 0.06, 0.05, 0.035, i % 2 ? Hex(0xffffff) : Hex(0xffd3e2));
        } else {
            Ellipse(cr, x, y, 0.12, 0.05);
            Fill(cr, Hex(0x7fbf7f), 0.6f);
        }
    }
    // 0.15 units below the canvas top, where the green body begins. Placing the sprite at the
    // resting height puts the ground there and lets the scallops rise slightly above it.
    return u.Image("world/floor", {0.5f, 1.0f - 0.15f / 3.0f});
}

mew::AtlasImage SkyGradient() {
    // Stretched over the whole climb: pale day at the bottom to a deep starry violet at the top.
    ArtCanvas cv(8, 1024);
    cairo_rectangle(cv.cr(), 0, 0, 8, 1024);
    // The line runs from the bottom edge to the top, so stop 0 is the ground colour and stop 1 the
    // top of the sky.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 1024, 0, 0);
    const std::pair<double, uint32_t> stops[] = {
        {0, 0xcdeefa}, {0.25, 0xb8d8f5}, {0.5, 0xc9b8ec}, {0.75, 0x6f5fa8}, {1, 0x2e2657}};
    for (auto [t, c] : stops) {
        Color k = Hex(c);
        cairo_pattern_add_color_stop_rgb(p, t, k.r, k.g, k.b);
    }
    cairo_set_source(cv.cr(), p);
    cairo_fill(cv.cr());
    cairo_pattern_destroy(p);
    // The colour changes in height alone, so 8 pixels of width are enough. The pivot at the bottom
    // means the sky grows upwards when it is stretched.
    mew::AtlasImage img = cv.ToImage("world/sky_gradient", {0.5f, 0.0f}, 100);
    img.ownTexture = true;
    return img;
}

mew::AtlasImage Hills() {
    // Drawn on 9 units, kept to the floor's 8.9.
    Units u(8.9, 3.0, 100);
    cairo_t* cr = u.cr();
    // Squeezes x so that the curves, written for a width of 9, end at 8.9 on the canvas edge.
    // Heights are unchanged.
    cairo_scale(cr, 8.9 / 9.0, 1.0);
    cairo_move_to(cr, 0, 3);
    cairo_line_to(cr, 0, 1.2);
    cairo_curve_to(cr, 1.5, 0.2, 3.0, 0.4, 4.5, 1.3);
    cairo_curve_to(cr, 6, 0.3, 7.5, 0.2, 9, 1.0);
    cairo_line_to(cr, 9, 3);
    cairo_close_path(cr);
    Fill(cr, Hex(0xc8e6c0));
    cairo_move_to(cr, 0, 3);
    cairo_line_to(cr, 0, 2.0);
    cairo_curve_to(cr, 2.0, 1.2, 4.0, 1.4, 6.0, 2.0);
    cairo_curve_to(cr, 7.0, 1.6, 8.0, 1.5, 9, 1.8);
    cairo_line_to(cr, 9, 3);
    cairo_close_path(cr);
    Fill(cr, Hex(0xb2dba8));
    return u.Image("world/hills", {0.5f, 0.0f});
}

// Frame must be 0 to 3. Blobs swell by 0.6, 0.8, 1.0, 1.2 while they drift apart and the last two
// frames thin out.
mew::AtlasImage Puff(int frame, const std::string& name, double scale = 1) {
    // A dust cloud in four frames: burst, full, fading, gone-ish. White with a lavender underside and a
    // deep plum rim, so it reads on the palest day sky (the rim) as on the night (the white). `scale`
    // draws it that many times larger, for a cloud shown big (not a small one blown up).
    Units u(2.4 * scale, 1.2 * scale, 100);
    cairo_t* cr = u.cr();
    // Multiplies with the scale Units has set, and the canvas has grown by the same factor, so the
    // numbers below hold at any size.
    cairo_scale(cr, scale, scale);
    double grow = 0.6 + frame * 0.2, alpha = frame < 2 ? 1.0 : (frame == 2 ? 0.7 : 0.35);
    const double blobs[][3] = {{1.2, 0.66, 0.3},  {0.8, 0.74, 0.26}, {1.6, 0.74, 0.26}, {0.45, 0.84, 0.2},
                               {1.95, 0.84, 0.2}, {1.0, 0.5, 0.2},   {1.4, 0.51, 0.2}};
    auto outline = [&] {
        for (auto& b : blobs) {
            // Spreads the blobs sideways from the middle at 1.2. In frame 2 the factor is 1.15, so
            // the blob at 0.8 moves to 1.2 - 0.4 × 1.15 = 0.74.
            double dx = (b[0] - 1.2) * (0.75 + frame * 0.2);
            Ellipse(cr, 1.2 + dx, b[1] + frame * 0.02, b[2] * grow, b[2] * grow * 0.85);
        }
    };
    // Rim and fill are painted opaque into a group, and the frame's alpha is applied to the
    // result. With the alpha on each step, the inner rims would show through the fading cloud.
    cairo_push_group(cr);
    // The rim: every blob stroked wide, then all of them filled over it, so only the silhouette's edge
    // stays dark.
    outline();
    Set(cr, Hex(0x4a3660));
    // Half of this width, 0.045, lies outside each blob and is the part that survives as the rim.
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    // The stroke used up the path, so it is laid a second time for the fill.
    outline();
    FillVertical(cr, 0.3, Hex(0xfffcf8), 1.1, Hex(0xdcd0ec));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    return u.Image(name, {0.5f, 0.2f});
}

mew::AtlasImage Bush() {
    const double W = 3.2, H = 2.4;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    const double lobes[][3] = {{0.7, 1.5, 0.65}, {1.6, 1.1, 0.85}, {2.5, 1.5, 0.65},
                               {1.1, 1.75, 0.6}, {2.1, 1.75, 0.6}, {1.6, 1.8, 0.6}};
    for (auto& l : lobes)
        Ellipse(cr, l[0], l[1], l[2], l[2] * 0.85);
    Set(cr, Hex(0x3f7a50));
    cairo_set_line_width(cr, 0.08);
    // Stroked first and then filled over the same path: the fill hides the lines inside the bush
    // and the inner half of the outer one, leaving a 0.04 edge.
    cairo_stroke_preserve(cr);
    Fill(cr, Hex(0x6fb37a));
    // The dark hollow the stray cat peeks out of.
    Ellipse(cr, 1.6, 1.45, 0.7, 0.42);
    FillRadial(cr, 1.6, 1.45, 0.7, Hex(0x1f3a2a), Hex(0x3f7a50, 0.2f));
    Rng rng(21);
    for (int i = 0; i < 26; ++i) {
        double x = rng.Range(0.3, 2.9), y = rng.Range(0.45, 2.2);
        // Leaves out the leaves that would land in the hollow, using an ellipse slightly larger
        // than it: (1.9, 1.5) gives about 0.41 and is skipped. A skipped leaf doesn't draw its
        // angle, so changing this test also rearranges the leaves after it.
        if (std::hypot((x - 1.6) / 0.75, (y - 1.45) / 0.45) < 1.0) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-1, 1));
        Ellipse(cr, 0, 0, 0.07, 0.13);
        Fill(cr, i % 3 ? Hex(0x8fd39a) : Hex(0x5a9e66));
        cairo_restore(cr);
    }
    for (int i = 0; i < 4; ++i) {
        double x = 0.6 + i * 0.7, y = 0.9 + (i % 2) * 0.6;
        Daisy(cr, x, y, 0.05, 0.045, 0.03, i % 2 ? Hex(0xffd3e2) : Hex(0xffffff));
    }
    return u.Image("world/bush", {0.5f, 0.0f});
}

mew::AtlasImage StrayEyes(bool happy, const std::string& name) {
    Units u(1.0, 0.45, 128);
    cairo_t* cr = u.cr();
    // The eyes sit at x = 0.28 and 0.72. The glint below is offset to the right in both, not
    // mirrored, so the light seems to come from one side.
    for (int side : {-1, 1}) {
        double x = 0.5 + side * 0.22, y = 0.22;
        Ellipse(cr, x, y, 0.2, 0.18);
        FillRadial(cr, x, y, 0.2, Hex(0xfff6a0, 0.55f), Hex(0xfff6a0, 0));
        if (happy) {
            // An arc is joined by a line to any point left in the path, so the path is cleared
            // first.
            cairo_new_path(cr);
            // With y down, 198° to 342° is the upper part of the circle: an arched, smiling eye.
            cairo_arc(cr, x, y + 0.04, 0.08, M_PI * 1.1, M_PI * 1.9);
            Stroke(cr, Hex(0xfff08a), 0.04);
        } else {
            Ellipse(cr, x, y, 0.1, 0.1);
            FillRadial(cr, x - 0.02, y - 0.02, 0.12, Hex(0xfffbd0), Hex(0xd9e66a));
            Ellipse(cr, x, y, 0.028, 0.085);
            Fill(cr, Hex(0x1f2a1f));
            Ellipse(cr, x + 0.03, y - 0.035, 0.018, 0.018);
            Fill(cr, Hex(0xffffff));
        }
    }
    return u.Image(name);
}

mew::AtlasImage RescueGarden() {
    const double W = 7.0, H = 11.0;
    Units u(W, H, 100);
    cairo_t* cr = u.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, 0, Hex(0x5d5fa8), 6.5, Hex(0xf2b8c6));
    // Stars and grass share this generator, so a change in the number of stars moves the blades as
    // well.
    Rng rng(9);
    for (int i = 0; i < 30; ++i) {
        double x = rng.Range(0.1, W - 0.1), y = rng.Range(0.1, 4.5);
        // One star in five is a sparkle, six of the 30; the rest are dots. The Fill after the
        // branch colours whichever was laid.
        if (i % 5 == 0)
            Sparkle(cr, x, y, 0.06);
        else
            Ellipse(cr, x, y, 0.02, 0.02);
        Fill(cr, Hex(0xffffff), 0.85f);
    }
    // The moon and its glow stay inside the narrowest view (4.5 units of the 7 on a 9:20 screen).
    Ellipse(cr, 4.9, 1.5, 0.5, 0.5);
    FillRadial(cr, 4.9, 1.5, 0.9, Hex(0xfff6d0), Hex(0xfff6d0, 0.0f));
    Ellipse(cr, 4.9, 1.5, 0.38, 0.38);
    Fill(cr, Hex(0xfff3c0));
    Cloud(cr, 1.5, 2.6, 1.6, Hex(0xffffff, 0.35f));
    // Fence, then grass.
    for (double x = 0.1; x < W; x += 0.6) {
        // Pickets are 0.4 wide and 0.6 apart, which leaves gaps of 0.2. Their feet at 6.9 go below
        // the grass line at 6.6 and are covered when the grass is painted.
        cairo_move_to(cr, x, 6.9);
        cairo_line_to(cr, x, 5.6);
        cairo_line_to(cr, x + 0.2, 5.4);
        cairo_line_to(cr, x + 0.4, 5.6);
        cairo_line_to(cr, x + 0.4, 6.9);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xf3e3d3), Hex(0xb89a8a), 0.03);
    }
    cairo_rectangle(cr, 0, 5.9, W, 0.14);
    FillStroke(cr, Hex(0xf3e3d3), Hex(0xb89a8a), 0.03);
    cairo_rectangle(cr, 0, 6.6, W, H - 6.6);
    FillVertical(cr, 6.6, Hex(0x9fd39a), H, Hex(0x6fae72));
    for (int i = 0; i < 40; ++i) {
        // Roots start at 6.8, so with a height of 0.18 the tips stay under 6.62 and don't stick
        // out above the grass.
        double x = rng.Range(0, W), y = rng.Range(6.8, H);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.05, y - 0.18);
        cairo_line_to(cr, x + 0.1, y);
        Fill(cr, Hex(0x5f9e62), 0.6f);
    }
    return u.Image("world/rescue_garden", {0.5f, 0.5f}, true);
}

mew::AtlasImage IconImage(const std::string& name, const std::string& icon, double size, float ppu,
                          mew::Vector2 pivot = {0.5f, 0.5f}) {
    Units u(size, size, ppu);
    // Multiplies with the scale from Units: a size of 1.3 at 100 pixels per unit spreads the
    // icon's unit square over 130 pixels.
    cairo_scale(u.cr(), size, size);
    IconArt::Draw(u.cr(), icon);
    return u.Image(name, pivot);
}

mew::AtlasImage Mouse() {
    Units u(1.2, 0.8, 100);
    cairo_t* cr = u.cr();
    // The tail goes first, so the body covers its root.
    cairo_move_to(cr, 1.0, 0.55);
    cairo_curve_to(cr, 1.2, 0.5, 1.1, 0.2, 1.18, 0.1);
    Stroke(cr, Hex(0x8a7a9a), 0.035);
    cairo_move_to(cr, 0.1, 0.55);
    cairo_curve_to(cr, 0.2, 0.2, 0.8, 0.15, 1.02, 0.6);
    cairo_line_to(cr, 0.1, 0.62);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xd6cde3), kWorldInk, kWorldOutline);
    Ellipse(cr, 0.42, 0.3, 0.12, 0.12);
    FillStroke(cr, Hex(0xffc2d6), kWorldInk, kWorldOutline);
    Ellipse(cr, 0.22, 0.44, 0.03, 0.03);
    Fill(cr, Hex(0x3d2c3a));
    Ellipse(cr, 0.1, 0.55, 0.035, 0.035);
    Fill(cr, Hex(0xff8fab));
    return u.Image("toy/mouse", {0.5f, 0.2f});
}

mew::AtlasImage TreatImage(int bites) {
    Units u(1.0, 1.0, 128);
    cairo_scale(u.cr(), 1.0, 1.0);
    IconArt::DrawTreat(u.cr(), bites);
    // Jobs builds this name again from the same number; the two spellings must stay equal.
    return u.Image("treat/fish_" + std::to_string(bites));
}

mew::AtlasImage WheelImage() {
    const int s = 640;
    ArtCanvas cv(s, s);
    cairo_t* cr = cv.cr();
    // R is 284. The gold rim reaches 304, and its shadow, 8 lower, ends at y = 632, still inside
    // the 640-pixel canvas.
    const double c = s / 2.0, R = s / 2.0 - 36;
    const uint32_t fills[] = {0xffb8d2, 0xfff0a8, 0xb8e6f5, 0xc9b8f0, 0xffd3b0, 0xc4ecb8};
    // Pairs up with the fills by index, clockwise from the top. Sector 0 covers the first 60° and
    // is centred 30° past the top, so the top itself is the border between sectors 5 and 0.
    const char* icons[] = {"toy", "treat", "coin", "toy", "treat", "coin"};
    Ellipse(cr, c, c + 8, R + 20, R + 20);
    Fill(cr, Hex(0x6b4f7a), 0.25f);
    Ellipse(cr, c, c, R + 20, R + 20);
    FillStroke(cr, Hex(0xffd66b), Hex(0xb8872e), 6);
    for (int i = 0; i < 6; ++i) {
        // Cairo angles run clockwise from +x; the top is -90°.
        double mid = (-90.0 + 30.0 + 60.0 * i) * M_PI / 180.0;
        double a0 = mid - M_PI / 6, a1 = mid + M_PI / 6;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, R, a0, a1);
        cairo_close_path(cr);
        FillStroke(cr, Hex(fills[i]), Hex(0xffffff), 6);
        cairo_save(cr);
        // Puts the icon's middle about 176 pixels from the hub, out where the wedge is wide enough
        // for it.
        cairo_translate(cr, c + std::cos(mid) * R * 0.62, c + std::sin(mid) * R * 0.62);
        // Points the icon's top outwards: in sector 0 mid is -60°, which turns it 30° clockwise.
        cairo_rotate(cr, mid + M_PI / 2);
        cairo_scale(cr, 130, 130);
        cairo_translate(cr, -0.5, -0.5);
        IconArt::Draw(cr, icons[i]);
        cairo_restore(cr);
    }
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Radius R + 10 is the middle of the gold ring, which runs from 284 to 304.
        Ellipse(cr, c + std::cos(a) * (R + 10), c + std::sin(a) * (R + 10), 7, 7);
        Fill(cr, Hex(0xfffbe0));
    }
    // Painted after the sectors to cover the point where they meet.
    Ellipse(cr, c, c, 52, 52);
    FillStroke(cr, Hex(0xfff8ef), Hex(0xb8872e), 6);
    cairo_save(cr);
    cairo_translate(cr, c - 32, c - 32);
    cairo_scale(cr, 64, 64);
    IconArt::Draw(cr, "paw");
    cairo_restore(cr);
    return cv.ToImage("wheel/wheel");
}

mew::AtlasImage WheelPointer() {
    ArtCanvas cv(96, 128);
    cairo_t* cr = cv.cr();
    cairo_move_to(cr, 48, 120);
    // Ends at (6, 42), exactly where the arc begins, and the arc ends at (90, 42), where the next
    // curve sets off, so no stray line joins them.
    cairo_curve_to(cr, 20, 80, 6, 58, 6, 42);
    cairo_arc(cr, 48, 42, 42, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 90, 58, 76, 80, 48, 120);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xff7fa8), Hex(0x9e3f5e), 6);
    Ellipse(cr, 48, 42, 16, 16);
    Fill(cr, Hex(0xffffff));
    return cv.ToImage("wheel/pointer", {0.5f, 0.0f});
}

mew::AtlasImage Particle(const std::string& name, const std::string& kind) {
    ArtCanvas cv(48, 48);
    cairo_t* cr = cv.cr();
    // The shapes are given in a unit square, and the line widths too: 0.06 is about 3 pixels here.
    cairo_scale(cr, 48, 48);
    if (kind == "leaf") {
        cairo_move_to(cr, 0.15, 0.85);
        cairo_curve_to(cr, 0.1, 0.35, 0.5, 0.1, 0.9, 0.12);
        cairo_curve_to(cr, 0.85, 0.55, 0.6, 0.9, 0.15, 0.85);
        FillStroke(cr, Hex(0x8fd37f), Hex(0x4e8a48), 0.06);
        cairo_move_to(cr, 0.18, 0.82);
        cairo_line_to(cr, 0.7, 0.3);
        Stroke(cr, Hex(0x4e8a48), 0.04);
    } else if (kind == "heart") {
        Heart(cr, 0.5, 0.52, 0.85);
        FillStroke(cr, Hex(0xff8fb8), Hex(0xd9507e), 0.06);
    } else if (kind == "star") {
        Star(cr, 0.5, 0.54, 0.45, 0.2);
        Fill(cr, Hex(0xffffff));
    } else {
        // The fallback: a kind that matches none of the names above comes out as a sparkle.
        Sparkle(cr, 0.5, 0.5, 0.46);
        Fill(cr, Hex(0xffffff));
    }
    return cv.ToImage(name);
}

} // namespace

// For most entries the name stands both here and in the drawing that returns the image, so rename
// both together. Listing paints nothing; the drawings run when the jobs do.
ArtJobs WorldArt::Jobs() {
    ArtJobs jobs = {
        {"world/lobby_room", LobbyRoom},
        {"world/lobby_wall_edge", LobbyWallEdge},
        {"world/lobby_window", LobbyWindow},
        {"world/treats_jar", TreatsJar},
        {"world/photo_album", PhotoAlbum},
        {"world/cushion", Cushion},
        {"world/floor", Floor},
        {"world/sky_gradient", SkyGradient},
        {"world/hills", Hills},
        {"world/cloud",
         [] {
             Units u(3.0, 1.6, 100);
             // At size 2.0 the cloud spans x 0.3 to 2.78 and y 0.09 to 1.51, so it just fits its
             // canvas.
             Cloud(u.cr(), 1.5, 0.95, 2.0, Hex(0xffffff, 0.92f));
             return u.Image("world/cloud");
         }},
        {"world/star", [] { return IconImage("world/star", "star", 0.5, 100); }},
        {"world/star_small", [] { return Particle("world/star_small", "star"); }},
        {"world/bush", Bush},
        {"world/stray_eyes", [] { return StrayEyes(false, "world/stray_eyes"); }},
        {"world/stray_eyes_happy", [] { return StrayEyes(true, "world/stray_eyes_happy"); }},
        {"world/rescue_garden", RescueGarden},
        {"toy/normal",
         [] {
             return IconImage("toy/normal", "toy", 1.3, 100, {0.5f, 0.3f});
         }},
        {"toy/premium",
         [] {
             return IconImage("toy/premium", "toy_premium", 1.3, 100, {0.5f, 0.3f});
         }},
        {"toy/yarn", [] { return IconImage("toy/yarn", "yarn", 0.9, 100); }},
        {"toy/mouse", Mouse},
        {"wheel/wheel", WheelImage},
        {"wheel/pointer", WheelPointer},
        {"fx/leaf", [] { return Particle("fx/leaf", "leaf"); }},
        {"fx/heart", [] { return Particle("fx/heart", "heart"); }},
        {"fx/sparkle", [] { return Particle("fx/sparkle", "sparkle"); }},
        {"fx/star", [] { return Particle("fx/star", "star"); }},
    };
    for (int f = 0; f < 4; ++f) {
        std::string name = "world/puff_" + std::to_string(f);
        // Frame and name are copied into the closure, because both are gone once the loop moves
        // on.
        jobs.push_back({name, [f, name] { return Puff(f, name); }});
    }
    // The same drawing as puff_1, the full cloud, under a name without a frame number.
    jobs.push_back({"world/puff", [] { return Puff(1, "world/puff"); }});
    // The cloud the lobby cat eats a treat in, shown about four times the landing puff's size.
    for (int f = 0; f < 4; ++f) {
        std::string name = "treat/cloud_" + std::to_string(f);
        // The same four frames drawn on a larger canvas, so they keep their detail at that size.
        jobs.push_back({name, [f, name] { return Puff(f, name, WorldGeometry::kTreatCloudArtScale); }});
    }
    for (int b = 0; b < 4; ++b)
        jobs.push_back({"treat/fish_" + std::to_string(b), [b] { return TreatImage(b); }});
    return jobs;
}
