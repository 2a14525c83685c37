// The art baked at build time: read back it is the very art the game draws; a table drawn from other
// catalogues is not used (edited skins show at the next start); a damaged page is named in the log
// and drawn instead; malformed page data never reads out of bounds.
#include "game/art/BakedArt.h"
#include "game/art/ArtLibrary.h"
#include "game/art/GameArt.h"
#include "platform/core/Log.h"
#include "platform/render/QoiImage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

struct BakedDir {
    fs::path path =
        fs::temp_directory_path() / ("mew-baked-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    BakedDir() { fs::remove_all(path); }
    ~BakedDir() { fs::remove_all(path); }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes = ReadAll(file);
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Two packed images with smooth and noisy pixels, and one of its own page.
mew::SpriteLibrary SmallBakedSet() {
    mew::AtlasBuilder builder({.name = "small", .maxPageSize = 64, .padding = 2});
    std::mt19937 noise(7);
    for (int i = 0; i < 3; ++i) {
        mew::AtlasImage img;
        img.name = "img_" + std::to_string(i);
        img.width = 10 + i * 7;
        img.height = 12 + i;
        img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
        for (size_t b = 0; b < img.rgba.size(); ++b)
            img.rgba[b] = static_cast<uint8_t>(i == 1 ? noise() : b / 7 + i);
        img.pivot = {0.25f * i, 0.1f};
        img.pixelsPerUnit = 50.0f + i / 3.0f;
        img.borderL = static_cast<float>(i);
        img.borderT = 0.5f;
        img.ownTexture = i == 2;
        builder.Add(std::move(img));
    }
    return builder.Build();
}

// The pixels of a sprite's rectangle, rows top to bottom.
std::vector<uint8_t> PixelsOf(const mew::Sprite& s) {
    std::vector<uint8_t> out;
    auto& page = const_cast<mew::Texture&>(*s.texture);
    if (!page.EnsurePixels()) return out;
    for (int y = s.rect.y; y < s.rect.y + s.rect.height; ++y) {
        const uint8_t* row = page.rgba.data() + (static_cast<size_t>(y) * page.width + s.rect.x) * 4;
        out.insert(out.end(), row, row + static_cast<size_t>(s.rect.width) * 4);
    }
    return out;
}

void ExpectSameSprite(const mew::Sprite& a, const mew::Sprite& b) {
    EXPECT_EQ(a.rect.width, b.rect.width) << a.name;
    EXPECT_EQ(a.rect.height, b.rect.height) << a.name;
    EXPECT_EQ(a.pivot.x, b.pivot.x) << a.name;
    EXPECT_EQ(a.pivot.y, b.pivot.y) << a.name;
    EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit) << a.name;
    EXPECT_EQ(a.borderL, b.borderL) << a.name;
    EXPECT_EQ(a.borderB, b.borderB) << a.name;
    EXPECT_EQ(a.borderR, b.borderR) << a.name;
    EXPECT_EQ(a.borderT, b.borderT) << a.name;
    EXPECT_TRUE(PixelsOf(a) == PixelsOf(b)) << a.name << " differs between baked and drawn";
}

const BakedArtKey kKey{"code-1", "data-1"};

} // namespace

