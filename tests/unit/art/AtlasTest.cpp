/*
 * Checks that the atlas builder packs images into bounded pages without losing or mixing their
 * pixels. Images go in through Add, Build turns them into a sprite library, and the tests read the
 * pages back through each sprite's rectangle. Test images carry their own index and coordinates in
 * their colours, so a pixel's value tells where it came from.
 */
#include "platform/render/Atlas.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace mew;

namespace {

// An image whose every pixel encodes its own index and position, so a misplaced copy is caught.
AtlasImage Pattern(int index, int w, int h) {
    AtlasImage img;
    img.name = "img_" + std::to_string(index);
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Values wrap at 256, so image 256 carries the same red as image 0. Checks on larger
            // images must apply the same cast to what they expect.
            p[0] = static_cast<uint8_t>(index);
            p[1] = static_cast<uint8_t>(x);
            p[2] = static_cast<uint8_t>(y);
            p[3] = 255;
        }
    return img;
}

// Grows both rectangles by the padding, so neighbours need twice the padding between them. With a
// padding of 2, an image covering x 2 to 11 allows the next one to start at 16 but not at 15.
bool Overlap(const RectInt& a, const RectInt& b, int pad) {
    return a.x - pad < b.x + b.width + pad && b.x - pad < a.x + a.width + pad &&
           a.y - pad < b.y + b.height + pad && b.y - pad < a.y + a.height + pad;
}

} // namespace

TEST(Atlas, PacksWithoutOverlapInsidePagesAndKeepsPixels) {
    // The fixed seed repeats the same sizes on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(1, 300);
    const int pad = 2, count = 400;
    AtlasBuilder builder({.name = "test", .maxPageSize = 1024, .padding = pad});
    for (int i = 0; i < count; ++i)
        builder.Add(Pattern(i, size(rng), size(rng)));
    SpriteLibrary lib = builder.Build();

    ASSERT_EQ(lib.Size(), static_cast<size_t>(count));
    EXPECT_GT(lib.Pages().size(), 1u); // 400 images of up to 300² cannot fit one 1024 page
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < count; ++i) {
        SpritePtr s = lib.Find("img_" + std::to_string(i));
        ASSERT_TRUE(s);
        const Texture& t = *s->texture;
        EXPECT_LE(t.width, 1024);
        EXPECT_LE(t.height, 1024);
        // The padding must also fit between the image and the page's border, on all four sides.
        EXPECT_GE(s->rect.x, pad);
        EXPECT_GE(s->rect.y, pad);
        EXPECT_LE(s->rect.x + s->rect.width + pad, t.width);
        EXPECT_LE(s->rect.y + s->rect.height + pad, t.height);
        // Every pixel landed where the sprite says.
        for (int y = 0; y < s->rect.height; ++y)
            for (int x = 0; x < s->rect.width; ++x) {
                const uint8_t* p =
                    &t.rgba[((static_cast<size_t>(s->rect.y) + y) * t.width + s->rect.x + x) * 4];
                ASSERT_EQ(p[0], static_cast<uint8_t>(i));
                ASSERT_EQ(p[1], static_cast<uint8_t>(x));
                ASSERT_EQ(p[2], static_cast<uint8_t>(y));
            }
        sprites.push_back(s);
    }
    // Each page is as large as what it holds, no larger.
    std::map<const Texture*, std::pair<int, int>> extent;
    for (const SpritePtr& s : sprites) {
        // A page seen for the first time starts at 0 by 0 and grows to the furthest padded edge of
        // its sprites.
        auto& [w, h] = extent[s->texture.get()];
        w = std::max(w, s->rect.x + s->rect.width + pad);
        h = std::max(h, s->rect.y + s->rect.height + pad);
    }
    for (const auto& [page, wh] : extent) {
        EXPECT_EQ(page->width, wh.first) << page->name;
        EXPECT_EQ(page->height, wh.second) << page->name;
    }
    for (size_t a = 0; a < sprites.size(); ++a)
        for (size_t b = a + 1; b < sprites.size(); ++b)
            if (sprites[a]->texture == sprites[b]->texture) {
                // Only sprites on the same page can collide, since each page has coordinates of
                // its own.
                ASSERT_FALSE(Overlap(sprites[a]->rect, sprites[b]->rect, pad))
                    << sprites[a]->name << " and " << sprites[b]->name;
            }
}

TEST(Atlas, PaddingRepeatsEdgePixels) {
    AtlasBuilder builder({.padding = 3});
    builder.Add(Pattern(9, 5, 4));
    SpriteLibrary lib = builder.Build();
    SpritePtr s = lib.Find("img_9");
    ASSERT_TRUE(s);
    const Texture& t = *s->texture;
    // Takes page coordinates, so it can reach the padding outside the sprite's rectangle.
    auto px = [&](int x, int y) { return &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4]; };
    // Left of column 0 and above row 0 repeat the corner; right of the last column repeats it.
    EXPECT_EQ(px(s->rect.x - 3, s->rect.y - 3)[1], 0);
    EXPECT_EQ(px(s->rect.x - 3, s->rect.y - 3)[3], 255);
    // The image is 5 by 4, so its last column is 4 and its last row 3. Both probes, here and
    // below, hit the outermost of the three padding pixels and must find those values repeated.
    EXPECT_EQ(px(s->rect.x + 5 + 2, s->rect.y + 1)[1], 4);
    EXPECT_EQ(px(s->rect.x + 1, s->rect.y + 4 + 2)[2], 3);
}

TEST(Atlas, OversizedTilingAndMalformedImages) {
    AtlasBuilder builder({.name = "x", .maxPageSize = 256, .padding = 2});
    // An image too large for maxPageSize gets a page to itself. The width of exactly 300 expected
    // below shows that no padding is added there.
    builder.Add(Pattern(1, 300, 40)); // wider than a page
    AtlasImage tile = Pattern(2, 64, 64);
    tile.ownTexture = true;
    builder.Add(tile);
    AtlasImage broken = Pattern(3, 10, 10);
    // A 10 by 10 image needs 400 bytes. With any other count it becomes a fully laid out but
    // transparent sprite, so lookups by its name still succeed.
    broken.rgba.resize(7); // wrong byte count
    builder.Add(broken);
    builder.Add(Pattern(4, 20, 20));
    SpriteLibrary lib = builder.Build();

    SpritePtr big = lib.Find("img_1"), own = lib.Find("img_2"), bad = lib.Find("img_3"),
              small = lib.Find("img_4");
    ASSERT_TRUE(big && own && bad && small);
    EXPECT_EQ(big->texture->width, 300);
    EXPECT_EQ(own->texture->width, 64);
    EXPECT_EQ(own->rect, (RectInt{0, 0, 64, 64}));
    EXPECT_NE(own->texture, small->texture);
    EXPECT_EQ(bad->texture, small->texture); // the blank stand-in is packed like any other
    EXPECT_EQ(
        bad->texture->rgba[(static_cast<size_t>(bad->rect.y) * bad->texture->width + bad->rect.x) * 4 + 3],
        0);
    EXPECT_EQ(lib.Find("nope"), nullptr);
    // Build leaves nothing waiting in the builder.
    EXPECT_EQ(builder.PendingCount(), 0u);
}
