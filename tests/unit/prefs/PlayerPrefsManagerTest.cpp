/*
 * Exercises the static preferences manager against a real store in a temporary folder. Values are
 * written through the manager and then checked at up to three levels: what the manager answers,
 * what the store holds, and what has reached the database file. The last two can differ, because
 * some writes wait for a later save. The manager's state is static, so the fixture binds a store
 * before each test and unbinds it afterwards. The key names and text forms checked here are what
 * existing installs have on disk, so changing one means losing saved progress.
 */
#include "game/core/PlayerPrefsManager.h"
#include "game/core/BigNumberFormatter.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "unit/storage/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

using P = PlayerPrefsManager;
using Collection = FurnitureKinds::FURNITURE_COLLECTION;
using Item = FurnitureKinds::FURNITURE_ITEM;
using Toy = FurnitureKinds::FURNITURE_TOY;
using mew::LogCapture;
using mew::LogLevel;
using storetest::CommittedValue;

namespace {

// Toy types are plain ints to the manager; a number it does not know is ignored, as
// StocksAndCounters shows with 7.
constexpr int NORMAL = 0;
constexpr int PREMIUM = 1;

// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
std::vector<int> Cat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the tail of an expected list: "1" followed by "%0" 80 times is the text for 81 entries.
std::string Repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

} // namespace

// Each test is a fresh install in its own folder; Relaunch() is a new process on the same folder.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Relaunch(); }
    // Unbound before the store member is destroyed, so that the manager is not left pointing at
    // it. The clock is released here as well, for the tests that pin it.
    void TearDown() override {
        P::SetStore(nullptr);
        mew::DeviceClock::Unpin();
    }
    // The order matters: the manager lets go first, then the old store closes, and then a new one
    // opens the same folder. What survives is what the old store left on disk.
    void Relaunch() {
        P::SetStore(nullptr);
        store.reset();
        store = std::make_unique<mew::PreferenceStore>(dir.path);
        P::SetStore(store.get());
    }
    // Looks in the database file instead of asking the store, which also knows values not yet
    // committed. Yields nothing when the key has not been written there.
    std::optional<std::string> Committed(const std::string& key) const {
        return CommittedValue(dir.path / "prefs.sqlite3", key);
    }

    // Declared before the store, so it is destroyed after it and the folder outlives the open
    // database.
    storetest::TempDir dir;
    std::unique_ptr<mew::PreferenceStore> store;
};