TEST(BakedArt, RoundTripsAndRefusesTablesOfOtherInputsOrDamagedOnes) {
    BakedDir dir;
    const mew::SpriteLibrary lib = SmallBakedSet();
    std::string error, why;
    ASSERT_TRUE(BakedArt::Write(dir.path, "small", kKey, lib, error)) << error;
    {
        auto back = BakedArt::Load(dir.path, "small", kKey, nullptr, why);
        ASSERT_TRUE(back) << why;
        ASSERT_EQ(back->Names(), lib.Names());
        for (const auto& page : back->Pages())
            EXPECT_TRUE(page->rgba.empty()) << "pages are read on their first draw only";
        for (const std::string& name : lib.Names())
            ExpectSameSprite(*lib.Find(name), *back->Find(name));
    }

    const fs::path table = BakedArt::TableFile(dir.path, "small");
    const std::string good = ReadAll(table);
    const struct {
        const char* what;
        BakedArtKey key;
        std::function<void(std::string&)> change;
        const char* reason;
    } cases[] = {
        {"catalogues edited", {"code-1", "data-2"}, nullptr, "drawn from other skins.json or faces.json"},
        {"other art code", {"code-2", "data-1"}, nullptr, "drawn by other art code"},
        {"truncated table", kKey, [](std::string& b) { b.resize(b.size() / 2); }, "is damaged"},
        {"a sprite off its page", kKey,
         [](std::string& b) {
             const size_t x = b.find(',', b.find("[\"img_0\",") + 9) + 1; // after the page index
             b.insert(x, "99");
         },
         "is damaged"},
        {"a sprite's place not in whole pixels", kKey,
         [](std::string& b) {
             const size_t x = b.find(',', b.find("[\"img_1\",") + 9) + 1;
             b.replace(x, b.find(',', x) - x, "1e30"); // x, where a whole number belongs
         },
         "is damaged"},
        {"a page file leaving the folder", kKey,
         [](std::string& b) { b.replace(b.find("small-0.qoi"), 11, "../x-0.qoi"); }, "is damaged"},
        {"another set", kKey, [](std::string& b) { b.replace(b.find("\"small\""), 7, "\"large\""); },
         "is damaged"},
    };
    for (const auto& c : cases) {
        std::ofstream(table, std::ios::binary | std::ios::trunc) << good;
        if (c.change) Rewrite(table, c.change);
        why.clear();
        EXPECT_FALSE(BakedArt::Load(dir.path, "small", c.key, nullptr, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    fs::remove(table);
    EXPECT_FALSE(BakedArt::Load(dir.path, "small", kKey, nullptr, why));
    EXPECT_NE(why.find("there is no"), std::string::npos) << why;
}

// The first and the loading scene both take the start-up set: while one holds its pages the other
// gets the same textures (read and uploaded once); a page nobody holds, or rewritten since, is read
// anew.
TEST(BakedArt, ASetLoadedAgainSharesThePagesStillHeld) {
    BakedDir dir;
    std::string error, why;
    ASSERT_TRUE(BakedArt::Write(dir.path, "small", kKey, SmallBakedSet(), error)) << error;
    auto first = BakedArt::Load(dir.path, "small", kKey, nullptr, why);
    ASSERT_TRUE(first) << why;
    ASSERT_TRUE(first->Pages().front()->EnsurePixels());
    auto second = BakedArt::Load(dir.path, "small", kKey, nullptr, why);
    ASSERT_TRUE(second) << why;
    ASSERT_EQ(second->Pages().size(), first->Pages().size());
    for (size_t i = 0; i < first->Pages().size(); ++i)
        EXPECT_EQ(second->Pages()[i], first->Pages()[i]) << i;
    EXPECT_EQ(second->Find("img_0")->texture, first->Find("img_0")->texture);

    // Rewritten (a new build, a damaged file): its own texture, read from the file again.
    const fs::path page = dir.path / "small-0.qoi";
    fs::last_write_time(page, fs::last_write_time(page) + std::chrono::seconds(2));
    auto rewritten = BakedArt::Load(dir.path, "small", kKey, nullptr, why);
    ASSERT_TRUE(rewritten) << why;
    EXPECT_NE(rewritten->Pages().front(), first->Pages().front());
    EXPECT_TRUE(rewritten->Pages().front()->rgba.empty());

    // Held by nobody any more: read on its next first draw.
    first.reset();
    second.reset();
    rewritten.reset();
    auto later = BakedArt::Load(dir.path, "small", kKey, nullptr, why);
    ASSERT_TRUE(later) << why;
    EXPECT_TRUE(later->Pages().front()->rgba.empty());
}

TEST(BakedArt, ADamagedPageIsNamedInTheLogAndDrawnInstead) {
    const mew::SpriteLibrary lib = SmallBakedSet();
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* logged;
    } cases[] = {
        {"truncated", [](const fs::path& f) { Rewrite(f, [](std::string& b) { b.resize(b.size() - 9); }); },
         "bytes where its table says"},
        {"bit flipped",
         [](const fs::path& f) { Rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 0x08; }); },
         "checksum differs"},
        {"missing", [](const fs::path& f) { fs::remove(f); }, "missing or unreadable"},
    };
    for (const auto& c : cases) {
        BakedDir dir;
        std::string error, why;
        ASSERT_TRUE(BakedArt::Write(dir.path, "small", kKey, lib, error)) << error;
        c.damage(dir.path / "small-0.qoi");
        mew::Log::SetQuiet(true);
        mew::LogCapture log;
        std::vector<std::string> redrawn;
        auto back = BakedArt::Load(
            dir.path, "small", kKey,
            [&](mew::Texture& page) {
                redrawn.push_back(page.name);
                for (const auto& fresh : lib.Pages())
                    if (fresh->name == page.name) page.rgba = fresh->rgba;
            },
            why);
        ASSERT_TRUE(back) << c.what << ": the table is sound, so the set loads";
        for (const std::string& name : lib.Names())
            ExpectSameSprite(*lib.Find(name), *back->Find(name));
        mew::Log::SetQuiet(false);
        EXPECT_EQ(redrawn, std::vector<std::string>{lib.Pages().front()->name}) << c.what;
        EXPECT_TRUE(log.Contains(mew::LogLevel::Error, (dir.path / "small-0.qoi").string())) << c.what;
        EXPECT_TRUE(log.Contains(mew::LogLevel::Error, c.logged)) << c.what;
    }
}

