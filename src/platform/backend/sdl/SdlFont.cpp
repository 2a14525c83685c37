/*
 * Loads the UI font through SDL_ttf and serves its metrics and glyph images. LoadUiFont settles
 * four file paths and opens a regular and a bold weight, each with a fallback face. Metrics are
 * measured at one reference size and returned as fractions of the font size. Glyph images are
 * drawn on first request, cropped, packed into shared texture pages and cached for the life of the
 * font.
 */
#include "platform/backend/sdl/SdlFont.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace mew {
namespace {

// An advance of 32 pixels at this size is returned as 32 / 64 = 0.5, which the caller multiplies
// by its own text size.
constexpr int kReferenceSize = 64;
constexpr int kPageSize = 1024;
// Empty pixels around each glyph keep its neighbours from bleeding in when the page is sampled
// with filtering.
constexpr int kPadding = 1;

// Rounds a pixel size to a cached step: exact up to 40, then 4s, then 8s, at most 256.
int BucketSize(int px) {
    // Adding half a step before the integer division rounds to the nearest step: 50 gives 52 / 4 *
    // 4 = 52, and 100 gives 104 / 8 * 8 = 104. Fewer distinct sizes mean fewer open fonts and
    // cached glyphs.
    px = std::clamp(px, 4, 256);
    if (px <= 40) return px;
    if (px <= 96) return (px + 2) / 4 * 4;
    return (px + 4) / 8 * 8;
}

// One weight: the main face and the fallback face, each opened at the sizes asked for.
struct Face {
    // Kept so that Sized can open further sizes later; Open empties the path of a file it could
    // not use.
    std::string path, fallbackPath;
    TTF_Font* reference = nullptr;
    TTF_Font* fallbackReference = nullptr;
    // Main and fallback face by bucketed pixel size; either may be null.
    std::unordered_map<int, std::pair<TTF_Font*, TTF_Font*>> sized;
    std::array<float, 128> asciiAdvance{};

    ~Face() {
        for (auto& [size, fonts] : sized) {
            if (fonts.first) TTF_CloseFont(fonts.first);
            if (fonts.second) TTF_CloseFont(fonts.second);
        }
        if (reference) TTF_CloseFont(reference);
        if (fallbackReference) TTF_CloseFont(fallbackReference);
    }

    // The reference face that has the character (the fallback when the main one lacks it).
    TTF_Font* ReferenceFor(char32_t c) const {
        if (reference && TTF_GlyphIsProvided32(reference, c)) return reference;
        if (fallbackReference && TTF_GlyphIsProvided32(fallbackReference, c)) return fallbackReference;
        // Neither face has the character, so its missing-glyph metrics come from the main face if
        // there is one.
        return reference ? reference : fallbackReference;
    }

    // Opens both faces on the first request for a size. Null results are stored too, so a file
    // that failed is not tried again for that size.
    std::pair<TTF_Font*, TTF_Font*>& Sized(int px) {
        auto it = sized.find(px);
        if (it != sized.end()) return it->second;
        TTF_Font* a = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
        TTF_Font* b = fallbackPath.empty() ? nullptr : TTF_OpenFont(fallbackPath.c_str(), px);
        for (TTF_Font* f : {a, b})
            if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        return sized.emplace(px, std::make_pair(a, b)).first->second;
    }
};

class SdlFont : public Font {
public:
    SdlFont() { TTF_Init(); }
    // Both faces must close their fonts before TTF_Quit shuts the library down, hence the explicit
    // resets.
    ~SdlFont() override {
        if (Font::Current() == this) Font::SetCurrent(nullptr);
        m_faces[0].reset();
        m_faces[1].reset();
        TTF_Quit();
    }

    // Succeeds if at least one of the two files opens. On failure the weight keeps the face it
    // had, since m_faces is assigned last.
    bool Open(int weight, const std::string& path, const std::string& fallback, std::string& error) {
        auto face = std::make_unique<Face>();
        face->path = path;
        face->fallbackPath = fallback;
        if (!path.empty()) face->reference = TTF_OpenFont(path.c_str(), kReferenceSize);
        if (!fallback.empty()) face->fallbackReference = TTF_OpenFont(fallback.c_str(), kReferenceSize);
        if (!face->reference) {
            if (!path.empty()) Log::Warning("Cannot open the font " + path + ": " + TTF_GetError());
            face->path.clear();
        }
        if (!face->fallbackReference) face->fallbackPath.clear();
        if (!face->reference && !face->fallbackReference) {
            error = "no usable font file (tried \"" + path + "\" and \"" + fallback + "\")";
            return false;
        }
        for (int c = 0; c < 128; ++c)
            face->asciiAdvance[c] = MeasureAdvance(*face, static_cast<char32_t>(c));
        m_faces[weight] = std::move(face);
        return true;
    }

