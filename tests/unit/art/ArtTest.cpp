/*
 * Checks that cats, faces, icons and furniture are drawn, packed and read from their catalogues as
 * the game expects. The canvas tests pin down the conversion from Cairo's premultiplied words to
 * straight RGBA, on which the later pixel comparisons rest. Tests on the fixture share one fully
 * built library and read sprites back out of its texture pages, while the step and packaged-data
 * tests build libraries of their own. The catalogue tests feed good and broken JSON to the parsers
 * and look at both the fallback looks and the captured log. Drawings are compared with one another
 * or against minimum pixel counts, so no reference images are needed.
 */
#include "game/art/ArtCanvas.h"
#include "game/art/ArtCatalog.h"
#include "game/art/ArtLibrary.h"
#include "game/art/CatArt.h"
#include "game/art/FaceArt.h"
#include "game/art/IconArt.h"
#include "game/scenes/StartupArt.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

using mew::SpritePtr;

namespace {

// Copies a sprite's own pixels out of the page it was packed into, as tightly packed RGBA rows.
// Two sprites can then be compared byte for byte wherever the packer placed them.
std::vector<uint8_t> Pixels(const mew::Sprite& s) {
    std::vector<uint8_t> out;
    const mew::Texture& t = *s.texture;
    for (int y = 0; y < s.rect.height; ++y) {
        // Rows are spaced by the page's width, not the sprite's. On a page 100 wide, a sprite at x
        // 10, y 2 begins at pixel 210, which is byte 840.
        const uint8_t* row = &t.rgba[((static_cast<size_t>(s.rect.y) + y) * t.width + s.rect.x) * 4];
        out.insert(out.end(), row, row + s.rect.width * 4);
    }
    return out;
}

// Counts pixels with alpha 17 or more, so faint antialiased fringes do not pass for a drawing. The
// walk starts at byte 3 and moves by 4, which touches alpha bytes and nothing else.
size_t OpaquePixels(const std::vector<uint8_t>& rgba) {
    size_t n = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        n += rgba[i] > 16;
    return n;
}

// Builds a pixel the way Cairo's ARGB32 format lays it out, alpha in the top byte and blue in the
// lowest. The colour channels passed in must already be multiplied by alpha, so none may exceed
// it.
uint32_t Word(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace

TEST(ArtCanvas, UnpremultipliesCairoWordsExactly) {
    struct Case {
        uint32_t word;
        uint8_t r, g, b, a;
    };
    // Expected channels are colour * 255 / alpha, rounded to nearest. In the fourth case green is
    // 32 * 255 / 64 = 127.5, giving 128, and blue is 16 * 255 / 64 = 63.75, giving 64. Alpha 0
    // must yield zeros instead of a division by zero, and alpha 1 is the coarsest case, where a
    // channel can only be 0 or 255.
    const Case cases[] = {
        {Word(128, 128, 0, 0), 255, 0, 0, 128}, // 50% red
        {Word(255, 255, 255, 255), 255, 255, 255, 255}, {Word(0, 0, 0, 0), 0, 0, 0, 0},
        {Word(64, 0, 32, 16), 0, 128, 64, 64}, // a quarter-opaque, half green
        {Word(200, 10, 100, 200), 13, 128, 255, 200},   {Word(1, 1, 0, 1), 255, 0, 255, 1},
    };
    for (const Case& c : cases) {
        uint8_t src[4], dst[4];
        // Cairo stores a pixel as a native-endian 32-bit word, so copying the word's bytes gives
        // the same memory layout a real surface has on this machine.
        std::memcpy(src, &c.word, 4);
        ArtCanvas::PremultipliedToStraight(src, 1, 1, 4, dst);
        EXPECT_EQ(dst[0], c.r) << std::hex << c.word;
        EXPECT_EQ(dst[1], c.g) << std::hex << c.word;
        EXPECT_EQ(dst[2], c.b) << std::hex << c.word;
        EXPECT_EQ(dst[3], c.a) << std::hex << c.word;
    }
}

TEST(ArtCanvas, ReadsRealCairoPixelsInRgbaOrder) {
    // Row 0 holds two half-transparent red pixels and then two solid blue ones, and row 1 is one
    // faint colour throughout. With four bytes a pixel, byte 8 starts the first blue pixel and
    // byte 16 starts row 1.
    ArtCanvas canvas(4, 2);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_rectangle(cr, 0, 0, 2, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_rectangle(cr, 2, 0, 2, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.2, 0.6, 1.0, 0.25);
    cairo_rectangle(cr, 0, 1, 4, 1);
    cairo_fill(cr);
    std::vector<uint8_t> px = canvas.ToRGBA();
    ASSERT_EQ(px.size(), 4u * 2 * 4);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
    EXPECT_EQ((std::vector<uint8_t>(px.begin() + 8, px.begin() + 12)),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    // A faint translucent colour survives the round trip within Cairo's 8-bit premultiplied precision.
    const uint8_t* p = &px[16];
    // At alpha 64 one premultiplied step is worth about 255 / 64, or 4 straight levels, hence the
    // tolerance of 5. Red is stored as 0.2 * 0.25 * 255, about 13, and comes back as 52 instead of
    // 51. Full blue equals alpha in storage, so it returns as exactly 255.
    EXPECT_NEAR(p[0], 51, 5);
    EXPECT_NEAR(p[1], 153, 5);
    EXPECT_EQ(p[2], 255);
    EXPECT_NEAR(p[3], 64, 1);
    // Empty pixels stay fully transparent black rather than garbage colour.
    ArtCanvas empty(2, 2);
    for (uint8_t v : empty.ToRGBA())
        EXPECT_EQ(v, 0);
}

// Builds the library once for the whole suite, since every test here only reads from it. A test
// that changed s_lib would affect the ones that run after it.
class ArtLibraryTest : public ::testing::Test {
protected:
    // Built like the game builds it: from the skins of the data folder.
    static void SetUpTestSuite() {
        // The data folder root is shared by the whole process, so the old one is kept for
        // TearDownTestSuite to put back. The new root has to be set before the library is created,
        // or the library would be built from another folder's skins.
        s_previousRoot = new std::filesystem::path(mew::DataFolder::Root());
        mew::DataFolder::SetRoot(MEWSTACK_TEST_DATA_DIR);
        s_lib = new ArtLibrary();
        s_lib->BuildAll();
    }
    static void TearDownTestSuite() {
        delete s_lib;
        s_lib = nullptr;
        // Restores the root for suites that run later in the same process. The saved path may be
        // freed only after this call has read it.
        mew::DataFolder::SetRoot(*s_previousRoot);
        delete s_previousRoot;
    }
    // Owned by the fixture, from SetUpTestSuite until TearDownTestSuite deletes it.
    static inline std::filesystem::path* s_previousRoot = nullptr;
    static ArtLibrary* s_lib;
};
ArtLibrary* ArtLibraryTest::s_lib = nullptr;

// The start-up screens greet the player with a cat of the catalogue, drawn exactly as the album and
// the lobby draw that skin.
TEST_F(ArtLibraryTest, StartUpScreensDrawTheirCatFromTheSameCatalogue) {
    const mew::SpriteLibrary startup = StartupArt::Build(); // the suite reads the test data folder
    SpritePtr greeter = startup.Find("cat");
    ASSERT_TRUE(greeter);
    ASSERT_TRUE(s_lib->Skin(2));
    // Equality with skin 2 alone could also hold if every skin came out the same, so the next
    // check requires a difference from skin 1.
    EXPECT_TRUE(Pixels(*greeter) == Pixels(*s_lib->Skin(2)));
    EXPECT_TRUE(Pixels(*greeter) != Pixels(*s_lib->Skin(1)));
}

TEST_F(ArtLibraryTest, EverySkinAndFaceIsDrawnAndLinesUp) {
    ASSERT_TRUE(s_lib->IsReady());
    SpritePtr skin0 = s_lib->Skin(0);
    ASSERT_TRUE(skin0);
    // Ids run from 0 to 80 without gaps. Skin 0 serves as the reference for the pivot here and for
    // the whole canvas geometry of the faces below.
    for (int id = 0; id < 81; ++id) {
        SpritePtr s = s_lib->Skin(id);
        ASSERT_TRUE(s) << id;
        EXPECT_GT(OpaquePixels(Pixels(*s)), 5000u) << "skin " << id;
        EXPECT_EQ(s->pivot, skin0->pivot);
        EXPECT_NEAR(s->WorldSize().x, 1.5f, 0.01f); // the 1.4-wide cat plus a margin for hats
    }
    std::vector<std::string> faces;
    // Room for the 43 numbered faces and the 5 expressions that are looked up by name.
    faces.reserve(43 + 5);
    for (int id = 0; id < 43; ++id)
        faces.push_back(ArtLibrary::FaceName(id));
    for (const char* m :
         {"face_eyes_closed", "face_frightened", "face_talking", "face_chewing_0", "face_chewing_1"})
        faces.push_back(m);
    for (const std::string& name : faces) {
        SpritePtr f = s_lib->Get(name);
        ASSERT_TRUE(f) << name;
        // The limit is far below the 5000 pixels asked of a skin, because a face sprite holds just
        // the features on an otherwise clear canvas of the same size.
        EXPECT_GT(OpaquePixels(Pixels(*f)), 150u) << name;
        // Faces share the body's canvas so the two renderers line up on one transform.
        EXPECT_EQ(f->rect.width, skin0->rect.width);
        EXPECT_EQ(f->rect.height, skin0->rect.height);
        EXPECT_EQ(f->pivot, skin0->pivot);
        EXPECT_EQ(f->pixelsPerUnit, skin0->pixelsPerUnit);
    }
}

namespace {
// WCAG relative luminance and contrast ratio of straight sRGB colours.
double Linear(double c) {
    // Undoes the sRGB transfer curve, which is a straight line near black and a power curve above
    // it. Input and output both run from 0 to 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double RelativeLuminance(const double rgb[3]) {
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}
double Contrast(const double a[3], const double b[3]) {
    // Putting the lighter colour on top makes the argument order irrelevant. Results run from 1
    // for equal luminance to (1 + 0.05) / (0 + 0.05) = 21 for white against black.
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// A cat reads on a sky when some band along its edge (a rim, the outline, or the coat just inside)
// stands out from that sky: at least 3:1, as for any drawn shape.
TEST_F(ArtLibraryTest, EveryCatsEdgeReadsOnTheDayDuskAndNightSky) {
    const double skies[][3] = {{0x9E / 255.0, 0xD8 / 255.0, 0xF0 / 255.0},  // day
                               {0xF2 / 255.0, 0xA6 / 255.0, 0xA0 / 255.0},  // dusk
                               {0x1B / 255.0, 0x18 / 255.0, 0x40 / 255.0}}; // night
    const char* skyNames[] = {"day", "dusk", "night"};
    constexpr int kBands = 12; // pixels in from the silhouette's edge
    for (int id = 0; id < 81; ++id) {
        const std::vector<uint8_t> px = Pixels(*s_lib->Skin(id));
        const int w = s_lib->Skin(id)->rect.width, h = s_lib->Skin(id)->rect.height;
        // Steps from the outside (alpha under half) to every pixel of the cat, up to kBands.
        std::vector<int> depth(static_cast<size_t>(w) * h, kBands + 1);
        // The depth of kBands + 1, here 13, marks a pixel as not reached. Pixels deep inside the
        // cat keep it and so fall in none of the bands measured below.
        std::vector<size_t> ring;
        for (size_t i = 0; i < depth.size(); ++i)
            if (px[i * 4 + 3] < 128) {
                // Every outside pixel is a starting point at depth 0, so the flood closes in from
                // the whole silhouette at once, including any clear holes within it. The canvas
                // border is no starting point: a cat pixel on it counts as edge only if a clear
                // pixel is near.
                depth[i] = 0;
                ring.push_back(i);
            }
        // Breadth-first search, one ring per pass. It ends after 12 rings, or sooner when the last
        // ring found no new neighbours.
        for (int d = 1; d <= kBands && !ring.empty(); ++d) {
            std::vector<size_t> next;
            for (size_t i : ring) {
                const int x = static_cast<int>(i % static_cast<size_t>(w)),
                          y = static_cast<int>(i / static_cast<size_t>(w));
                // Only the four side neighbours count, so a pixel that touches the outside just
                // diagonally is two steps in, not one.
                const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    size_t j =
                        static_cast<size_t>(ny[k]) * static_cast<size_t>(w) + static_cast<size_t>(nx[k]);
                    // A pixel is claimed by the first ring to reach it, which is also its shortest
                    // distance. Later rings carry a larger d and fail this test, so no pixel is
                    // queued twice, and the outside pixels at 0 are left alone.
                    if (depth[j] > d) {
                        depth[j] = d;
                        next.push_back(j);
                    }
                }
            }
            ring = std::move(next);
        }
        // For each sky, every band is averaged into a single colour and the band with the highest
        // contrast decides. A dark outline can therefore carry a pale cat on the day sky while a
        // light rim does so at night.
        for (int sky = 0; sky < 3; ++sky) {
            double best = 0;
            for (int d = 1; d <= kBands; ++d) {
                double sum[3] = {0, 0, 0};
                int n = 0;
                for (size_t i = 0; i < depth.size(); ++i) {
                    if (depth[i] != d) continue;
                    // Straight alpha is blended over the sky before averaging, since that is what
                    // the eye sees. White at alpha 128 over the night sky's red of 27 gives 0.502
                    // + 0.106 * 0.498, about 0.555.
                    const double a = px[i * 4 + 3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += px[i * 4 + static_cast<size_t>(c)] / 255.0 * a + skies[sky][c] * (1 - a);
                    ++n;
                }
                // A narrow shape may have no pixels this far in, and the mean would then divide by
                // zero.
                if (n == 0) continue;
                const double mean[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
                best = std::max(best, Contrast(mean, skies[sky]));
            }
            EXPECT_GE(best, 3.0) << "skin " << id << " on the " << skyNames[sky] << " sky";
        }
    }
}

TEST_F(ArtLibraryTest, DistinctSkinsAndFacesDifferInPixels) {
    // The pixels are copied out once and then compared pair by pair. With b starting at a + 1,
    // each pair is tested once: 3240 pairs of skins and 903 pairs of faces.
    std::vector<std::vector<uint8_t>> skins, faces;
    for (int id = 0; id < 81; ++id)
        skins.push_back(Pixels(*s_lib->Skin(id)));
    for (int id = 0; id < 43; ++id)
        faces.push_back(Pixels(*s_lib->Face(id)));
    for (size_t a = 0; a < skins.size(); ++a)
        for (size_t b = a + 1; b < skins.size(); ++b)
            EXPECT_TRUE(skins[a] != skins[b]) << "skins " << a << " and " << b;
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b)
            EXPECT_TRUE(faces[a] != faces[b]) << "faces " << a << " and " << b;
}

TEST_F(ArtLibraryTest, RichTextSheetHasTheCoinAtFifteen) {
    SpritePtr coin = s_lib->RichText(static_cast<int>(RichTextIndex::Coin));
    ASSERT_TRUE(coin);
    // Pins the number itself, so inserting an entry ahead of Coin in the enum is noticed here.
    EXPECT_EQ(static_cast<int>(RichTextIndex::Coin), 15);
    // Same pixels as the coin icon drawn afresh at the sheet's size.
    ArtCanvas c(coin->rect.width, coin->rect.height);
    // Scales the drawing so that one unit spans the whole sprite in each direction. The canvas has
    // to match the sprite's size exactly, because antialiasing at another size would give
    // different bytes.
    cairo_scale(c.cr(), coin->rect.width, coin->rect.height);
    IconArt::Draw(c.cr(), "coin");
    EXPECT_TRUE(Pixels(*coin) == c.ToRGBA());
    // The sheet is one texture holding every index, each different from the others.
    std::vector<std::vector<uint8_t>> seen;
    for (int i = 0; i < static_cast<int>(RichTextIndex::Count); ++i) {
        SpritePtr s = s_lib->RichText(i);
        ASSERT_TRUE(s) << i;
        // Compares the texture pointers, not their contents: the indices must share one page
        // object.
        EXPECT_EQ(s->texture, coin->texture) << i;
        auto px = Pixels(*s);
        for (const auto& other : seen)
            EXPECT_TRUE(px != other) << i;
        seen.push_back(px);
    }
}

TEST_F(ArtLibraryTest, KitWorldAndFurnitureArePresent) {
    const char* names[] = {"ui/panel",
                           "ui/button_green",
                           "ui/button_green_pressed",
                           "ui/tab",
                           "ui/tab_active",
                           "ui/progress_frame",
                           "ui/progress_fill",
                           "ui/shine",
                           "bg/paws",
                           "bg/dots",
                           "bg/stars",
                           "icon/coin",
                           "icon/treat",
                           "icon/toy",
                           "icon/toy_premium",
                           "icon/sound_on",
                           "icon/sound_off",
                           "icon/flag_en",
                           "icon/flag_es",
                           "icon/arrow_left",
                           "icon/arrow_right",
                           "icon/close",
                           "icon/camera",
                           "icon/gear",
                           "icon/home",
                           "icon/back",
                           "icon/play",
                           "world/lobby_room",
                           "world/lobby_window",
                           "world/floor",
                           "world/sky_gradient",
                           "world/star",
                           "world/puff",
                           "world/bush",
                           "world/stray_eyes",
                           "world/stray_eyes_happy",
                           "toy/normal",
                           "toy/premium",
                           "toy/yarn",
                           "toy/mouse",
                           "treat/fish_0",
                           "treat/fish_3",
                           "wheel/wheel",
                           "wheel/pointer",
                           "furniture/SECOND_HAND/SOFA",
                           "furniture/XMAS/WALLPAPER",
                           "furniture/ELEGANT/FOODBOWLS",
                           "furniture_toy/OLI"};
    // Checks that each name resolves to something visible. The limit of 20 pixels is low enough
    // for small sprites and says nothing about the shape drawn.
    for (const char* n : names) {
        SpritePtr s = s_lib->Get(n);
        ASSERT_TRUE(s) << n;
        EXPECT_GT(OpaquePixels(Pixels(*s)), 20u) << n;
    }
    SpritePtr panel = s_lib->Get("ui/panel");
    EXPECT_GT(panel->borderL, 0);
    EXPECT_GT(panel->borderT, 0);
    // The left and right borders together must leave at least one column between them, or the
    // panel would have no middle part to stretch.
    EXPECT_LT(panel->borderL + panel->borderR, panel->rect.width);
    // Tiles wrap, so they live alone on their texture.
    SpritePtr tile = s_lib->Get("bg/paws");
    EXPECT_EQ(tile->rect, (mew::RectInt{0, 0, tile->texture->width, tile->texture->height}));
    // Each bite takes something away.
    EXPECT_GT(OpaquePixels(Pixels(*s_lib->Get("treat/fish_0"))),
              OpaquePixels(Pixels(*s_lib->Get("treat/fish_3"))));
    // The byte count ties each page's buffer to its dimensions at four bytes a pixel, which the
    // row arithmetic in Pixels depends on.
    for (const auto& page : s_lib->Sprites().Pages()) {
        EXPECT_LE(page->width, 2048) << page->name;
        EXPECT_LE(page->height, 2048) << page->name;
        EXPECT_EQ(page->rgba.size(), static_cast<size_t>(page->width) * page->height * 4);
    }
    // An unknown name gives a null pointer, so callers have to check before they dereference.
    EXPECT_EQ(s_lib->Get("no/such/sprite"), nullptr);
    // Every collection × item by its stored enum values, and nothing for NONE.
    for (int c = 1; c <= 6; ++c)
        for (int item = 0; item < 10; ++item)
            EXPECT_TRUE(s_lib->Get(ArtLibrary::FurnitureName(c, item))) << c << "/" << item;
    for (int toy = 0; toy < 3; ++toy)
        EXPECT_TRUE(s_lib->Get(ArtLibrary::FurnitureToyName(toy))) << toy;
    // Collections 0 and 7 lie just outside the valid 1 to 6 and produce an empty name.
    EXPECT_EQ(ArtLibrary::FurnitureName(0, 4), "");
    EXPECT_EQ(ArtLibrary::FurnitureName(7, 0), "");
    // Fixes which numbers stand for which names. Reordering either list would leave the 60 lookups
    // above passing, yet stored values would show different furniture.
    EXPECT_EQ(ArtLibrary::FurnitureName(6, 8), "furniture/XMAS/WALLPAPER");
}

TEST(ArtLibrarySteps, BuildsInBoundedStepsWithRisingProgress) {
    ArtLibrary lib;
    EXPECT_FLOAT_EQ(lib.Progress(), 0.0f);
    EXPECT_EQ(lib.Skin(0), nullptr); // nothing is packed before the end
    int calls = 0;
    float last = 0;
    // BuildStep returns true once the library is complete, so the body runs just for unfinished
    // steps. Each of those must raise the progress, the first one from 0, and stay short of 1.
    while (!lib.BuildStep(40)) {
        ++calls;
        EXPECT_GT(lib.Progress(), last);
        EXPECT_LT(lib.Progress(), 1.0f);
        last = lib.Progress();
        // Stops the test if the build never finishes, where the loop would otherwise spin forever.
        ASSERT_LT(calls, 1000);
    }
    EXPECT_GT(calls, 5); // the work really is spread over many frames
    EXPECT_TRUE(lib.IsReady());
    EXPECT_FLOAT_EQ(lib.Progress(), 1.0f);
    EXPECT_TRUE(lib.Skin(80));
    EXPECT_TRUE(lib.BuildStep()); // further steps are harmless
}

TEST(ArtCatalog, ReadsTheLookOfEachSkin) {
    // Has to exist before the parser runs in order to capture what it logs.
    mew::LogCapture log;
    std::vector<SkinDesc> skins = ArtCatalog::ParseSkins(R"({"skins": [
        {"id": 3, "nameKey": "TOAST", "type": "Premium", "base": "#112233", "pattern": "Calico",
         "patternColors": ["#ffffff", "#abc"], "eyes": "#00ff00", "accessory": "Santa-Hat"},
        {"id": 4, "nameKey": "CINNAMON", "pattern": "none", "accessory": "none"}
    ]})",
                                                         "test");
    // The result has a slot for each of the 81 ids and is indexed by id, although the text lists
    // only two skins.
    ASSERT_EQ(skins.size(), 81u);
    const SkinDesc& s3 = skins[3];
    EXPECT_TRUE(s3.premium);
    // Names are normalised while reading: case is dropped, and the hyphen too, so "Santa-Hat"
    // becomes "santahat".
    EXPECT_EQ(s3.pattern, "calico");
    EXPECT_EQ(s3.accessory, "santahat");
    EXPECT_NEAR(s3.base.r, 0x11 / 255.0f, 1e-6);
    ASSERT_EQ(s3.patternColors.size(), 2u);
    // Three-digit colours double each digit, so "#abc" reads as aa, bb, cc and green is 187 / 255,
    // about 0.733.
    EXPECT_NEAR(s3.patternColors[1].g, 0xbb / 255.0f, 1e-6);
    // The word "none" means a solid coat for the pattern but an empty string for the accessory.
    EXPECT_EQ(skins[4].pattern, "solid");
    EXPECT_EQ(skins[4].accessory, "");
    // The skins the text does not list are named in one error.
    EXPECT_TRUE(log.Contains(mew::LogLevel::Error, "lists no skin 0, 1, 2, 5, 6"));
    // The 79 missing skins share a single message instead of filling the log with one each.
    EXPECT_EQ(log.Count(mew::LogLevel::Error), 1u);
}

// A look the art cannot draw is an error that names the file and the skin; the skin keeps the rest
// of its look and the other skins are untouched.
TEST(ArtCatalog, NamesTheSkinOfEveryLookItCannotDraw) {
    struct Case {
        const char* entry;
        const char* error; // besides the file's name
        // Left null for entries that yield no usable skin, where there is no look to inspect.
        std::function<void(const SkinDesc&)> kept;
    };
    // The broken entry is placed after a good one and entries are counted from 0, which is why the
    // last two cases expect "entry 1". The messages quote the look as the file spells it, such as
    // "jet_pack", so it can be searched for.
    const Case cases[] = {
        {R"({"id": 4, "nameKey": "CINNAMON", "baseColor": "#A0522D", "pattern": "plaid-with-sequins"})",
         "skin 4 (CINNAMON) has an unknown pattern \"plaid-with-sequins\"",
         [](const SkinDesc& s) {
             EXPECT_EQ(s.pattern, "solid");
             EXPECT_EQ(s.base, mew::Color::FromHex(0xA0522D));
         }},
        {R"({"id": 5, "nameKey": "REMY", "pattern": "tabby", "accessory": {"kind": "jet_pack"}})",
         "skin 5 (REMY) has an unknown accessory \"jet_pack\"",
         [](const SkinDesc& s) {
             EXPECT_EQ(s.accessory, "");
             EXPECT_EQ(s.pattern, "tabby");
         }},
        {R"({"id": 6, "nameKey": "SMOKEY", "baseColor": "not a colour", "accessory": "crown"})",
         "skin 6 (SMOKEY) has an unreadable baseColor",
         [](const SkinDesc& s) { EXPECT_EQ(s.accessory, "crown"); }},
        {R"({"id": 7, "nameKey": "FLUFF", "pattern": "spots", "patternColors": ["#ffffff", "nope"]})",
         "skin 7 (FLUFF) has an unreadable colour \"nope\" in patternColors",
         [](const SkinDesc& s) { EXPECT_EQ(s.patternColors.size(), 1u); }},
        {R"({"id": 99, "nameKey": "GHOST"})", "entry 1", nullptr},
        {R"("garbage")", "entry 1", nullptr},
    };
    const std::string good = R"({"id": 2, "nameKey": "MAX", "baseColor": "#E8913A", "pattern": "tabby"})";
    for (const Case& c : cases) {
        // A fresh capture for each case, so an error logged by an earlier entry cannot satisfy
        // this one.
        mew::LogCapture log;
        std::vector<SkinDesc> skins =
            ArtCatalog::ParseSkins("{\"skins\": [" + good + ", " + c.entry + "]}", "broken/skins.json");
        ASSERT_EQ(skins.size(), 81u) << c.entry;
        EXPECT_TRUE(log.Contains(mew::LogLevel::Error, std::string("broken/skins.json: ") + c.error))
            << c.entry;
        // The good neighbour must come through unchanged, which shows that one bad entry does not
        // spoil the whole list.
        EXPECT_EQ(skins[2].pattern, "tabby") << c.entry;
        EXPECT_EQ(skins[2].base, mew::Color::FromHex(0xE8913A)) << c.entry;
        if (c.kept) {
            // The id is read back only when there is something to check. The string entry has no
            // id at all, and 99 would index past the 81 skins.
            const int id = nlohmann::json::parse(c.entry)["id"].get<int>();
            c.kept(skins[id]);
        }
    }
    // A whole file that is no list of skins is an error too, and still gives every skin a cat.
    mew::LogCapture log;
    EXPECT_EQ(ArtCatalog::ParseSkins("{ not json", "broken/skins.json").size(), 81u);
    EXPECT_TRUE(log.Contains(mew::LogLevel::Error, "broken/skins.json is not a list of skins"));
}

TEST(ArtCatalog, ReadsFacesAndSurvivesBadInput) {
    mew::LogCapture log;
    // Looks the art does not know (only a description built by hand can have them) still draw.
    SkinDesc odd;
    // Built by hand and passed straight to the drawing code, so the parser has no chance to
    // replace the unknown names first.
    odd.id = 4;
    odd.pattern = "plaid-with-sequins";
    odd.accessory = "jetpack";
    EXPECT_GT(OpaquePixels(CatArt::DrawSkin(odd, "odd").rgba), 5000u);
    FaceDesc strange{1, "laser", "kazoo", "glitter", "confetti"};
    EXPECT_GT(OpaquePixels(FaceArt::DrawFace(strange, "strange").rgba), 150u);

    // A faces file that is no list of faces is an error, like the same mistake in the skins file.
    for (const char* text : {"{ this is not json", R"({"faces":"q"})", "42"}) {
        // Emptied on each round, so that the error found below belongs to this text.
        log.Clear();
        std::vector<FaceDesc> faces = ArtCatalog::ParseFaces(text, "broken/faces.json");
        ASSERT_EQ(faces.size(), 43u) << text;
        // When the text cannot be used, the built-in faces take its place. Face 7 is compared as a
        // sample.
        EXPECT_EQ(faces[7].eyes, ArtCatalog::BuiltInFaces()[7].eyes) << text;
        EXPECT_TRUE(log.Contains(mew::LogLevel::Error, "broken/faces.json")) << text;
    }
    // A bare array is accepted as well, without the object that wraps the list in "faces".
    std::vector<FaceDesc> faces = ArtCatalog::ParseFaces(
        R"([{"id": 2, "eyes": "Heart", "mouth": ":3", "blush": true, "extra": null}])", "t");
    EXPECT_EQ(faces[2].eyes, "heart");
    EXPECT_EQ(faces[2].mouth, ":3");
    // The blush may be given as true, which selects pink, and a null extra counts as none.
    EXPECT_EQ(faces[2].blush, "pink");
    EXPECT_EQ(faces[2].extra, "");

    log.Clear();
    EXPECT_EQ(ArtCatalog::LoadSkins("/nonexistent/skins.json").size(), 81u);
    EXPECT_TRUE(log.Contains(mew::LogLevel::Error, "cannot read /nonexistent/skins.json"));
}

TEST(ArtCatalog, ChristmasSkinsDressForTheSeasonEvenWithoutAccessory) {
    std::vector<SkinDesc> skins = ArtCatalog::LoadSkins(std::string(MEWSTACK_TEST_DATA_DIR) + "/skins.json");
    for (int id : {78, 79, 80}) {
        SkinDesc plain = skins[id];
        plain.accessory.clear();
        // These changes have to come before the copy below, so that plain and bare end up
        // differing in nothing but their id.
        plain.premium = false; // no premium sparkle either: only the festive rule can tell them apart
        SkinDesc bare = plain;
        bare.id = 10; // same look on an ordinary id gets no festive extra
        EXPECT_TRUE(CatArt::DrawSkin(plain, "x").rgba != CatArt::DrawSkin(bare, "y").rgba) << id;
    }
}

TEST(ArtLibraryData, PackagedSkinAndFaceFilesLoadCleanlyAndDrawDistinctCats) {
    mew::LogCapture log;
    // The catalogues are read while the library is constructed, before any sprite is built. That
    // is why the log and Skins() can be checked ahead of BuildAll.
    ArtLibrary lib({.dataDir = MEWSTACK_TEST_DATA_DIR});
    EXPECT_EQ(log.Count(mew::LogLevel::Warning), 0u)
        << "the packaged catalogues should read without complaint";
    EXPECT_EQ(log.Count(mew::LogLevel::Error), 0u) << "every look the skins file names has a drawing";
    ASSERT_EQ(lib.Skins().size(), 81u);
    EXPECT_TRUE(lib.Skins()[78].premium);
    lib.BuildAll();
    std::vector<std::vector<uint8_t>> skins;
    for (int id = 0; id < 81; ++id) {
        ASSERT_TRUE(lib.Skin(id)) << id;
        skins.push_back(Pixels(*lib.Skin(id)));
        // Each new skin is compared with all the earlier ones, so every pair is covered once the
        // loop ends.
        for (int other = 0; other < id; ++other)
            EXPECT_TRUE(skins[other] != skins[id]) << other << " vs " << id;
    }
    for (int id = 0; id < 43; ++id)
        EXPECT_GT(OpaquePixels(Pixels(*lib.Face(id))), 150u) << id;
}

// Catches vocabulary drift: a look named in the packaged catalogues that the art does not know would
// silently draw as the plain fallback.
TEST(ArtLibraryData, EveryLookNamedInTheCataloguesHasItsOwnDrawing) {
    std::vector<SkinDesc> skins = ArtCatalog::LoadSkins(std::string(MEWSTACK_TEST_DATA_DIR) + "/skins.json");
    std::vector<FaceDesc> faces = ArtCatalog::LoadFaces(std::string(MEWSTACK_TEST_DATA_DIR) + "/faces.json");
    for (const SkinDesc& s : skins) {
        // Replaces one feature at a time with a name the art does not know. If the original name
        // were unknown too, both drawings would show the same fallback and the comparison would
        // fail.
        SkinDesc plain = s;
        plain.pattern = "unknown-pattern";
        // Solid is exempt because it is the pattern that unknown names are read as, so no
        // difference is required.
        if (s.pattern != "solid") {
            EXPECT_TRUE(CatArt::DrawSkin(s, "a").rgba != CatArt::DrawSkin(plain, "b").rgba)
                << s.id << " " << s.pattern;
        }
        // Starts again from the original, otherwise the pattern changed above would hide an
        // accessory that has no drawing.
        plain = s;
        plain.accessory = "unknown-accessory";
        // Sparkles are what every premium cat gets anyway, so they are told apart from a normal cat.
        if (s.accessory == "sparkles") plain.premium = false;
        if (!s.accessory.empty()) {
            EXPECT_TRUE(CatArt::DrawSkin(s, "a").rgba != CatArt::DrawSkin(plain, "b").rgba)
                << s.id << " " << s.accessory;
        }
    }
    for (const FaceDesc& f : faces) {
        FaceDesc other = f;
        other.eyes = "unknown";
        if (f.eyes != "round") {
            EXPECT_TRUE(FaceArt::DrawFace(f, "a").rgba != FaceArt::DrawFace(other, "b").rgba) << f.eyes;
        }
        other = f;
        other.mouth = "unknown";
        // These two mouths, like the round eyes above, are not required to differ from what an
        // unknown name draws. Adding a name here switches its check off.
        if (f.mouth != "wsmile" && f.mouth != "w") {
            EXPECT_TRUE(FaceArt::DrawFace(f, "a").rgba != FaceArt::DrawFace(other, "b").rgba) << f.mouth;
        }
        other = f;
        other.extra = "unknown";
        if (!f.extra.empty()) {
            EXPECT_TRUE(FaceArt::DrawFace(f, "a").rgba != FaceArt::DrawFace(other, "b").rgba) << f.extra;
        }
    }
}
