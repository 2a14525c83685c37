// The on-disk atlas cache: a warm load gives the very sprites and pixels a fresh build draws; damaged,
// truncated or stale files are never used (the art is drawn again and the file replaced).
#include "game/art/ArtCache.h"
#include "game/art/ArtLibrary.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path =
        fs::temp_directory_path() / ("mew-art-cache-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

// A small library: two packed images with different looks and one texture of its own.
mew::SpriteLibrary Small() {
    mew::AtlasBuilder builder({.name = "small", .maxPageSize = 64, .padding = 2});
    for (int i = 0; i < 3; ++i) {
        mew::AtlasImage img;
        img.name = "img_" + std::to_string(i);
        img.width = 10 + i * 7;
        img.height = 12 + i;
        img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
        for (size_t b = 0; b < img.rgba.size(); ++b)
            img.rgba[b] = static_cast<uint8_t>(b * 31 + i);
        img.pivot = {0.25f * i, 0.5f};
        img.pixelsPerUnit = 50.0f + i;
        img.borderL = static_cast<float>(i);
        img.ownTexture = i == 2;
        builder.Add(std::move(img));
    }
    return builder.Build();
}

void ExpectSameLibrary(const mew::SpriteLibrary& want, const mew::SpriteLibrary& got) {
    ASSERT_EQ(want.Names(), got.Names());
    for (const std::string& name : want.Names()) {
        mew::SpritePtr a = want.Find(name), b = got.Find(name);
        EXPECT_EQ(a->rect.x, b->rect.x) << name;
        EXPECT_EQ(a->rect.y, b->rect.y) << name;
        EXPECT_EQ(a->rect.width, b->rect.width) << name;
        EXPECT_EQ(a->rect.height, b->rect.height) << name;
        EXPECT_EQ(a->pivot.x, b->pivot.x) << name;
        EXPECT_EQ(a->pixelsPerUnit, b->pixelsPerUnit) << name;
        EXPECT_EQ(a->borderL, b->borderL) << name;
        EXPECT_EQ(a->texture->name, b->texture->name) << name;
        ASSERT_TRUE(b->texture->EnsurePixels()) << name;
        EXPECT_TRUE(a->texture->rgba == b->texture->rgba) << name << " on " << b->texture->name;
    }
}

void Damage(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Rewrites the table's first word (its page count) and the table's checksum to match. The head is the
// magic (8 bytes), the key's length and key, then the table's size and checksum.
void SetPageCount(std::string& b, uint32_t count) {
    uint32_t keyLen;
    std::memcpy(&keyLen, b.data() + 8, 4);
    const size_t sizesAt = 12 + keyLen, tableAt = sizesAt + 16;
    uint64_t tableBytes;
    std::memcpy(&tableBytes, b.data() + sizesAt, 8);
    std::memcpy(b.data() + tableAt, &count, 4);
    const uint64_t sum = ArtCache::Checksum(reinterpret_cast<const uint8_t*>(b.data() + tableAt), tableBytes);
    std::memcpy(b.data() + sizesAt + 8, &sum, 8);
}

} // namespace

TEST(ArtCache, RoundTripsAndRefusesDamagedTruncatedAndStaleFiles) {
    mew::Log::SetQuiet(true);
    TempDir dir;
    const mew::SpriteLibrary lib = Small();
    ArtCache cache(dir.path, "key-one-0123456789abcdef");
    EXPECT_FALSE(cache.Load(nullptr)) << "nothing cached yet";
    ASSERT_TRUE(cache.Store(lib));
    {
        auto warm = cache.Load(nullptr);
        ASSERT_TRUE(warm);
        for (const auto& page : warm->Pages())
            EXPECT_TRUE(page->rgba.empty()) << "pages are read on first need only";
        ExpectSameLibrary(lib, *warm);
    }
    const uintmax_t size = fs::file_size(cache.File());

    // Each damage makes the file unusable at open: it is removed, so the next start writes a fresh one.
    const struct {
        const char* what;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"truncated", [](std::string& b) { b.resize(b.size() - 5); }},
        {"grown", [](std::string& b) { b += "xx"; }},
        {"table byte", [](std::string& b) { b[60] ^= 0x40; }},
        {"magic", [](std::string& b) { b[0] = 'X'; }},
        {"cut to the header", [](std::string& b) { b.resize(20); }},
        // A page count no table could hold, under a checksum that matches it: refused, not allocated.
        {"page count", [](std::string& b) { SetPageCount(b, 0xFFFFFFFFu); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cache.Store(lib));
        Damage(cache.File(), c.change);
        EXPECT_FALSE(cache.Load(nullptr)) << c.what;
        EXPECT_FALSE(fs::exists(cache.File())) << c.what;
    }

    // A file of other inputs, even under this key's name, is stale.
    ArtCache other(dir.path, "key-two-0123456789abcdef");
    ASSERT_TRUE(other.Store(lib));
    fs::rename(other.File(), cache.File());
    EXPECT_FALSE(cache.Load(nullptr));

    // A damaged page passes the open (only the table is checked then) but not its first read: its
    // pixels come from the rebuild instead.
    ASSERT_TRUE(cache.Store(lib));
    ASSERT_EQ(fs::file_size(cache.File()), size);
    Damage(cache.File(), [](std::string& b) { b[b.size() - 3] ^= 0x01; });
    std::vector<std::string> rebuilt;
    auto hurt = cache.Load([&](mew::Texture& page) {
        rebuilt.push_back(page.name);
        for (const auto& fresh : lib.Pages())
            if (fresh->name == page.name) page.rgba = fresh->rgba;
    });
    ASSERT_TRUE(hurt);
    ExpectSameLibrary(lib, *hurt);
    // The damaged page is the first one read; the file is dropped then, so later reads rebuild too.
    ASSERT_FALSE(rebuilt.empty());
    EXPECT_EQ(rebuilt.front(), hurt->Pages().back()->name);
    EXPECT_FALSE(fs::exists(cache.File()));

    // Storing a new key drops the files of older ones.
    ASSERT_TRUE(cache.Store(lib));
    ASSERT_TRUE(other.Store(lib));
    EXPECT_FALSE(fs::exists(cache.File()));
    EXPECT_TRUE(fs::exists(other.File()));
}

TEST(ArtCache, KeyFollowsTheCataloguesTheArtIsDrawnFrom) {
    TempDir dir;
    fs::create_directories(dir.path);
    for (const char* name : {"skins.json", "faces.json"})
        fs::copy_file(fs::path(MEWSTACK_TEST_DATA_DIR) / name, dir.path / name);
    const std::string packaged = ArtCache::KeyFor(dir.path.string(), 2048);
    EXPECT_EQ(packaged, ArtCache::KeyFor(MEWSTACK_TEST_DATA_DIR, 2048));
    EXPECT_NE(packaged, ArtCache::KeyFor(dir.path.string(), 1024));
    std::ofstream(dir.path / "skins.json", std::ios::app) << "\n";
    EXPECT_NE(packaged, ArtCache::KeyFor(dir.path.string(), 2048));
}

// The whole game art: drawn once cold (and kept), then read back warm with nothing drawn, and a
// damaged page of it drawn again on first need.
TEST(ArtCache, GameArtReadBackWarmEqualsTheDrawnArt) {
    mew::Log::SetQuiet(true);
    TempDir dir;
    ArtLibrary cold({.dataDir = MEWSTACK_TEST_DATA_DIR, .cacheDir = dir.path.string()});
    cold.BuildAll();
    EXPECT_FALSE(cold.FromCache());
    ArtCache cache(dir.path, ArtCache::KeyFor(MEWSTACK_TEST_DATA_DIR, 2048));
    ASSERT_TRUE(fs::exists(cache.File()));

    ArtLibrary warm({.dataDir = MEWSTACK_TEST_DATA_DIR, .cacheDir = dir.path.string()});
    EXPECT_TRUE(warm.BuildStep(1)) << "a warm load is one step";
    EXPECT_TRUE(warm.FromCache());
    EXPECT_EQ(warm.Progress(), 1.0f);
    ExpectSameLibrary(cold.Sprites(), warm.Sprites());

    // Flip a bit in the middle of the first page's pixels.
    const auto& firstPage = *cold.Sprites().Pages().front();
    Damage(cache.File(), [&](std::string& b) {
        size_t pixels = b.size();
        for (const auto& page : cold.Sprites().Pages())
            pixels -= page->rgba.size();
        b[pixels + firstPage.rgba.size() / 2] ^= 0x10;
    });
    ArtLibrary hurt({.dataDir = MEWSTACK_TEST_DATA_DIR, .cacheDir = dir.path.string()});
    hurt.BuildAll();
    EXPECT_TRUE(hurt.FromCache());
    ExpectSameLibrary(cold.Sprites(), hurt.Sprites());
    EXPECT_FALSE(fs::exists(cache.File())) << "the damaged file is dropped";
}
