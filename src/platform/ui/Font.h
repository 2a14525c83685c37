#pragma once
// The UI font as the engine sees it: metrics for laying text out (per unit of font size, so layouts do
// not depend on the screen) and glyph images for drawing. The SDL backend implements it over SDL_ttf;
// Font::Current() is the one labels use. Without a backend, layouts fall back to rough fixed metrics.
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

#include <cstdint>

namespace mew {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // All values for a font size of 1 (multiply by the size in canvas units).
    virtual float Ascent(bool bold) const = 0;  // above the baseline
    virtual float Descent(bool bold) const = 0; // below the baseline, positive
    virtual float LineHeight(bool bold) const = 0;
    virtual float Advance(char32_t c, bool bold) const = 0;
    virtual float Kerning(char32_t previous, char32_t c, bool bold) const { return 0; }
};

// A rasterised glyph inside a texture page.
struct GlyphImage {
    Texture* texture = nullptr; // null for glyphs with no ink (spaces)
    RectInt rect;               // pixels in the texture
    float left = 0;             // from the pen position to the image's left edge, pixels
    float top = 0;              // from the baseline up to the image's top edge, pixels
    int pixelSize = 0;          // the size it was drawn at
};

class Font : public FontMetrics {
public:
    // The glyph drawn at about `pixelSize` pixels (the font may round to a cached size: read
    // pixelSize of the result). Never null; the pointer stays valid until the font is destroyed.
    virtual const GlyphImage& Glyph(char32_t c, bool bold, int pixelSize) = 0;

    static Font* Current();
    static void SetCurrent(Font* font);
};

// Rough metrics for when no real font is loaded (logic tests with no renderer).
class ApproximateFontMetrics : public FontMetrics {
public:
    float Ascent(bool) const override { return 0.8f; }
    float Descent(bool) const override { return 0.2f; }
    float LineHeight(bool) const override { return 1.25f; }
    float Advance(char32_t c, bool bold) const override {
        return (c == ' ' ? 0.28f : 0.55f) * (bold ? 1.05f : 1.0f);
    }
};

// The metrics labels lay out with: the current font, else the approximate ones.
const FontMetrics& CurrentFontMetrics();

} // namespace mew
