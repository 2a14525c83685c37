/*
 * Checks which skins and faces a player can be dressed in, and which ones a random unlock may
 * still win. Unlocks are written to a preference store behind the static PlayerPrefsManager, while
 * the handler draws from lists it builds when LoadAvailableSkinsAndFaces runs, so a test that
 * unlocks through the manager must rebuild before the draw changes. The fixture names the sprites
 * by id and collects the names of many draws into a set, which turns random picks into an exact
 * comparison. The last test leaves the handler out and parses catalogue text, good, cut short and
 * partly wrong.
 */
#include "game/collection/SkinHandler.h"
#include "game/collection/CatEntryContainer.h"
#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <set>

using namespace mew;

namespace {

// A catalogue whose sprites are named by id, so a drawn sprite tells which skin or face it was.
class SkinHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<PreferenceStore>(std::filesystem::path{});
        // The manager is static and is given a raw pointer to this test's store, so the store goes
        // in before the unlocks are loaded and TearDown takes it out again before the fixture
        // frees it.
        PlayerPrefsManager::SetStore(store.get());
        PlayerPrefsManager::loadSkinsAndFaces();
        catalogue = CatEntryContainer::BuiltIn();
        for (CatEntry& e : catalogue.CatEntries)
            e.sprite = Named("skin_" + std::to_string(e.id));
        // The handler points at the fixture's own catalogue, so the sprite names set above are the
        // ones it will draw.
        skins._catEntries = &catalogue;
        for (int i = 0; i < 43; ++i)
            skins.catFaces.push_back(Named("face_" + std::to_string(i)));
        // Comes last because it builds the drawable lists from the unlocks, the catalogue and the
        // faces set up above.
        skins.LoadAvailableSkinsAndFaces();
    }
    void TearDown() override { PlayerPrefsManager::SetStore(nullptr); }
    static SpritePtr Named(std::string name) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        return s;
    }
    // Draws 400 times and keeps the distinct names. With three equally likely skins the chance of
    // missing one is about 3 × (2/3)^400, which is practically zero, so a test may compare the set
    // exactly.
    std::set<std::string> Drawn(bool faces) {
        std::set<std::string> out;
        for (int i = 0; i < 400; ++i)
            out.insert((faces ? skins.GetRandomFace() : skins.GetRandomSkin())->name);
        return out;
    }

    // Members are destroyed in reverse order, so the handler goes before the catalogue it points
    // at.
    std::unique_ptr<PreferenceStore> store;
    CatEntryContainer catalogue;
    SkinHandler skins;
};

TEST_F(SkinHandlerTest, FreshStoreDressesEveryCatInSkinZeroAndFaceZero) {
    EXPECT_EQ(Drawn(false), (std::set<std::string>{"skin_0"}));
    EXPECT_EQ(Drawn(true), (std::set<std::string>{"face_0"}));
    EXPECT_FALSE(skins.HasPlayerUnlockedAllSkins());
}

TEST_F(SkinHandlerTest, RandomSetsFollowUnlocksOnlyAfterARebuild) {
    PlayerPrefsManager::unlockSkin(5);
    PlayerPrefsManager::unlockSkin(70);
    PlayerPrefsManager::unlockFace(12);
    // The three unlocks above went to the manager directly, so the handler still draws from the
    // list built in SetUp.
    EXPECT_EQ(Drawn(false), (std::set<std::string>{"skin_0"}))
        << "unlocks by others show at the next rebuild";
    skins.LoadAvailableSkinsAndFaces();
    EXPECT_EQ(Drawn(false), (std::set<std::string>{"skin_0", "skin_5", "skin_70"}));
    EXPECT_EQ(Drawn(true), (std::set<std::string>{"face_0", "face_12"}));
    ASSERT_EQ(skins.availableSkins.size(), 3u);
    EXPECT_EQ(skins.availableSkins[1]->name, "skin_5") << "in increasing id order";

    int won = skins.UnlockRandomSkin();
    // The returned id is used as an index, which works because entry i of the catalogue has id i.
    EXPECT_EQ(catalogue.CatEntries[static_cast<size_t>(won)]._type, CatEntry::CatType::Normal);
    EXPECT_NE(won, 5);
    EXPECT_EQ(Drawn(false).count("skin_" + std::to_string(won)), 1u) << "its own unlocks rebuild at once";
    SpritePtr face = skins.UnlockRandomFace();
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->name, "face_0");
    // Face 0, face 12 and the one just won make three.
    EXPECT_EQ(skins.availableFaces.size(), 3u);
}