TEST_F(PlayerPrefsTest, FreshInstallReadsFirstLaunchValues) {
    EXPECT_EQ(P::getPlayerCoins(), 0);
    EXPECT_EQ(P::GetSavedLevel(), 1);
    EXPECT_EQ(P::GetChallengeLevel(), 0);
    EXPECT_EQ(P::GetAttemptsForLevel(), 0);
    EXPECT_TRUE(P::getIsAudioEnabled());
    EXPECT_EQ(P::getLang(), 0);
    EXPECT_EQ(P::getInitialLangSelected(), -1);
    EXPECT_TRUE(P::IsSecondSpinAvailable());
    EXPECT_TRUE(P::IsFirstTimeShowingDailyWheel());
    EXPECT_FALSE(P::hasPlayerFinishedTutorial());
    EXPECT_FALSE(P::HasPlayerFinishedRoomTutorial());
    EXPECT_TRUE(P::shouldConnectAutomatically());
    EXPECT_EQ(P::GetReviewDate(), "");
    EXPECT_EQ(P::GetDailyWheelCooldown(), 0.0f);
    EXPECT_EQ(P::GetTreatsStock(), 0);
    EXPECT_EQ(P::GetToyStockForToyType(NORMAL), 0);
    EXPECT_EQ(P::GetSelectedCat(), 0);

    P::loadSkinsAndFaces();
    // 81 skins, of which the first is unlocked. The faces follow the same pattern with 43 entries.
    EXPECT_EQ(P::getSkinsUnlocked(), Cat({1}, std::vector<int>(80, 0)));
    EXPECT_EQ(P::getFacesUnlocked().size(), 43u);
    EXPECT_EQ(P::getSkinsUnlockedCount(), 1);
    EXPECT_EQ(P::getFacesUnlockedCount(), 1);
    for (int id = 1; id < 81; ++id)
        EXPECT_FALSE(P::isSkinUnlocked(id)) << id;
    for (int id = 1; id < 43; ++id)
        EXPECT_FALSE(P::isFaceUnlocked(id)) << id;

    // Indexed by the item's number in the enumeration, so reordering the items would break this
    // table and the loop below.
    const Collection expectedSelection[] = {
        Collection::NONE,        Collection::NONE,        Collection::SECOND_HAND, Collection::NONE,
        Collection::NONE,        Collection::SECOND_HAND, Collection::SECOND_HAND, Collection::SECOND_HAND,
        Collection::SECOND_HAND, Collection::SECOND_HAND};
    for (int item = 0; item < 10; ++item)
        EXPECT_EQ(P::GetSelectedFurnitureItem(static_cast<Item>(item)), expectedSelection[item]) << item;

    // Goes through all 70 pairs of 7 collections and 10 items. With the total at 5 and the five
    // second-hand items below each unlocked, there is no room for another.
    int unlockedPairs = 0;
    for (int c = 0; c <= 6; ++c)
        for (int item = 0; item < 10; ++item)
            unlockedPairs +=
                P::IsFurnitureItemUnlockedForCollection(static_cast<Item>(item), static_cast<Collection>(c));
    EXPECT_EQ(unlockedPairs, 5);
    for (Item item : {Item::WINDOW, Item::PHONE, Item::TABLE, Item::LIGHT, Item::WALLPAPER})
        EXPECT_TRUE(P::IsFurnitureItemUnlockedForCollection(item, Collection::SECOND_HAND));
    EXPECT_FALSE(P::IsFurnitureItemUnlockedForCollection(Item::FOODBOWLS, Collection::SECOND_HAND));
    for (Toy toy : {Toy::MOUSE, Toy::FISH, Toy::OLI}) {
        EXPECT_FALSE(P::IsFurnitureToyUnlocked(toy));
        EXPECT_FALSE(P::IsFurnitureToySelected(toy));
    }

    EXPECT_TRUE(store->Entries().empty()) << "reading must not write";
}

TEST_F(PlayerPrefsTest, UnlockListsAreStoredAsPercentJoinedTextAndReloadExactly) {
    P::loadSkinsAndFaces();
    P::unlockSkin(5);
    // Six pieces are written out, the sixth being skin 5, and 75 more make 81.
    const std::string skins = "1%0%0%0%0%1" + Repeat("%0", 75);
    EXPECT_EQ(Committed("SKINS_UNLOCKED_KEY"), skins);
    // Skin 0 counts along with skin 5.
    EXPECT_EQ(Committed("TOTAL_SKINS_UNLOCKED"), "2");

    P::unlockFace(42);
    P::unlockFace(0, 0); // entry 0 may hold 0: it still reads unlocked but is not counted
    // Entry 0, then 41 zeros, then face 42: 43 pieces in all.
    const std::string faces = "0" + Repeat("%0", 41) + "%1";
    EXPECT_EQ(Committed("FACES_UNLOCKED_KEY"), faces);
    EXPECT_EQ(Committed("TOTAL_FACES_UNLOCKED"), "1");
    EXPECT_TRUE(P::isFaceUnlocked(0));
    EXPECT_EQ(P::getFacesUnlockedCount(), 1);

    Relaunch();
    P::loadSkinsAndFaces();
    EXPECT_TRUE(P::isSkinUnlocked(5));
    // The raw entry comes back as 0 while the query below still says unlocked, so the exception
    // for entry 0 lies in the query and not in the stored list.
    EXPECT_EQ(P::getFacesUnlocked()[0], 0);
    EXPECT_TRUE(P::isFaceUnlocked(0));
    EXPECT_TRUE(P::isFaceUnlocked(42));
    EXPECT_EQ(P::GetTotalSkinsUnlocked(), 2);
    // Writes a 0 over a 0. The point is that the whole list is written again from what was just
    // loaded, so any loss in reading would show in the text.
    P::unlockSkin(6, 0); // rewriting the list changes nothing else
    EXPECT_EQ(Committed("SKINS_UNLOCKED_KEY"), skins);
    EXPECT_EQ(Committed("FACES_UNLOCKED_KEY"), faces);
}