TEST(QoiImage, DecodesWhatItEncodesAndRejectsEveryCutOrFlipWithoutReadingPastTheData) {
    // Runs, the colour index, small and large steps, alpha changes: every kind of op.
    const int w = 37, h = 11;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    std::mt19937 noise(3);
    for (int i = 0; i < w * h; ++i) {
        uint8_t* p = &rgba[static_cast<size_t>(i) * 4];
        const int kind = (i / 13) % 5;
        p[0] = static_cast<uint8_t>(kind == 0 ? 0 : kind == 1 ? i : kind == 2 ? i * 9 : noise());
        p[1] = static_cast<uint8_t>(kind == 0 ? 0 : kind == 3 ? noise() : i * 2);
        p[2] = static_cast<uint8_t>(kind == 4 ? (i % 3) * 60 : i);
        p[3] = static_cast<uint8_t>(kind == 0 ? 0 : kind == 4 ? noise() : 255);
    }
    const std::vector<uint8_t> file = mew::QoiImage::Encode(rgba.data(), w, h);
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(mew::QoiImage::Decode(file.data(), file.size(), w, h, out, error)) << error;
    EXPECT_TRUE(out == rgba);
    EXPECT_FALSE(mew::QoiImage::Decode(file.data(), file.size(), w + 1, h, out, error))
        << "size as the table says";

    // Every shorter file fails; a flipped byte fails or decodes to the right size (the page checksum
    // catches those), and none of them reads outside its own bytes (the sanitizer build checks that).
    for (size_t n = 0; n < file.size(); ++n) {
        std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(mew::QoiImage::Decode(cut.data(), cut.size(), w, h, out, error)) << n;
        EXPECT_TRUE(out.empty());
        for (int bit : {0, 5, 7}) {
            std::vector<uint8_t> flipped = file;
            flipped[n] ^= static_cast<uint8_t>(1 << bit);
            if (mew::QoiImage::Decode(flipped.data(), flipped.size(), w, h, out, error)) {
                EXPECT_EQ(out.size(), rgba.size());
            }
        }
    }
}

