#include "game/art/ArtCanvas.h"
#include "game/art/ArtCatalog.h"
#include "game/art/ArtLibrary.h"
#include "game/art/CatArt.h"
#include "game/art/FaceArt.h"
#include "game/art/IconArt.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using mew::SpritePtr;

namespace {

std::vector<uint8_t> Pixels(const mew::Sprite& s) {
    std::vector<uint8_t> out;
    const mew::Texture& t = *s.texture;
    for (int y = 0; y < s.rect.height; ++y) {
        const uint8_t* row = &t.rgba[((static_cast<size_t>(s.rect.y) + y) * t.width + s.rect.x) * 4];
        out.insert(out.end(), row, row + s.rect.width * 4);
    }
    return out;
}

size_t OpaquePixels(const std::vector<uint8_t>& rgba) {
    size_t n = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        n += rgba[i] > 16;
    return n;
}

uint32_t Word(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace

TEST(ArtCanvas, UnpremultipliesCairoWordsExactly) {
    struct Case {
        uint32_t word;
        uint8_t r, g, b, a;
    };
    const Case cases[] = {
        {Word(128, 128, 0, 0), 255, 0, 0, 128}, // 50% red
        {Word(255, 255, 255, 255), 255, 255, 255, 255}, {Word(0, 0, 0, 0), 0, 0, 0, 0},
        {Word(64, 0, 32, 16), 0, 128, 64, 64}, // a quarter-opaque, half green
        {Word(200, 10, 100, 200), 13, 128, 255, 200},   {Word(1, 1, 0, 1), 255, 0, 255, 1},
    };
    for (const Case& c : cases) {
        uint8_t src[4], dst[4];
        std::memcpy(src, &c.word, 4);
        ArtCanvas::PremultipliedToStraight(src, 1, 1, 4, dst);
        EXPECT_EQ(dst[0], c.r) << std::hex << c.word;
        EXPECT_EQ(dst[1], c.g) << std::hex << c.word;
        EXPECT_EQ(dst[2], c.b) << std::hex << c.word;
        EXPECT_EQ(dst[3], c.a) << std::hex << c.word;
    }
}

TEST(ArtCanvas, ReadsRealCairoPixelsInRgbaOrder) {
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
    EXPECT_NEAR(p[0], 51, 5);
    EXPECT_NEAR(p[1], 153, 5);
    EXPECT_EQ(p[2], 255);
    EXPECT_NEAR(p[3], 64, 1);
    // Empty pixels stay fully transparent black rather than garbage colour.
    ArtCanvas empty(2, 2);
    for (uint8_t v : empty.ToRGBA())
        EXPECT_EQ(v, 0);
}

class ArtLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_lib = new ArtLibrary();
        s_lib->BuildAll();
    }
    static void TearDownTestSuite() {
        delete s_lib;
        s_lib = nullptr;
    }
    static ArtLibrary* s_lib;
};
ArtLibrary* ArtLibraryTest::s_lib = nullptr;

TEST_F(ArtLibraryTest, EverySkinAndFaceIsDrawnAndLinesUp) {
    ASSERT_TRUE(s_lib->IsReady());
    SpritePtr skin0 = s_lib->Skin(0);
    ASSERT_TRUE(skin0);
    for (int id = 0; id < 81; ++id) {
        SpritePtr s = s_lib->Skin(id);
        ASSERT_TRUE(s) << id;
        EXPECT_GT(OpaquePixels(Pixels(*s)), 5000u) << "skin " << id;
        EXPECT_EQ(s->pivot, skin0->pivot);
        EXPECT_NEAR(s->WorldSize().x, 1.5f, 0.01f); // the 1.4-wide cat plus a margin for hats
    }
    std::vector<std::string> faces;
    for (int id = 0; id < 43; ++id)
        faces.push_back(ArtLibrary::FaceName(id));
    for (const char* m :
         {"face_eyes_closed", "face_frightened", "face_talking", "face_chewing_0", "face_chewing_1"})
        faces.push_back(m);
    for (const std::string& name : faces) {
        SpritePtr f = s_lib->Get(name);
        ASSERT_TRUE(f) << name;
        EXPECT_GT(OpaquePixels(Pixels(*f)), 150u) << name;
        // Faces share the body's canvas so the two renderers line up on one transform.
        EXPECT_EQ(f->rect.width, skin0->rect.width);
        EXPECT_EQ(f->rect.height, skin0->rect.height);
        EXPECT_EQ(f->pivot, skin0->pivot);
        EXPECT_EQ(f->pixelsPerUnit, skin0->pixelsPerUnit);
    }
}