    float Ascent(bool bold) const override { return TTF_FontAscent(Metrics(bold)) / float(kReferenceSize); }
    float Descent(bool bold) const override {
        // SDL_ttf gives the descent as a negative number; the sign is turned so callers get a
        // positive depth.
        return -TTF_FontDescent(Metrics(bold)) / float(kReferenceSize);
    }
    float LineHeight(bool bold) const override {
        return TTF_FontLineSkip(Metrics(bold)) / float(kReferenceSize);
    }
    float Advance(char32_t c, bool bold) const override {
        const Face& f = FaceOf(bold);
        if (c < 128) return f.asciiAdvance[c];
        return MeasureAdvance(f, c);
    }
    float Kerning(char32_t a, char32_t b, bool bold) const override {
        TTF_Font* ref = FaceOf(bold).reference;
        // Only pairs found in the main face are kerned; a pair with a character from the fallback
        // gets 0.
        if (!ref || !TTF_GlyphIsProvided32(ref, a) || !TTF_GlyphIsProvided32(ref, b)) return 0;
        return TTF_GetFontKerningSizeGlyphs32(ref, a, b) / float(kReferenceSize);
    }

    const GlyphImage& Glyph(char32_t c, bool bold, int pixelSize) override {
        int px = BucketSize(pixelSize);
        // Packs the three parts without overlap: bold in bit 0, the size (at most 256) from bit 1,
        // the character from bit 16. A bold 'A' at 20 px gives 65 × 65536 + 40 + 1 = 4259881.
        uint64_t key = (static_cast<uint64_t>(c) << 16) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
        auto it = m_glyphs.find(key);
        if (it != m_glyphs.end()) return it->second;
        // Blank results are cached as well. The returned reference stays valid as the map grows,
        // because its entries do not move.
        return m_glyphs.emplace(key, Rasterise(c, bold, px)).first->second;
    }

    size_t pageCount() const { return m_pages.size(); }

private:
    // Weight 0 must be loaded before any metric or glyph is asked for; bold uses it when weight 1
    // is absent.
    const Face& FaceOf(bool bold) const { return bold && m_faces[1] ? *m_faces[1] : *m_faces[0]; }
    Face& FaceOf(bool bold) { return bold && m_faces[1] ? *m_faces[1] : *m_faces[0]; }
    TTF_Font* Metrics(bool bold) const {
        const Face& f = FaceOf(bold);
        return f.reference ? f.reference : f.fallbackReference;
    }

    static float MeasureAdvance(const Face& f, char32_t c) {
        TTF_Font* font = f.ReferenceFor(c);
        int minx, maxx, miny, maxy, advance = 0;
        // Half the font size stands in when no face can measure the character.
        if (!font || TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.5f;
        return advance / float(kReferenceSize);
    }

    GlyphImage Rasterise(char32_t c, bool bold, int px) {
        GlyphImage out;
        out.pixelSize = px;
        Face& face = FaceOf(bold);
        auto& fonts = face.Sized(px);
        TTF_Font* font = fonts.first && TTF_GlyphIsProvided32(fonts.first, c) ? fonts.first : nullptr;
        if (!font && fonts.second && TTF_GlyphIsProvided32(fonts.second, c)) font = fonts.second;
        if (!font) font = fonts.first ? fonts.first : fonts.second; // draws the missing-glyph box
        // Spaces have no ink, so they return without a texture; their width comes from Advance.
        if (!font || c == U' ' || c == 0xA0) return out;
        int minx = 0, maxx, miny, maxy, advance;
        TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance);
        // Drawn in white, so the shape lies in the alpha channel alone.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
        if (!s) return out;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return out;
        // Crop to the ink.
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        auto alphaAt = [&](int x, int y) {
            return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        };
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // A glyph without any ink takes no room on a page.
        if (x1 < 0) {
            SDL_FreeSurface(rgba);
            return out;
        }
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        RectInt slot;
        Texture* page = Place(w, h, slot);
        if (!page) {
            SDL_FreeSurface(rgba);
            return out;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* d = &page->rgba[((slot.y + y) * page->width + slot.x + x) * 4];
                d[0] = d[1] = d[2] = 255;
                d[3] = alphaAt(x0 + x, y0 + y);
            }
        ++page->version;
        SDL_FreeSurface(rgba);
        // The surface's left edge is the pen position (shifted right for glyphs reaching left of it);
        // its top row is the font's ascent line.
        int penX = minx < 0 ? -minx : 0;
        out.texture = page;
        out.rect = slot;
        // With minx = -2 the pen sits 2 pixels into the surface, so ink starting at column 0 gets
        // left = -2. For the top, an ascent of 50 and ink from row 12 give 38 pixels above the
        // baseline.
        out.left = static_cast<float>(x0 - penX);
        out.top = static_cast<float>(TTF_FontAscent(font) - y0);
        return out;
    }