TEST_F(PlayerPrefsTest, UnparsablePiecesReadAsZeroAndMissingPiecesKeepTheirEntries) {
    P::loadSkinsAndFaces();
    // Skins 2 and 5 are unlocked first to tell the two rules apart: the text below has a bad piece
    // for entry 2 and no piece at all for entry 5.
    P::unlockSkin(2);
    P::unlockSkin(5);
    store->SetString("SKINS_UNLOCKED_KEY", "1%1%x");
    // Seven pieces: an empty one, one with a plus sign and one with a decimal point read as 0,
    // while -1 and 7 are kept as they are.
    store->SetString("FACES_UNLOCKED_KEY", "1%%+1%-1%7%1.0%1");
    P::loadSkinsAndFaces();
    const auto& skins = P::getSkinsUnlocked();
    EXPECT_EQ(skins[0], 1);
    EXPECT_EQ(skins[1], 1);
    EXPECT_EQ(skins[2], 0);
    EXPECT_EQ(skins[5], 1); // past the last piece: left as it was
    // The count of 3 checked next is made up of skins 0, 1 and 5.
    EXPECT_EQ(P::getSkinsUnlockedCount(), 3);
    EXPECT_EQ(P::getFacesUnlocked(), Cat({1, 0, 0, -1, 7, 0, 1}, std::vector<int>(36, 0)));
    // Just the entries that equal 1 are counted, here 0 and 6; -1 and 7 are not.
    EXPECT_EQ(P::getFacesUnlockedCount(), 2);
    // The total is a sum and not a count: 1 - 1 + 7 + 1 = 8.
    EXPECT_EQ(P::GetTotalFacesUnlocked(), 8);
    // Entries as big as an int holds: their sum stays within one instead of overflowing.
    store->SetString("FACES_UNLOCKED_KEY", "2000000000%2000000000%-5");
    P::loadSkinsAndFaces();
    // The three pieces alone add up to 3999999995, well past the largest int.
    EXPECT_EQ(P::GetTotalFacesUnlocked(), 2147483647);
}

TEST_F(PlayerPrefsTest, UnlockQueriesBeforeTheLoadSeeStoredUnlocks) {
    P::loadSkinsAndFaces();
    P::unlockSkin(7);
    // The new launch deliberately skips loadSkinsAndFaces, so the next unlock has to fetch the
    // stored list by itself. Starting from defaults, it would overwrite skin 7.
    Relaunch();
    P::unlockSkin(9); // no load yet this launch: skin 7 must survive
    EXPECT_TRUE(P::isSkinUnlocked(7));
    // Skins 0, 7 and 9.
    EXPECT_EQ(Committed("TOTAL_SKINS_UNLOCKED"), "3");
    // Valid ids run from 0 to 80. Asking about others gives false, and unlocking one is ignored
    // instead of growing the list.
    EXPECT_FALSE(P::isSkinUnlocked(81));
    EXPECT_FALSE(P::isSkinUnlocked(-1));
    P::unlockSkin(81);
    EXPECT_EQ(P::getSkinsUnlocked().size(), 81u);
}

// The sixth game over brings the count from 5 back to 0. The new value can be read at once but is
// not committed by itself.
TEST_F(PlayerPrefsTest, GameOverCountRunsModuloSixAndWaitsForTheNextSave) {
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        P::IncreaseGameOverCount();
        seen.push_back(P::getGameOverCount());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(Committed("GAMEOVER_COUNT_KEY"), std::nullopt);
    P::setPlayerCoins(3); // any committing write carries it along
    EXPECT_EQ(Committed("GAMEOVER_COUNT_KEY"), "1");
}

