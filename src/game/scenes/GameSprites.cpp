#include "game/scenes/GameSprites.h"

#include "game/core/UtilsTamvex.h"
#include "platform/render/Color.h"

#if __has_include("game/art/ArtLibrary.h")
#include "game/art/ArtLibrary.h"
#define MEW_HAS_ART_LIBRARY 1
#include "platform/storage/DataFolder.h"
#endif

#include <algorithm>
#include <cmath>
#include <functional>

using namespace mew;

struct GameSprites::Art {
#ifdef MEW_HAS_ART_LIBRARY
    ArtLibrary library{ArtLibraryDesc{DataFolder::Root().string(), 2048}};
#endif
};

namespace {

using Shader = std::function<Color(float x, float y)>; // x, y in pixels from the top-left

AtlasImage Paint(std::string name, int w, int h, float ppu, const Shader& shade) {
    AtlasImage img;
    img.name = std::move(name);
    img.width = w;
    img.height = h;
    img.pixelsPerUnit = ppu;
    img.rgba.resize(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = shade(x + 0.5f, y + 0.5f);
            uint8_t* p = &img.rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    return img;
}

// Coverage of a rounded rectangle (centre cx, cy; half sizes hx, hy; corner radius r), antialiased.
float RoundRect(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto edge = [&](float x0, float y0, float x1, float y1) {
        float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
        return ((x - x0) * ey - (y - y0) * ex) / len;
    };
    float d = std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

Color Over(Color under, Color top, float coverage) {
    float a = top.a * coverage;
    float outA = a + under.a * (1 - a);
    if (outA <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / outA; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

Color Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f) * 6;
    int i = static_cast<int>(h);
    float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

// A cat body 140×100 px (1.4 × 1.0 units): a rounded loaf with ears and a pattern by id.
AtlasImage CatBody(int id) {
    Color base = id == 0 ? Color::FromHex(0xF6D55C) : Hsv(0.02f + 0.61803f * id, 0.25f + 0.35f * ((id * 7) % 5) / 4.0f, 0.95f - 0.35f * ((id * 3) % 4) / 3.0f);
    Color dark{base.r * 0.7f, base.g * 0.62f, base.b * 0.58f, 1};
    Color outline{0.28f, 0.2f, 0.2f, 1};
    int pattern = id % 4;
    return Paint("skin_" + std::to_string(id), 140, 100, 100, [=](float x, float y) {
        Color c = Color::Clear();
        float ears = std::max(Triangle(x, y, 22, 34, 34, 6, 52, 30), Triangle(x, y, 88, 30, 106, 6, 118, 34));
        float body = std::max(RoundRect(x, y, 70, 60, 62, 36, 30), ears);
        float edge = std::max(RoundRect(x, y, 70, 60, 66, 40, 33),
                              std::max(Triangle(x, y, 17, 37, 34, 1, 56, 31), Triangle(x, y, 84, 31, 106, 1, 123, 37)));
        c = Over(c, outline, edge);
        Color fill = base;
        if (pattern == 1 && std::fmod(x + y * 0.3f, 22.0f) < 7) fill = dark;                       // stripes
        if (pattern == 2 && Ellipse(x, y, 40 + (id % 3) * 25, 70, 16, 12) > 0.5f) fill = dark;    // a patch
        if (pattern == 3 && y > 72) fill = Color{1, 0.98f, 0.95f, 1};                             // white socks
        c = Over(c, fill, body);
        float innerEars = std::max(Triangle(x, y, 30, 30, 35, 14, 46, 28), Triangle(x, y, 94, 28, 105, 14, 110, 30));
        c = Over(c, Color::FromHex(0xF4A6B8), innerEars);
        return c;
    });
}

// A face 100×60 px laid over the body: eyes and mouth by variant.
AtlasImage CatFace(const std::string& name, int variant) {
    Color ink{0.2f, 0.14f, 0.14f, 1};
    Color pink = Color::FromHex(0xF08CA0);
    return Paint(name, 100, 60, 100, [=](float x, float y) {
        Color c = Color::Clear();
        float eyes = 0;
        if (variant == -1) { // eyes closed: two arcs
            eyes = std::max(std::clamp(2.2f - std::fabs(std::hypot(x - 28, y - 18) - 9), 0.0f, 1.0f) * (y > 18),
                            std::clamp(2.2f - std::fabs(std::hypot(x - 72, y - 18) - 9), 0.0f, 1.0f) * (y > 18));
        } else if (variant == -2) { // frightened: wide eyes with highlights
            eyes = std::max(Ellipse(x, y, 28, 22, 10, 12), Ellipse(x, y, 72, 22, 10, 12));
        } else {
            float r = 6.5f + (variant % 3);
            eyes = std::max(Ellipse(x, y, 28, 22, r, r + 1.5f), Ellipse(x, y, 72, 22, r, r + 1.5f));
        }
        c = Over(c, ink, eyes);
        float shine = std::max(Ellipse(x, y, 31, 18, 2.5f, 2.5f), Ellipse(x, y, 75, 18, 2.5f, 2.5f));
        if (variant != -1) c = Over(c, Color::White(), shine);
        c = Over(c, pink, Ellipse(x, y, 50, 34, 4, 3)); // nose
        float mouth;
        if (variant == -2)
            mouth = Ellipse(x, y, 50, 46, 6, 7);
        else
            mouth = std::max(std::clamp(1.8f - std::fabs(std::hypot(x - 44, y - 38) - 6), 0.0f, 1.0f) * (y > 38),
                             std::clamp(1.8f - std::fabs(std::hypot(x - 56, y - 38) - 6), 0.0f, 1.0f) * (y > 38));
        c = Over(c, ink, mouth);
        if (variant >= 0 && variant % 2 == 1) {
            float blush = std::max(Ellipse(x, y, 14, 38, 8, 4), Ellipse(x, y, 86, 38, 8, 4));
            c = Over(c, pink.WithAlpha(0.55f), blush);
        }
        return c;
    });
}

AtlasImage Solid(std::string name, int w, int h, float ppu, Color top, Color bottom, float radius) {
    return Paint(std::move(name), w, h, ppu, [=](float x, float y) {
        float cov = RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, radius);
        return Color::Lerp(top, bottom, y / h).WithAlpha(cov);
    });
}

} // namespace

GameSprites::GameSprites() : m_art(std::make_unique<Art>()) {}
GameSprites::~GameSprites() = default;

void GameSprites::BuildAll() {
    while (!BuildStep()) {}
}

float GameSprites::Progress() const { return std::min(1.0f, m_stage / 4.0f); }

bool GameSprites::BuildStep() {
#ifdef MEW_HAS_ART_LIBRARY
    if (!m_art->library.IsReady()) {
        m_art->library.BuildStep(12);
        return false;
    }
#endif
    AtlasBuilder builder(AtlasDesc{"stand-ins#" + std::to_string(m_stage)});
    switch (m_stage) {
    case 0:
        for (int i = 0; i < UtilsTamvex::SKINS; ++i) builder.Add(CatBody(i));
        break;
    case 1:
        for (int i = 0; i < UtilsTamvex::FACES; ++i) builder.Add(CatFace("face_" + std::to_string(i), i));
        builder.Add(CatFace("face_eyes_closed", -1));
        builder.Add(CatFace("face_frightened", -2));
        break;
    case 2: {
        builder.Add(Paint("world/floor", 600, 120, 100, [](float x, float y) {
            Color grass = Color::FromHex(0x7CC46A), soil = Color::FromHex(0x9A6B4A);
            float wave = 18 + 5 * std::sin(x * 0.07f);
            Color c = y < wave ? grass : Color::Lerp(soil, Color::FromHex(0x6E4A33), (y - wave) / 120);
            if (y >= wave && std::fmod(x * 0.13f + y * 0.41f, 9.0f) < 0.6f) c = Color::FromHex(0x805838);
            return c;
        }));
        builder.Add(Paint("world/puff", 120, 80, 100, [](float x, float y) {
            float cov = std::max({Ellipse(x, y, 30, 50, 26, 22), Ellipse(x, y, 60, 38, 30, 28), Ellipse(x, y, 90, 50, 26, 22)});
            return Color{1, 1, 1, 0.9f * cov};
        }));
        builder.Add(Paint("world/star", 24, 24, 100, [](float x, float y) {
            float d = std::hypot(x - 12, y - 12);
            float cross = std::max(std::clamp(1.5f - std::fabs(x - 12), 0.0f, 1.0f) * std::clamp(1 - std::fabs(y - 12) / 12, 0.0f, 1.0f),
                                   std::clamp(1.5f - std::fabs(y - 12), 0.0f, 1.0f) * std::clamp(1 - std::fabs(x - 12) / 12, 0.0f, 1.0f));
            return Color{1, 0.97f, 0.85f, std::clamp(std::max(1.4f - d / 3.5f, cross), 0.0f, 1.0f)};
        }));
        builder.Add(Paint("world/cloud", 260, 120, 100, [](float x, float y) {
            float cov = std::max({Ellipse(x, y, 70, 78, 55, 38), Ellipse(x, y, 130, 56, 62, 50), Ellipse(x, y, 195, 80, 55, 34),
                                  RoundRect(x, y, 130, 95, 110, 20, 18)});
            return Color{1, 1, 1, 0.85f * cov};
        }));
        builder.Add(Paint("world/glow", 220, 220, 100, [](float x, float y) {
            float d = std::hypot(x - 110, y - 110) / 110;
            return Color{1, 0.95f, 0.7f, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f)};
        }));
        builder.Add(Paint("world/confetti", 16, 10, 100, [](float, float) { return Color::White(); }));
        builder.Add(Paint("world/lobby_wall", 200, 200, 20, [](float x, float y) {
            Color a = Color::FromHex(0xFBE3D0), b = Color::FromHex(0xF6D2BB);
            Color c = std::fmod(x, 40.0f) < 20 ? a : b;
            if (y > 150) c = Color::Lerp(Color::FromHex(0xC58B62), Color::FromHex(0xA9714C), (y - 150) / 50);
            if (y > 146 && y <= 150) c = Color::FromHex(0xFFF6EC);
            return c;
        }));
        builder.Add(Paint("world/cushion", 260, 80, 100, [](float x, float y) {
            float cov = RoundRect(x, y, 130, 44, 126, 32, 30);
            Color c = Color::Lerp(Color::FromHex(0xE86A7A), Color::FromHex(0xC94E60), y / 80);
            return c.WithAlpha(cov);
        }));
        break;
    }
    case 3:
        builder.Add(Solid("ui/panel", 96, 96, 100, Color::FromHex(0xFFF8EE), Color::FromHex(0xFCE9D4), 36));
        builder.Add(Solid("ui/button_green", 96, 96, 100, Color::FromHex(0x7FD36E), Color::FromHex(0x4FAE48), 40));
        builder.Add(Solid("ui/button_orange", 96, 96, 100, Color::FromHex(0xFFB65C), Color::FromHex(0xF08A2C), 40));
        builder.Add(Solid("ui/dim", 8, 8, 100, Color{0.1f, 0.08f, 0.2f, 0.55f}, Color{0.1f, 0.08f, 0.2f, 0.55f}, 0));
        builder.Add(Solid("ui/pill", 96, 96, 100, Color{1, 1, 1, 0.85f}, Color{1, 1, 1, 0.75f}, 46));
        builder.Add(Paint("icon/coin", 64, 64, 100, [](float x, float y) {
            Color c = Over(Color::Clear(), Color::FromHex(0xC98A12), Ellipse(x, y, 32, 32, 30, 30));
            c = Over(c, Color::FromHex(0xFFD23F), Ellipse(x, y, 32, 30, 25, 25));
            c = Over(c, Color::FromHex(0xFFE98A), RoundRect(x, y, 32, 30, 5, 13, 4));
            return c;
        }));
        builder.Add(Paint("icon/back", 64, 64, 100, [](float x, float y) {
            float arrow = std::max(Triangle(x, y, 12, 32, 34, 12, 34, 52), RoundRect(x, y, 40, 32, 14, 7, 3));
            return Color{1, 1, 1, arrow};
        }));
        for (int f = 0; f < 2; ++f)
            builder.Add(Paint("ui/tap_" + std::to_string(f), 120, 140, 100, [f](float x, float y) {
                float dy = f ? 10.0f : 0.0f;
                float finger = std::max(RoundRect(x, y, 60, 50 + dy, 13, 36, 13), RoundRect(x, y, 66, 98 + dy, 40, 34, 22));
                Color c = Over(Color::Clear(), Color::FromHex(0x5A4A4A), finger);
                float inner = std::max(RoundRect(x, y, 60, 50 + dy, 9, 32, 9), RoundRect(x, y, 66, 98 + dy, 36, 30, 18));
                c = Over(c, Color::White(), inner);
                if (f) c = Over(c, Color::White().WithAlpha(0.8f),
                                std::clamp(2.5f - std::fabs(std::hypot(x - 60, y - 18) - 14), 0.0f, 1.0f));
                return c;
            }));
        break;
    default:
        return true;
    }
    m_own.Merge(builder.Build());
    ++m_stage;
    return m_stage >= 4;
}

SpritePtr GameSprites::Get(std::string_view name) const {
#ifdef MEW_HAS_ART_LIBRARY
    if (SpritePtr s = m_art->library.Get(name)) return s;
#endif
    return m_own.Find(name);
}
