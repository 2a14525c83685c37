/*
 * Owns a Cairo surface and context for one drawing, then turns the finished pixels into a named
 * atlas image or a PNG. ToImage goes through ToRGBA, which flushes Cairo and hands its raw words
 * to PremultipliedToStraight; PNG output skips that step, as Cairo encodes its own surface. The
 * two static converters use no canvas state and undo each other, apart from rounding and the
 * colour of fully clear pixels.
 */
#include "game/art/ArtCanvas.h"

#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cstring>

// Sizes below 1 become 1, so Width and Height can differ from what was asked for.
ArtCanvas::ArtCanvas(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
}

ArtCanvas::~ArtCanvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void ArtCanvas::PremultipliedToStraight(const uint8_t* src, int width, int height, int stride, uint8_t* dst) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = src + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            // Read the whole word: Cairo's channel order is defined on the 32-bit value, not the bytes.
            uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            uint32_t a = v >> 24, r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            uint8_t* o = dst + (static_cast<size_t>(y) * width + x) * 4;
            if (a == 255) { // most pixels are opaque or clear: no division for those
                o[0] = static_cast<uint8_t>(r);
                o[1] = static_cast<uint8_t>(g);
                o[2] = static_cast<uint8_t>(b);
                o[3] = 255;
            } else if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Adding a / 2 rounds to the nearest value: r = 64 at a = 128 gives (16320 + 64) /
                // 128 = 128. The min catches a channel larger than its alpha: r = 130 at a = 128
                // would give 259, which does not fit a byte.
                o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
                o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
                o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
                o[3] = static_cast<uint8_t>(a);
            }
        }
    }
}

void ArtCanvas::StraightToPremultiplied(const uint8_t* src, int width, int height, uint8_t* dst, int stride) {
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dst + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + (static_cast<size_t>(y) * width + x) * 4;
            uint32_t a = p[3];
            // The 127 rounds to the nearest value: 128 at alpha 128 gives 16511 / 255 = 64. Alpha
            // 255 leaves the channels unchanged and alpha 0 clears them, so neither needs its own
            // case.
            uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            uint32_t v = (a << 24) | (r << 16) | (g << 8) | b;
            std::memcpy(row + x * 4, &v, 4);
        }
    }
}

std::vector<uint8_t> ArtCanvas::ToRGBA() const {
    // Cairo may hold drawing back, so it must be flushed before its memory is read directly.
    cairo_surface_flush(m_surface);
    std::vector<uint8_t> out(static_cast<size_t>(m_width) * m_height * 4);
    PremultipliedToStraight(cairo_image_surface_get_data(m_surface), m_width, m_height,
                            cairo_image_surface_get_stride(m_surface), out.data());
    return out;
}

mew::AtlasImage ArtCanvas::ToImage(std::string name, mew::Vector2 pivot, float pixelsPerUnit) const {
    mew::AtlasImage img;
    img.name = std::move(name);
    img.width = m_width;
    img.height = m_height;
    img.rgba = ToRGBA();
    img.pivot = pivot;
    img.pixelsPerUnit = pixelsPerUnit;
    return img;
}

bool ArtCanvas::WritePng(const std::string& path) const {
    return WriteSurfacePng(m_surface, path);
}

bool ArtCanvas::WriteSurfacePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    std::string png;
    // Cairo delivers the PNG in chunks; they are gathered in memory so the file is written in one
    // call, after the encoding has succeeded.
    const auto append = [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS) return false;
    std::string error;
    return mew::AtomicFile::WriteWhole(path, png, error, 0644);
}