    // Shelf packing into the newest page; a new page when it is full.
    Texture* Place(int w, int h, RectInt& slot) {
        // Too big even for an empty page; Rasterise then returns a glyph without a texture.
        if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return nullptr;
        if (m_pages.empty() || !Fits(w, h)) {
            auto page = std::make_shared<Texture>();
            page->width = page->height = kPageSize;
            page->rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
            page->name = "glyphs#" + std::to_string(m_pages.size());
            m_pages.push_back(page);
            m_shelfX = kPadding;
            m_shelfY = kPadding;
            m_shelfH = 0;
        }
        // Starts a new shelf below the tallest glyph of this one: at x = 1000 a 30-pixel glyph
        // would reach 1031, past 1024, so a shelf at y = 1 with height 40 is followed by one at y
        // = 42.
        if (m_shelfX + w + kPadding > kPageSize) {
            m_shelfY += m_shelfH + kPadding;
            m_shelfX = kPadding;
            m_shelfH = 0;
        }
        slot = {m_shelfX, m_shelfY, w, h};
        m_shelfX += w + kPadding;
        m_shelfH = std::max(m_shelfH, h);
        return m_pages.back().get();
    }
    // Foretells where Place would put the glyph, on this shelf or the next, so both must use the
    // same padding sums.
    bool Fits(int w, int h) const {
        if (m_shelfX + w + kPadding <= kPageSize) return m_shelfY + h + kPadding <= kPageSize;
        return m_shelfY + m_shelfH + kPadding + h + kPadding <= kPageSize;
    }

    std::unique_ptr<Face> m_faces[2];
    std::unordered_map<uint64_t, GlyphImage> m_glyphs;
    // Glyph images point into these textures, which stay put as the list grows since each is
    // allocated on its own.
    std::vector<std::shared_ptr<Texture>> m_pages;
    // Describes the newest page only; space left on older pages is not used again.
    int m_shelfX = 0, m_shelfY = 0, m_shelfH = 0;
};

} // namespace

std::unique_ptr<Font> LoadUiFont(const UiFontDesc& desc, std::string* error) {
    // Only the fonts not given are looked up, all from one configuration.
    const std::string* given[] = {&desc.regularPath, &desc.boldPath, &desc.fallbackPath,
                                  &desc.fallbackBoldPath};
    // All three arrays share one order: regular, bold, fallback, fallback bold.
    const char* patterns[] = {"Quicksand:medium", "Quicksand:bold", "DejaVu Sans", "DejaVu Sans:bold"};
    const char* known[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
                           "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    std::vector<std::string> wanted;
    for (int i = 0; i < 4; ++i)
        if (given[i]->empty()) wanted.emplace_back(patterns[i]);
    const std::vector<std::string> found = wanted.empty() ? wanted : FindFontFiles(wanted);
    std::string paths[4];
    size_t next = 0;
    for (int i = 0; i < 4; ++i) {
        if (!given[i]->empty()) {
            paths[i] = *given[i];
            continue;
        }
        // Results are taken in the order of the patterns, skipping paths that were given: with
        // only the bold path set, found[1] belongs to the fallback.
        paths[i] = found[next++];
        std::error_code ec;
        if (paths[i].empty() && std::filesystem::exists(known[i], ec)) paths[i] = known[i];
    }
    const std::string &regular = paths[0], &bold = paths[1], &fallback = paths[2], &fallbackBold = paths[3];

    auto font = std::make_unique<SdlFont>();
    std::string why;
    if (!font->Open(0, regular, fallback, why)) {
        if (error) *error = why;
        return nullptr;
    }
    // When neither bold file opens, the regular files serve as weight 1 and bold text appears in
    // the regular face.
    if (!font->Open(1, bold, fallbackBold, why)) font->Open(1, regular, fallback, why);
    return font;
}

} // namespace mew