// The reset works at two speeds. Coins and stocks are committed straight away, whereas the default
// lists are just placed in the store and wait for a save.
TEST_F(PlayerPrefsTest, ResetToTutorialStateCommitsStocksButLeavesTheListsToTheStore) {
    P::loadSkinsAndFaces();
    P::unlockSkin(3);
    P::unlockFace(4);
    P::setPlayerCoins(500);
    P::SetToyStockForToyType(NORMAL, 2);
    P::SetToyStockForToyType(PREMIUM, 1);
    P::SetTreatsStock(6);

    P::resetToTutorialState();
    for (const char* key :
         {"PLAYER_COINS_KEY", "NORMAL_TOY_STOCK_KEY", "PREMIUM_TOY_STOCK_KEY", "TREATS_STOCK_KEY"})
        EXPECT_EQ(Committed(key), "0") << key;
    const std::string defaultSkins = "1" + Repeat("%0", 80);
    const std::string defaultFaces = "1" + Repeat("%0", 42);
    EXPECT_EQ(store->GetString("SKINS_UNLOCKED_KEY"), defaultSkins);
    EXPECT_EQ(store->GetString("FACES_UNLOCKED_KEY"), defaultFaces);
    // The file still has the list with skin 3 unlocked; a process ending here would keep it.
    EXPECT_NE(Committed("SKINS_UNLOCKED_KEY"), defaultSkins);
    // The arrays already existed, so this launch keeps its unlocks in memory.
    EXPECT_TRUE(P::isSkinUnlocked(3));
    EXPECT_TRUE(P::isFaceUnlocked(4));

    store->Save();
    EXPECT_EQ(Committed("SKINS_UNLOCKED_KEY"), defaultSkins);
    Relaunch();
    // A new launch builds its arrays from the saved defaults, and so the unlocks are finally gone.
    P::loadSkinsAndFaces();
    EXPECT_FALSE(P::isSkinUnlocked(3));
}

TEST_F(PlayerPrefsTest, StocksAndCounters) {
    P::SetTreatsStock(3);
    // 3 - 5 would be -2; the stock stops at 0.
    P::DecreaseTreatsStock(5);
    EXPECT_EQ(P::GetTreatsStock(), 0);
    P::IncreaseTreatsStock();
    P::IncreaseTreatsStock(4);
    // The call without an argument adds 1 and the other adds 4.
    EXPECT_EQ(P::GetTreatsStock(), 5);

    P::SetToyStockForToyType(NORMAL, 3);
    P::DecreaseStockForToyType(NORMAL, 5);
    EXPECT_EQ(P::GetToyStockForToyType(NORMAL), 0) << "a toy stock stops at 0, like the treats";
    P::IncreaseStockForToyType(PREMIUM, 4);
    P::DecreaseStockForToyType(PREMIUM);
    EXPECT_EQ(Committed("PREMIUM_TOY_STOCK_KEY"), "3");
    // An unknown type: the write is dropped and the read gives 0.
    P::SetToyStockForToyType(7, 9);
    EXPECT_EQ(P::GetToyStockForToyType(7), 0);

    P::IncreasePlayerCoins(250);
    P::ReducePlayerCoins(100, "toy");
    EXPECT_EQ(Committed("PLAYER_COINS_KEY"), "150");

    P::IncreaseSavedLevel();
    P::IncreaseCurrentLevel();
    // Both calls add 1, but a fresh install starts the saved level at 1 and the challenge level at
    // 0.
    EXPECT_EQ(P::GetSavedLevel(), 2);
    EXPECT_EQ(P::GetChallengeLevel(), 1);
    // The level passed in makes no difference: both calls raise the same counter, kept under a
    // single key, so levels 3 and 7 each read 2.
    P::IncreaseAttemptsForLevel(3);
    P::IncreaseAttemptsForLevel(7);
    EXPECT_EQ(P::GetAttemptsForLevel(3), 2);
    EXPECT_EQ(P::GetAttemptsForLevel(7), 2);
    EXPECT_EQ(Committed("LEVEL_ATTEMPTS_KEY"), "2");
}