TEST_F(ArtLibraryTest, DistinctSkinsAndFacesDifferInPixels) {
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
    EXPECT_EQ(static_cast<int>(RichTextIndex::Coin), 15);
    // Same pixels as the coin icon drawn afresh at the sheet's size.
    ArtCanvas c(coin->rect.width, coin->rect.height);
    cairo_scale(c.cr(), coin->rect.width, coin->rect.height);
    IconArt::Draw(c.cr(), "coin");
    EXPECT_TRUE(Pixels(*coin) == c.ToRGBA());
    // The sheet is one texture holding every index, each different from the others.
    std::vector<std::vector<uint8_t>> seen;
    for (int i = 0; i < static_cast<int>(RichTextIndex::Count); ++i) {
        SpritePtr s = s_lib->RichText(i);
        ASSERT_TRUE(s) << i;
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
    for (const char* n : names) {
        SpritePtr s = s_lib->Get(n);
        ASSERT_TRUE(s) << n;
        EXPECT_GT(OpaquePixels(Pixels(*s)), 20u) << n;
    }
    SpritePtr panel = s_lib->Get("ui/panel");
    EXPECT_GT(panel->borderL, 0);
    EXPECT_GT(panel->borderT, 0);
    EXPECT_LT(panel->borderL + panel->borderR, panel->rect.width);
    // Tiles wrap, so they live alone on their texture.
    SpritePtr tile = s_lib->Get("bg/paws");
    EXPECT_EQ(tile->rect, (mew::RectInt{0, 0, tile->texture->width, tile->texture->height}));
    // Each bite takes something away.
    EXPECT_GT(OpaquePixels(Pixels(*s_lib->Get("treat/fish_0"))),
              OpaquePixels(Pixels(*s_lib->Get("treat/fish_3"))));
    for (const auto& page : s_lib->Sprites().Pages()) {
        EXPECT_LE(page->width, 2048) << page->name;
        EXPECT_LE(page->height, 2048) << page->name;
        EXPECT_EQ(page->rgba.size(), static_cast<size_t>(page->width) * page->height * 4);
    }
    EXPECT_EQ(s_lib->Get("no/such/sprite"), nullptr);
    // Every collection × item by its stored enum values, and nothing for NONE.
    for (int c = 1; c <= 6; ++c)
        for (int item = 0; item < 10; ++item)
            EXPECT_TRUE(s_lib->Get(ArtLibrary::FurnitureName(c, item))) << c << "/" << item;
    for (int toy = 0; toy < 3; ++toy)
        EXPECT_TRUE(s_lib->Get(ArtLibrary::FurnitureToyName(toy))) << toy;
    EXPECT_EQ(ArtLibrary::FurnitureName(0, 4), "");
    EXPECT_EQ(ArtLibrary::FurnitureName(7, 0), "");
    EXPECT_EQ(ArtLibrary::FurnitureName(6, 8), "furniture/XMAS/WALLPAPER");
}

TEST(ArtLibrarySteps, BuildsInBoundedStepsWithRisingProgress) {
    ArtLibrary lib;
    EXPECT_FLOAT_EQ(lib.Progress(), 0.0f);
    EXPECT_EQ(lib.Skin(0), nullptr); // nothing is packed before the end
    int calls = 0;
    float last = 0;
    while (!lib.BuildStep(40)) {
        ++calls;
        EXPECT_GT(lib.Progress(), last);
        EXPECT_LT(lib.Progress(), 1.0f);
        last = lib.Progress();
        ASSERT_LT(calls, 1000);
    }
    EXPECT_GT(calls, 5); // the work really is spread over many frames
    EXPECT_TRUE(lib.IsReady());
    EXPECT_FLOAT_EQ(lib.Progress(), 1.0f);
    EXPECT_TRUE(lib.Skin(80));
    EXPECT_TRUE(lib.BuildStep()); // further steps are harmless
}

TEST(ArtCatalog, ReadsDataAndSurvivesBadInput) {
    mew::LogCapture log;
    std::vector<SkinDesc> skins = ArtCatalog::ParseSkins(R"({"skins": [
        {"id": 3, "nameKey": "TOAST", "type": "Premium", "base": "#112233", "pattern": "Calico",
         "patternColors": ["#ffffff", "nope", "#abc"], "eyes": "#00ff00", "accessory": "Santa-Hat"},
        {"id": 4, "base": "not a colour", "pattern": "plaid-with-sequins", "accessory": {"kind": "jetpack"}},
        {"id": 99, "base": "#ffffff"},
        "garbage"
    ]})",
                                                         "test");
    ASSERT_EQ(skins.size(), 81u);
    const SkinDesc& s3 = skins[3];
    EXPECT_TRUE(s3.premium);
    EXPECT_EQ(s3.pattern, "calico");
    EXPECT_EQ(s3.accessory, "santahat");
    EXPECT_NEAR(s3.base.r, 0x11 / 255.0f, 1e-6);
    ASSERT_EQ(s3.patternColors.size(), 2u); // the unreadable colour is dropped
    EXPECT_NEAR(s3.patternColors[1].g, 0xbb / 255.0f, 1e-6);
    EXPECT_EQ(skins[4].accessory, "jetpack");
    EXPECT_EQ(skins[4].base, ArtCatalog::BuiltInSkins()[4].base);
    EXPECT_TRUE(log.Contains(mew::LogLevel::Warning, "unreadable"));

    // Unknown looks still draw a whole cat.
    mew::AtlasImage odd = CatArt::DrawSkin(skins[4], "odd");
    EXPECT_GT(OpaquePixels(odd.rgba), 5000u);
    FaceDesc strange{1, "laser", "kazoo", "glitter", "confetti"};
    EXPECT_GT(OpaquePixels(FaceArt::DrawFace(strange, "strange").rgba), 150u);

    // A faces file that is no list of faces is an error, like the same mistake in the skins file.
    for (const char* text : {"{ this is not json", R"({"faces":"q"})", "42"}) {
        log.Clear();
        std::vector<FaceDesc> faces = ArtCatalog::ParseFaces(text, "broken/faces.json");
        ASSERT_EQ(faces.size(), 43u) << text;
        EXPECT_EQ(faces[7].eyes, ArtCatalog::BuiltInFaces()[7].eyes) << text;
        EXPECT_TRUE(log.Contains(mew::LogLevel::Error, "broken/faces.json")) << text;
    }
    std::vector<FaceDesc> faces = ArtCatalog::ParseFaces(
        R"([{"id": 2, "eyes": "Heart", "mouth": ":3", "blush": true, "extra": null}])", "t");
    EXPECT_EQ(faces[2].eyes, "heart");
    EXPECT_EQ(faces[2].mouth, ":3");
    EXPECT_EQ(faces[2].blush, "pink");
    EXPECT_EQ(faces[2].extra, "");

    log.Clear();
    EXPECT_EQ(ArtCatalog::LoadSkins("/nonexistent/skins.json").size(), 81u);
    EXPECT_TRUE(log.Contains(mew::LogLevel::Warning, "/nonexistent/skins.json"));
}