// The window closes between two neighbouring seconds: 6 January 23:59:59 is still inside and 7
// January 00:00:00 is outside. The Christmas skins are ids 78 to 80, the last three of the
// catalogue.
TEST_F(SkinHandlerTest, ChristmasSkinsAreOutOfReachAfterTheirWindow) {
    skins.CalculateXmasExpiration({2023, 1, 6, 23, 59, 59});
    EXPECT_TRUE(skins.canUnlockXmasCats);
    skins.CalculateXmasExpiration({2023, 1, 7, 0, 0, 0});
    EXPECT_FALSE(skins.canUnlockXmasCats);
    // Every premium skin but the Christmas ones unlocked: nothing can be won, and the shop still
    // counts them as locked.
    for (const CatEntry& e : catalogue.CatEntries)
        if (e._type == CatEntry::CatType::Premium && e.id < 78) PlayerPrefsManager::unlockSkin(e.id);
    // With the other premium skins owned and the window closed no candidate is left, and -1 says
    // so; callers must test for it before using the result as an index.
    EXPECT_EQ(skins.UnlockRandomPremiumSkin(), -1);
    EXPECT_FALSE(skins.HasPlayerUnlockedAllPremiumSkins());
    // Moving the date back inside the window makes the same call succeed, and the prize can only
    // be one of the three skins still locked.
    skins.CalculateXmasExpiration({2022, 12, 24, 12, 0, 0});
    int won = skins.UnlockRandomPremiumSkin();
    EXPECT_GE(won, 78);
    EXPECT_LE(won, 80);
}

// Face 0 is there from the start, so unlocking 1 to 42 completes the 43 faces. A search that drew
// until it met a locked face would never end here; the handler must return null instead.
TEST_F(SkinHandlerTest, WithEveryFaceUnlockedNoFaceIsDrawnAndNothingHangs) {
    for (int i = 1; i < 43; ++i)
        PlayerPrefsManager::unlockFace(i);
    skins.LoadAvailableSkinsAndFaces();
    EXPECT_TRUE(skins.HasPlayerUnlockedAllFaces());
    EXPECT_EQ(skins.UnlockRandomFace(), nullptr);
}

TEST(CatEntryContainer, ReadsTheShippedCatalogueAndSurvivesBadText) {
    auto text = DataFolder::ReadText("skins.json");
    if (!text) {
        // Reached only if the data folder in use has no skins.json; the root is then pointed at
        // the test data and the read is tried again.
        DataFolder::SetRoot(MEWSTACK_TEST_DATA_DIR);
        text = DataFolder::ReadText("skins.json");
    }
    ASSERT_TRUE(text);
    CatEntryContainer c = CatEntryContainer::FromJson(*text, "skins.json");
    ASSERT_EQ(c.CatEntries.size(), 81u);
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(c.CatEntries[static_cast<size_t>(i)].id, i);
    EXPECT_EQ(c.CatEntries[0].nameKey, "BANANA");
    EXPECT_EQ(c.TotalCats(), 81);
    EXPECT_GT(c.PremiumCats, 3);
    for (int id : {78, 79, 80})
        EXPECT_EQ(c.CatEntries[static_cast<size_t>(id)]._type, CatEntry::CatType::Premium);

    // The capture must exist before the bad text is parsed, or the error and the warning checked
    // below would be missed.
    LogCapture log;
    CatEntryContainer bad =
        CatEntryContainer::FromJson("{\"skins\": [{\"id\": 3, \"nameKey\": ", "skins.json");
    // Text that breaks off in the middle still yields a full catalogue of 81 entries, so code that
    // indexes by id keeps working.
    EXPECT_EQ(bad.CatEntries.size(), 81u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "skins.json"));
    // Of the three entries, id 2 is applied, id 99 lies outside 0 to 80 and the last has no id,
    // hence two skipped. One bad entry does not discard the good ones.
    CatEntryContainer partial = CatEntryContainer::FromJson(
        R"({"skins":[{"id":2,"nameKey":"MAX","type":"Premium"},{"id":99},{"nameKey":"X"}]})", "t");
    EXPECT_EQ(partial.CatEntries[2].nameKey, "MAX");
    EXPECT_EQ(partial.CatEntries[2]._type, CatEntry::CatType::Premium);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 skin entries skipped"));
}

} // namespace
