/*
 * Prepares the scene's sprites in steps and looks them up by name. `BuildStep` first advances the
 * art library; once that is ready, one further call paints the two tap frames, registers the rich
 * text icons and raises `m_stage`, which marks the end for `Progress` and later calls.
 */
#include "game/scenes/GameSprites.h"

#include "game/core/UtilsTamvex.h"
#include "platform/render/Color.h"

#include "game/art/ArtLibrary.h"
#include "game/art/BakedArt.h"
#include "game/art/GameArt.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace mew;

struct GameSprites::Art {
    GameArt library{{"game", DataFolder::Root(), BakedArt::Folder(), true}};
};

namespace {

using Shader = std::function<Color(float x, float y)>; // x, y in pixels from the top-left

// Fills a row-major RGBA image, four bytes a pixel, sampling `shade` at pixel centres (hence the
// 0.5).
AtlasImage Paint(std::string name, int w, int h, float ppu, const Shader& shade) {
    AtlasImage img;
    img.name = std::move(name);
    img.width = w;
    img.height = h;
    img.pixelsPerUnit = ppu;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = shade(x + 0.5f, y + 0.5f);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    return img;
}

// Coverage of a rounded rectangle (centre cx, cy; half sizes hx, hy; corner radius r), antialiased.
float RoundRect(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // `outside` is the signed distance to the edge: negative within, 0 on it. Coverage there is
    // 0.5, reaching 1 or 0 half a pixel to either side. `r` must not exceed `hx` or `hy`.
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

Color Over(Color under, Color top, float coverage) {
    float a = top.a * coverage;
    float outA = a + under.a * (1 - a);
    // Nothing visible in either layer; returning here avoids dividing by zero below.
    if (outA <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / outA; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

} // namespace

GameSprites::GameSprites() : m_art(std::make_unique<Art>()) {}
// Defined here because `unique_ptr` needs the complete `Art` to delete it.
GameSprites::~GameSprites() = default;

void GameSprites::BuildAll() {
    while (!BuildStep()) {
    }
}

float GameSprites::Progress() const {
    // Held at 0.99 until the last step is done, so 1 means the tap frames exist too.
    return m_stage > 0 ? 1.0f : m_art->library.Progress() * 0.99f;
}

bool GameSprites::BuildStep() {
    if (!m_art->library.IsReady()) {
        m_art->library.BuildStep(12);
        // False even if this step finished the library; the extras wait for the next call.
        return false;
    }
    if (m_stage > 0) return true;
    // The two frames of the tap hint: a pointing hand, then the hand pressed with a ripple.
    AtlasBuilder builder(AtlasDesc{"gameplay-extras"});
    for (int f = 0; f < 2; ++f)
        // Tall enough for the pressed frame, which sits 10 px lower, to keep its rounded bottom.
        builder.Add(Paint("ui/tap_" + std::to_string(f), 120, 166, 100, [f](float x, float y) {
            float dy = f ? 10.0f : 0.0f;
            Color line = Color::FromHex(0x6B4A6E);
            float outer =
                std::max(RoundRect(x, y, 54, 58 + dy, 15, 40, 15), RoundRect(x, y, 64, 110 + dy, 42, 34, 24));
            Color c = Over(Color::Clear(), line, outer);
            // Each half size and radius is 5 less than in `outer`, leaving a 5 px outline.
            float inner =
                std::max(RoundRect(x, y, 54, 58 + dy, 10, 35, 10), RoundRect(x, y, 64, 110 + dy, 37, 29, 19));
            c = Over(c, Color::FromHex(0xFFF8EF), inner);
            if (f) {
                // A ring of radius 15 around (54, 20): solid within 2 px of the circle, gone at 3.
                float ring = std::clamp(3.0f - std::fabs(std::hypot(x - 54, y - 20) - 15), 0.0f, 1.0f);
                c = Over(c, Color::FromHex(0xFFFFFF, 0.9f), ring);
            }
            return c;
        }));
    m_own.Merge(builder.Build());
    // Inline icons of rich text (<sprite=N>; the coin of every price is 15).
    for (int i = 0; i < static_cast<int>(RichTextIndex::Count); ++i)
        mew::RichTextSprites::Register(i, m_art->library.Get(ArtLibrary::RichTextName(i)));
    ++m_stage;
    return true;
}

SpritePtr GameSprites::Get(std::string_view name) const {
    // The library wins when both hold the name.
    if (SpritePtr s = m_art->library.Get(name)) return s;
    return m_own.Find(name);
}