TEST(ArtCatalog, ChristmasSkinsDressForTheSeasonEvenWithoutAccessory) {
    std::vector<SkinDesc> skins = ArtCatalog::BuiltInSkins();
    for (int id : {78, 79, 80}) {
        SkinDesc plain = skins[id];
        plain.accessory.clear();
        plain.premium = false; // no premium sparkle either: only the festive rule can tell them apart
        SkinDesc bare = plain;
        bare.id = 10; // same look on an ordinary id gets no festive extra
        EXPECT_TRUE(CatArt::DrawSkin(plain, "x").rgba != CatArt::DrawSkin(bare, "y").rgba) << id;
    }
}

TEST(ArtLibraryData, PackagedSkinAndFaceFilesLoadCleanlyAndDrawDistinctCats) {
    mew::LogCapture log;
    ArtLibrary lib({.dataDir = MEWSTACK_TEST_DATA_DIR});
    EXPECT_EQ(log.Count(mew::LogLevel::Warning), 0u)
        << "the packaged catalogues should read without complaint";
    ASSERT_EQ(lib.Skins().size(), 81u);
    EXPECT_TRUE(lib.Skins()[78].premium);
    lib.BuildAll();
    std::vector<std::vector<uint8_t>> skins;
    for (int id = 0; id < 81; ++id) {
        ASSERT_TRUE(lib.Skin(id)) << id;
        skins.push_back(Pixels(*lib.Skin(id)));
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
        SkinDesc plain = s;
        plain.pattern = "unknown-pattern";
        if (s.pattern != "solid") {
            EXPECT_TRUE(CatArt::DrawSkin(s, "a").rgba != CatArt::DrawSkin(plain, "b").rgba)
                << s.id << " " << s.pattern;
        }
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
