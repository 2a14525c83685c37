// The headless frame's own blitter: exact copies at 1:1, straight-alpha blending with tint and fade,
// clip rectangles, turned quads, and the kept pixels following a texture's changes.
#include "platform/render/QuadBlitter.h"

#include <gtest/gtest.h>

#include <array>

using namespace mew;

namespace {

struct Frame {
    int w, h;
    std::vector<uint8_t> px;
    Frame(int w_, int h_, std::array<uint8_t, 4> fill) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_ * 4)) {
        for (size_t i = 0; i < px.size(); i += 4)
            std::copy(fill.begin(), fill.end(), px.begin() + static_cast<long>(i));
    }
    BlitFrame target() { return {px.data(), w, h, w * 4}; }
    std::array<int, 4> at(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// A 4×4 texture whose texels all differ; alpha as given.
Texture Checker(uint8_t alpha) {
    Texture t;
    t.width = t.height = 4;
    t.rgba.resize(64);
    for (int i = 0; i < 16; ++i) {
        t.rgba[i * 4] = static_cast<uint8_t>(i * 16);
        t.rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i * 16);
        t.rgba[i * 4 + 2] = static_cast<uint8_t>(i * 7);
        t.rgba[i * 4 + 3] = alpha;
    }
    return t;
}

std::array<int, 4> Texel(const Texture& t, int x, int y) {
    const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(QuadBlitterTest, OneToOneQuadsCopyTexelsAndBlendWithTintAndFade) {
    Texture tex = Checker(255);
    Frame f(8, 8, {10, 20, 30, 255});
    QuadBlitter b;
    BlitQuad q;
    q.x0 = 2, q.y0 = 3, q.x1 = 6, q.y1 = 7;
    b.Draw(f.target(), &tex, q);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(f.at(2 + x, 3 + y), Texel(tex, x, y)) << x << "," << y;
    EXPECT_EQ(f.at(1, 3), (std::array<int, 4>{10, 20, 30, 255})); // outside stays

    // Half faded and tinted red over the frame colour: rgb = src·tint·a + dst·(1−a).
    Frame g(4, 4, {0, 0, 200, 255});
    Texture white;
    white.width = white.height = 2;
    white.rgba.assign(16, 255);
    BlitQuad faded;
    faded.x1 = faded.y1 = 4;
    faded.r = 255, faded.g = 0, faded.b = 0, faded.a = 128;
    b.Draw(g.target(), &white, faded);
    const auto p = g.at(1, 1);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_NEAR(p[1], 0, 1);
    EXPECT_NEAR(p[2], 100, 1);
    EXPECT_EQ(p[3], 255);
}

// Tinted and faded runs are blended four pixels at a time; every pixel must come out as the
// one-pixel formula gives it, whatever the alphas under and over it (clear, opaque, between).
TEST(QuadBlitterTest, TintedRunsMatchThePerPixelFormulaExactly) {
    auto div255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    const int w = 19, h = 3; // runs of four and a tail
    Texture tex;
    tex.width = w, tex.height = h;
    tex.rgba.resize(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0xff; };
    for (size_t i = 0; i < tex.rgba.size(); ++i)
        tex.rgba[i] = static_cast<uint8_t>(next());
    for (int i = 0; i < w * h; i += 5)
        tex.rgba[static_cast<size_t>(i) * 4 + 3] = i % 2 ? 0 : 255;
    const std::array<uint8_t, 4> tints[] = {
        {255, 0, 0, 128}, {10, 200, 90, 255}, {255, 255, 255, 3}, {77, 1, 254, 200}};
    for (const auto& t : tints) {
        Frame f(w, h, {0, 0, 0, 255});
        for (size_t i = 0; i < f.px.size(); ++i)
            f.px[i] = static_cast<uint8_t>(next() | (i % 4 == 3 ? 0x80 : 0));
        const Frame before = f;
        QuadBlitter b;
        BlitQuad q;
        q.x1 = static_cast<float>(w), q.y1 = static_cast<float>(h);
        q.r = t[0], q.g = t[1], q.b = t[2], q.a = t[3];
        b.Draw(f.target(), &tex, q);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto s = Texel(tex, x, y);
                auto want = before.at(x, y);
                const uint32_t a = div255(static_cast<uint32_t>(s[3]) * t[3]);
                if (s[3] != 0 && a != 0) {
                    for (int k = 0; k < 3; ++k) {
                        const uint32_t pm = div255(static_cast<uint32_t>(s[k]) * s[3]);
                        const uint32_t c = div255(div255(pm * t[k]) * t[3]);
                        want[k] = static_cast<int>(std::min<uint32_t>(255, c + div255(want[k] * (255 - a))));
                    }
                    want[3] = static_cast<int>(a + div255(want[3] * (255 - a)));
                }
                EXPECT_EQ(f.at(x, y), want) << x << "," << y << " tint " << int(t[0]) << "/" << int(t[3]);
            }
    }
}

TEST(QuadBlitterTest, ClipRectsAndMirroredCoordinatesAreHonoured) {
    Texture tex = Checker(255);
    Frame f(4, 4, {0, 0, 0, 255});
    QuadBlitter b;
    BlitQuad q;
    q.x1 = q.y1 = 4;
    q.u0 = 1, q.u1 = 0; // mirrored left-right
    q.clipX0 = 1, q.clipX1 = 3, q.clipY0 = 0, q.clipY1 = 2;
    b.Draw(f.target(), &tex, q);
    EXPECT_EQ(f.at(1, 0), Texel(tex, 2, 0));
    EXPECT_EQ(f.at(2, 1), Texel(tex, 1, 1));
    EXPECT_EQ(f.at(0, 0), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(f.at(1, 2), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(QuadBlitterTest, AQuarterTurnDrawsTheTextureTurned) {
    Texture tex = Checker(255);
    Frame f(6, 6, {0, 0, 0, 255});
    QuadBlitter b;
    // Top edge of the texture runs down the frame's right column: a clockwise quarter turn.
    b.DrawTurned(f.target(), &tex, {5, 1, 0, 0}, {5, 5, 1, 0}, {1, 1, 0, 1}, BlitQuad{});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(f.at(4 - y, 1 + x), Texel(tex, x, y)) << x << "," << y;
}

TEST(QuadBlitterTest, KeptPixelsAreReusedAndRedoneWhenTheTextureChanges) {
    Texture tex = Checker(255);
    QuadBlitter b;
    BlitQuad q;
    q.x0 = 0.25f, q.y0 = 0, q.x1 = 3.25f, q.y1 = 3; // scaled and off the pixel grid
    Frame f(4, 4, {0, 0, 0, 255});
    b.Draw(f.target(), &tex, q);
    b.EndFrame();
    const auto first = f.at(1, 1);
    b.Draw(f.target(), &tex, q);
    b.EndFrame();
    EXPECT_EQ(b.keptQuads(), 1u);
    EXPECT_EQ(f.at(1, 1), first);

    std::fill(tex.rgba.begin(), tex.rgba.end(), 255);
    ++tex.version;
    b.Draw(f.target(), &tex, q);
    EXPECT_EQ(f.at(1, 1), (std::array<int, 4>{255, 255, 255, 255}));
    for (int i = 0; i < 400; ++i)
        b.EndFrame(); // quads not drawn for a while are freed
    EXPECT_EQ(b.keptQuads(), 0u);
}

} // namespace