// Flags are compared with 1 and not with zero, so a stored 2 reads as unset. Audio and the second
// spin are on in a fresh install, which shows that their defaults apply to a missing key and not
// to an odd value.
TEST_F(PlayerPrefsTest, FlagsReadSetOnlyForOne) {
    store->SetInt("TUTORIAL_COMPLETE_KEY", 2);
    store->SetInt("AUDIO_TOGGLE_KEY", 2);
    store->SetInt("SECOND_SPIN_CLAIMED", 2);
    EXPECT_FALSE(P::hasPlayerFinishedTutorial());
    EXPECT_FALSE(P::getIsAudioEnabled());
    EXPECT_FALSE(P::IsSecondSpinAvailable());

    P::setAudioEnabled(false);
    EXPECT_EQ(Committed("AUDIO_TOGGLE_KEY"), "0");
    P::SetSecondSpinClaimed();
    EXPECT_FALSE(P::IsSecondSpinAvailable());
    P::ResetSecondSpinClaimed();
    EXPECT_TRUE(P::IsSecondSpinAvailable());

    // The setter and the first query below go by different names but share one flag; the Xmas
    // bundle has its own.
    P::SetWelcomeBundlePurchase();
    EXPECT_TRUE(P::HasPurchasedDeluxeBundle());
    EXPECT_FALSE(P::HasPurchasedXmasBundle());
    P::setShouldConnectAutomatically(0);
    EXPECT_FALSE(P::shouldConnectAutomatically());
    // The achievement's id serves as the key itself, with nothing added.
    P::unlockAchievementLocally("CgkI_first_tower");
    EXPECT_TRUE(P::isAchievementLocallyUnlocked("CgkI_first_tower"));
    EXPECT_EQ(Committed("CgkI_first_tower"), "1");
}

TEST_F(PlayerPrefsTest, LanguageAcceptsOnlyDeclaredValues) {
    P::setLang(1);
    EXPECT_EQ(P::getLang(), 1);
    // Capturing starts after the valid call, so the two errors counted below come from the two
    // refused values.
    LogCapture log;
    P::setLang(-1);
    P::setLang(2);
    // A refused value leaves the earlier choice in place, in memory and on disk.
    EXPECT_EQ(P::getLang(), 1);
    EXPECT_EQ(Committed("LANGUAGE_KEY"), "1");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language -1 is not configured"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language 2 is not configured"));
}

// The names of collections, items and toys are part of the stored keys, so renaming one would
// orphan what players have unlocked.
TEST_F(PlayerPrefsTest, FurnitureKeysUseTheDeclaredNames) {
    P::UnlockFurnitureItemForCollection(Item::POST, Collection::SECOND_HAND);
    P::UnlockFurnitureItemForCollection(Item::FOODBOWLS, Collection::XMAS, 2);
    P::UnlockFurnitureToy(Toy::FISH);
    P::SetSelectedFurnitureToy(Toy::FISH, 1);
    P::SetSelectedFurnitureItem(Item::FOODBOWLS, Collection::ELEGANT);
    EXPECT_EQ(Committed("SECOND_HAND_POST_UNLOCK_KEY"), "1");
    EXPECT_EQ(Committed("XMAS_FOODBOWLS_UNLOCK_KEY"), "2");
    EXPECT_EQ(Committed("TOY_FISH_UNLOCK_KEY"), "1");
    EXPECT_EQ(Committed("TOY_FISH_SELECT_KEY"), "1");
    // The selection key says FOODBOWL where the unlock key says FOODBOWLS, and both spellings have
    // to stay. The value is the collection's number, 5 for ELEGANT, so the order of the
    // enumeration is stored data too.
    EXPECT_EQ(Committed("FURNITURE_SELECTED_FOODBOWL"), "5");
    EXPECT_TRUE(P::IsFurnitureItemUnlockedForCollection(Item::POST, Collection::SECOND_HAND));
    EXPECT_FALSE(P::IsFurnitureItemUnlockedForCollection(Item::FOODBOWLS, Collection::XMAS)); // 2 is not 1
    EXPECT_TRUE(P::IsFurnitureToySelected(Toy::FISH));
    EXPECT_FALSE(P::IsFurnitureToySelected(Toy::MOUSE));
    EXPECT_TRUE(P::IsFurnitureItemSelectedFromCollection(Item::FOODBOWLS, Collection::ELEGANT));

    // Items outside the enumeration: read as NONE, store nothing.
    const auto entries = store->Entries().size();
    P::SetSelectedFurnitureItem(static_cast<Item>(12), Collection::MODERN);
    // The number of entries is compared, since a write under any made-up key would raise it.
    EXPECT_EQ(store->Entries().size(), entries);
    EXPECT_EQ(P::GetSelectedFurnitureItem(static_cast<Item>(12)), Collection::NONE);
}

