#pragma once
// A Cairo drawing surface for one sprite. Cairo keeps pixels as native-endian 32-bit words with
// premultiplied alpha; textures want straight RGBA bytes, so ToImage converts (unpremultiplies) once
// when the drawing is done. The canvas may carry a user transform (e.g. world units) set by the caller.
#include "platform/render/Atlas.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Straight-alpha RGBA8 bytes of the surface, rows top to bottom.
    std::vector<uint8_t> ToRGBA() const;
    mew::AtlasImage ToImage(std::string name, mew::Vector2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100.0f) const;
    // Both write through AtomicFile.
    bool WritePng(const std::string& path) const;
    static bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path);

    // Converts rows of Cairo ARGB32 words (premultiplied) into straight RGBA bytes.
    static void PremultipliedToStraight(const uint8_t* src, int width, int height, int stride, uint8_t* dst);
    // The other way, for putting finished RGBA images on a canvas (contact sheets).
    static void StraightToPremultiplied(const uint8_t* src, int width, int height, uint8_t* dst, int stride);

private:
    int m_width, m_height;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};
