/*
 * Writes textures and sprites out as PNG pictures for looking at. SurfaceOf copies a rectangle of
 * straight RGBA into a new Cairo surface, which is saved directly or painted on a sheet. A contact
 * sheet is a layered sheet with one sprite per cell, so the layout is in WriteLayeredSheet alone.
 */
#include "game/art/ArtDebug.h"

#include "game/art/ArtCanvas.h"
#include "game/art/ArtPaint.h"

#include <algorithm>

namespace {

// The caller must destroy the surface. The rectangle has to lie inside the texture, whose pixels
// must be loaded, as neither is checked here.
cairo_surface_t* SurfaceOf(const mew::Texture& t, const mew::RectInt& r) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(r.width, 1), std::max(r.height, 1));
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The converter expects rows without gaps, so the rectangle is first cut out of the wider
    // texture rows. For x = 10, y = 5 in a texture 100 wide, copying starts at byte (5 * 100 + 10)
    // * 4 = 2040.
    std::vector<uint8_t> rect(static_cast<size_t>(r.width) * r.height * 4);
    for (int y = 0; y < r.height; ++y)
        std::copy_n(&t.rgba[((static_cast<size_t>(r.y) + y) * t.width + r.x) * 4], r.width * 4,
                    &rect[static_cast<size_t>(y) * r.width * 4]);
    ArtCanvas::StraightToPremultiplied(rect.data(), r.width, r.height, data, stride);
    // The pixels were written behind Cairo's back, so it must be told before it uses the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace

bool ArtDebug::WriteTexture(const mew::Texture& texture, const std::string& path) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    cairo_surface_t* s = SurfaceOf(texture, {0, 0, texture.width, texture.height});
    const bool ok = ArtCanvas::WriteSurfacePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

bool ArtDebug::WriteContactSheet(const std::vector<mew::SpritePtr>& sprites, const std::string& path,
                                 int columns, int cell, uint32_t background) {
    std::vector<std::vector<mew::SpritePtr>> cells;
    cells.reserve(sprites.size());
    for (const auto& s : sprites)
        cells.push_back({s});
    return WriteLayeredSheet(cells, path, columns, cell, background);
}

bool ArtDebug::WriteLayeredSheet(const std::vector<std::vector<mew::SpritePtr>>& cells,
                                 const std::string& path, int columns, int cell, uint32_t background) {
    columns = std::max(columns, 1);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    const int label = 14;
    ArtCanvas canvas(columns * cell, std::max(rows, 1) * (cell + label));
    cairo_t* cr = canvas.cr();
    paint::Set(cr, paint::Hex(background));
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (size_t i = 0; i < cells.size(); ++i) {
        // A skipped cell leaves its place blank, so the others keep their positions.
        if (cells[i].empty() || !cells[i][0] || !cells[i][0]->texture) continue;
        const mew::Sprite& first = *cells[i][0];
        int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + label);
        // Fits the first sprite with a 4 pixel margin, enlarging at most twice. In a cell of 100,
        // a 200x50 sprite gets min(0.46, 1.84) = 0.46, and a 20x20 one gets 2 instead of 4.6.
        double scale = std::min(1.0 * (cell - 8) / std::max(first.rect.width, 1),
                                1.0 * (cell - 8) / std::max(first.rect.height, 1));
        scale = std::min(scale, 2.0);
        for (const auto& sp : cells[i]) {
            if (!sp || !sp->texture) continue;
            cairo_surface_t* s = SurfaceOf(*sp->texture, sp->rect);
            // Each layer uses the first sprite's scale and top left corner, so layers of equal
            // size line up. The restore undoes the transform, which would otherwise build up from
            // layer to layer.
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - first.rect.width * scale) / 2,
                            cy + (cell - first.rect.height * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
        paint::Set(cr, paint::Hex(0x5a4a6a));
        cairo_move_to(cr, cx + 4, cy + cell + 10);
        cairo_show_text(cr, first.name.c_str());
    }
    return canvas.WritePng(path);
}