// The build's own baked art (the build tool's output) against the art drawn here and now: the same
// sprites, pixel for pixel, for a sample of every kind.
TEST(BakedArt, TheBuildsBakedArtIsTheArtTheGameDraws) {
    const fs::path data = MEWSTACK_TEST_DATA_DIR, baked = MEWSTACK_BAKED_ART_DIR;
    std::string why;
    auto game = BakedArt::Load(baked, "game", BakedArt::KeyFor(data), nullptr, why);
    ASSERT_TRUE(game) << why;
    ArtLibrary drawn({.dataDir = data.string()});
    drawn.BuildAll();
    ASSERT_EQ(game->Names(), drawn.Sprites().Names());
    // Every kind of sprite by the first part of its name, and a few of each.
    std::map<std::string, int> perKind;
    for (const std::string& name : drawn.Sprites().Names()) {
        const std::string kind = name.substr(0, name.find_first_of("/_"));
        if (perKind[kind]++ % 7 != 0) continue;
        ExpectSameSprite(*drawn.Get(name), *game->Find(name));
    }
    EXPECT_GE(perKind.size(), 10u);

    auto startup = BakedArt::Load(baked, "startup", BakedArt::KeyFor(data), nullptr, why);
    ASSERT_TRUE(startup) << why;
    const mew::SpriteLibrary drawnStartup = ArtLibrary::DrawStartupSet(data.string());
    ASSERT_EQ(startup->Names(), drawnStartup.Names());
    for (const std::string& name : drawnStartup.Names())
        ExpectSameSprite(*drawnStartup.Find(name), *startup->Find(name));
}

// A modder's new colour for one skin: the baked art no longer matches, so the game draws its art
// (and shows the new colour) instead of the baked one.
TEST(BakedArt, AnEditedSkinShowsItsNewColourAtTheNextStart) {
    BakedDir dir;
    fs::create_directories(dir.path);
    for (const char* name : {"skins.json", "faces.json"})
        fs::copy_file(fs::path(MEWSTACK_TEST_DATA_DIR) / name, dir.path / name);
    {
        GameArt packaged({"startup", dir.path, MEWSTACK_BAKED_ART_DIR, false});
        EXPECT_TRUE(packaged.Baked()) << "an unedited copy of the catalogues matches the baked art";
    }
    // Skin 2 (the greeting cat of the first screens) turns pure green.
    Rewrite(dir.path / "skins.json", [](std::string& b) {
        const size_t at = b.find("\"id\": 2,");
        ASSERT_NE(at, std::string::npos) << "skins.json changed its layout; update this test";
        const size_t base = b.find("\"baseColor\"", at);
        const size_t open = b.find('"', b.find(':', base)), close = b.find('"', open + 1);
        b.replace(open + 1, close - open - 1, "#00FF00");
    });
    mew::Log::SetQuiet(true);
    mew::LogCapture log;
    GameArt edited({"startup", dir.path, MEWSTACK_BAKED_ART_DIR, false});
    edited.BuildAll();
    mew::Log::SetQuiet(false);
    EXPECT_FALSE(edited.Baked());
    EXPECT_TRUE(log.Contains(mew::LogLevel::Info, "drawn from other skins.json"));
    mew::SpritePtr cat = edited.Get("cat");
    ASSERT_TRUE(cat);
    int green = 0;
    const std::vector<uint8_t> px = PixelsOf(*cat);
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        green += px[i + 3] == 255 && px[i] < 40 && px[i + 1] > 200 && px[i + 2] < 40;
    EXPECT_GT(green, 1000) << "the cat shows its new colour";
}

// The game's own road for a damaged page: the set is drawn and the page takes the drawn pixels.
TEST(BakedArt, TheGameDrawsABakedPageThatTurnsOutDamaged) {
    BakedDir dir;
    fs::create_directories(dir.path);
    for (const auto& entry : fs::directory_iterator(MEWSTACK_BAKED_ART_DIR))
        if (entry.path().filename().string().rfind("startup", 0) == 0)
            fs::copy_file(entry.path(), dir.path / entry.path().filename());
    Rewrite(dir.path / "startup-0.qoi", [](std::string& b) { b[b.size() / 3] ^= 0x20; });
    mew::Log::SetQuiet(true);
    mew::LogCapture log;
    GameArt art({"startup", MEWSTACK_TEST_DATA_DIR, dir.path, false});
    ASSERT_TRUE(art.Baked()) << "the table is sound";
    const mew::SpriteLibrary drawn = ArtLibrary::DrawStartupSet(MEWSTACK_TEST_DATA_DIR);
    for (const std::string& name : drawn.Names())
        ExpectSameSprite(*drawn.Find(name), *art.Get(name));
    mew::Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains(mew::LogLevel::Error, (dir.path / "startup-0.qoi").string() + " is damaged"));
}