// Every counter the game adds to stops at the largest int instead of wrapping round to a negative.
TEST_F(PlayerPrefsTest, CountersStopAtTheirMaximum) {
    struct Case {
        const char* key;
        std::function<void()> add;
        std::function<int()> read;
    } cases[] = {
        {"PLAYER_COINS_KEY", [] { P::IncreasePlayerCoins(3); }, P::getPlayerCoins},
        {"PLAYER_COINS_KEY", [] { P::ReducePlayerCoins(-3, "refund"); }, P::getPlayerCoins},
        {"TREATS_STOCK_KEY", [] { P::IncreaseTreatsStock(5); }, [] { return P::GetTreatsStock(); }},
        {"NORMAL_TOY_STOCK_KEY", [] { P::IncreaseStockForToyType(NORMAL, 2); },
         [] { return P::GetToyStockForToyType(NORMAL); }},
        {"PREMIUM_TOY_STOCK_KEY", [] { P::IncreaseStockForToyType(PREMIUM, 1); },
         [] { return P::GetToyStockForToyType(PREMIUM); }},
        {"CURRENT_LEVEL_KEY", [] { P::IncreaseSavedLevel(); }, P::GetSavedLevel},
        {"CHALLENGE_LEVEL_KEY", [] { P::IncreaseCurrentLevel(); }, P::GetChallengeLevel},
        {"LEVEL_ATTEMPTS_KEY", [] { P::IncreaseAttemptsForLevel(); },
         [] { return P::GetAttemptsForLevel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // One below the top: adding 1 lands exactly on the limit, while adding 2, 3 or 5 would
        // pass it. The second add then starts from the limit itself.
        store->SetInt(c.key, INT_MAX - 1);
        c.add();
        EXPECT_EQ(c.read(), INT_MAX);
        c.add();
        EXPECT_EQ(c.read(), INT_MAX);
        EXPECT_EQ(Committed(c.key), std::to_string(INT_MAX));
    }
    // This counter goes back to 0 instead of staying at its maximum. Wrapping by remainder alone
    // would give 2, as 2147483648 is 2 more than a multiple of 6.
    store->SetInt("GAMEOVER_COUNT_KEY", INT_MAX);
    P::IncreaseGameOverCount();
    EXPECT_EQ(P::getGameOverCount(), 0) << "past the top of its cycle";
    // The lower end holds as well: coins may be negative, and taking 5 from one above the smallest
    // int stops at the smallest.
    P::setPlayerCoins(INT_MIN + 1);
    P::ReducePlayerCoins(5, "toy");
    EXPECT_EQ(P::getPlayerCoins(), INT_MIN);
}

// A code's mark lives apart from the settings, so no code can write a setting, whatever its text; the
// marks older versions kept under the bare code still count, but never a setting read as a mark.
TEST_F(PlayerPrefsTest, PromoCodeMarksNeverTouchASetting) {
    P::setPlayerCoins(500);
    // Stores a 1 under AUDIO_TOGGLE_KEY, the very value a mark has, which makes that key a real
    // test in the loop below.
    P::setAudioEnabled(true);
    P::RecordPromoCode("meow2024");
    // Recorded in lower case and asked for in upper case: codes are turned to upper case before
    // they become a key.
    EXPECT_TRUE(P::WasCodeAlreadyRedeemed("MEOW2024"));
    EXPECT_EQ(Committed("promo:MEOW2024"), "1");
    EXPECT_FALSE(store->HasKey("MEOW2024"));

    // Present with 0, so that a mark written over it would show as a change.
    store->SetInt("UNDERAGE_KEY", 0);
    for (const char* hostile :
         {"PLAYER_COINS_KEY", "underage_key", "AUDIO_TOGGLE_KEY", "TUTORIAL_COMPLETE_KEY",
          "SECOND_HAND_BED_UNLOCK_KEY", "TOY_OLI_SELECT_KEY", "FURNITURE_SELECTED_POST"}) {
        SCOPED_TRACE(hostile);
        // Asked before recording, when a yes could come from nothing but the setting of that name.
        EXPECT_FALSE(P::WasCodeAlreadyRedeemed(hostile)) << "a setting's value is no mark";
        P::RecordPromoCode(hostile);
        EXPECT_TRUE(P::WasCodeAlreadyRedeemed(hostile));
    }
    // Read back in a new launch, so the settings are compared as they stand on disk.
    Relaunch();
    EXPECT_EQ(P::getPlayerCoins(), 500);
    // The default of -1 tells a lost key from the stored 0.
    EXPECT_EQ(store->GetInt("UNDERAGE_KEY", -1), 0);
    EXPECT_FALSE(P::hasPlayerFinishedTutorial());
    EXPECT_FALSE(P::IsFurnitureItemUnlockedForCollection(Item::BED, Collection::SECOND_HAND));
    EXPECT_FALSE(P::IsFurnitureToySelected(Toy::OLI));
    EXPECT_EQ(P::GetSelectedFurnitureItem(Item::POST), Collection::NONE);

    // A store of an older version: its marks are the bare codes.
    store->SetInt("SUMMER24", 1);
    // A bare code counts as redeemed when it holds 1; merely being present is not enough.
    store->SetInt("PURR", 0);
    EXPECT_TRUE(P::WasCodeAlreadyRedeemed("summer24"));
    EXPECT_FALSE(P::WasCodeAlreadyRedeemed("PURR"));
}

TEST_F(PlayerPrefsTest, DatesAreWrittenAsTextThatReadsBack) {
    const mew::DateTime spin{2024, 7, 15, 13, 5, 9};
    mew::DeviceClock::Pin(spin);
    EXPECT_EQ(BigNumberFormatter::getDateTimeFromString(P::GetDailyWheelDate()), spin); // nothing stored: now
    P::SetDailyWheelDate();
    P::SetDailyWheelCooldown(86400.0f);
    // The clock moves on between the two writes, so the spin date must be the one stored earlier
    // and not the present time.
    mew::DeviceClock::Pin(mew::DateTime{2024, 7, 16, 8, 0, 0});
    P::SetReviewDate();

    Relaunch();
    // Month first, with the time in 24 hours; this text is what the store keeps.
    EXPECT_EQ(P::GetDailyWheelDate(), "07/15/2024 13:05:09");
    EXPECT_EQ(BigNumberFormatter::getDateTimeFromString(P::GetDailyWheelDate()), spin);
    EXPECT_EQ(BigNumberFormatter::getDateTimeFromString(P::GetReviewDate()),
              (mew::DateTime{2024, 7, 16, 8, 0, 0}));
    EXPECT_EQ(P::GetDailyWheelCooldown(), 86400.0f);
}

// Uses no fixture, as the fixture would bind a store.
TEST(PlayerPrefsUnbound, WorksInMemoryWithoutAStore) {
    P::SetStore(nullptr);
    P::setPlayerCoins(12);
    EXPECT_EQ(P::getPlayerCoins(), 12);
    // Without a store the value lives in static memory, so it is set back to keep the 12 coins out
    // of later tests.
    P::setPlayerCoins(0);
}

// A stored selection outside the skins reads as skin 0, so the lobby cat always has a body.
TEST_F(PlayerPrefsTest, SelectedCatOutsideTheSkinsReadsAsTheFirst) {
    // With 81 skins, 80 is the last valid choice and 81 the first that falls back to 0.
    const struct {
        int stored, read;
    } cases[] = {{5, 5}, {80, 80}, {81, 0}, {-1, 0}, {1000, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        // Written past the manager, as a damaged or foreign store would hold it.
        store->SetInt(P::SELECTED_CAT_KEY, c.stored);
        EXPECT_EQ(P::GetSelectedCat(), c.read) << c.stored;
    }
}
