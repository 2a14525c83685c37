// Every action that changes several stored values commits them as one transaction: at each commit the
// store makes while the action runs, the database file holds the values of before the action or those
// of after it, never a mix. A kill at any moment therefore loses the whole action or none of it.
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureToyCatalog.h"
#include "game/room/TreatsHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/store/PromoCodesHandler.h"
#include "game/wheel/DailyWheel.h"
#include "platform/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "support/LocalServers.h"
#include "unit/rescue/RescueFixture.h"
#include "unit/storage/StoreTestSupport.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using P = PlayerPrefsManager;
using COLLECTION = FurnitureHandler::FURNITURE_COLLECTION;

using DiskState = std::vector<std::optional<std::string>>;

std::string Text(const DiskState& s) {
    std::string out;
    for (const auto& v : s)
        out += (v ? *v : std::string("-")).substr(0, 24) + " ";
    return out;
}

// The committed values of `keys`, read past the store.
DiskState OnDisk(const std::filesystem::path& dir, const std::vector<std::string>& keys) {
    DiskState state;
    for (const std::string& key : keys)
        state.push_back(storetest::CommittedValue(dir / "prefs.sqlite3", key));
    return state;
}

// Runs `act` (and a frame of `engine`) while watching the file at each of the store's commits.
void ExpectWholeOrNothing(mew::PreferenceStore& store, mew::Engine& engine, const std::filesystem::path& dir,
                          const std::vector<std::string>& keys, const std::function<void()>& act) {
    store.Save();
    const DiskState before = OnDisk(dir, keys);
    std::vector<DiskState> seen;
    store.SetCommitHook([&] { seen.push_back(OnDisk(dir, keys)); });
    act();
    engine.RunFrame();
    store.Save();
    store.SetCommitHook({});
    const DiskState after = OnDisk(dir, keys);
    ASSERT_NE(after, before) << "the action changed nothing";
    for (const DiskState& s : seen)
        EXPECT_TRUE(s == before || s == after)
            << "between " << Text(before) << "\nand     " << Text(after) << "\nthe file held " << Text(s);
}

class AtomicActionsTest : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        OpenStore(dir.path());
        P::SetPlayerFinishedTutorial();
        P::SetFirstTimeShowingDailyWheel();
        P::setPlayerCoins(5000);
        store->Save();
        LoadGame(Localization::On, [this](mew::Scene& scene) {
            promo = scene.CreateObject("PromoCodesHandler")->AddComponent<PromoCodesHandler>();
        });
        engine->Advance(1);
    }
    mewtest::TempDir dir;
    PromoCodesHandler* promo = nullptr;
};

TEST_F(AtomicActionsTest, EachActionLandsWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::function<void()> act;
    };
    const std::string coins = P::PLAYER_COINS_KEY;
    const std::vector<Case> cases = {
        {"a furniture purchase",
         {coins, "MODERN_SOFA_UNLOCK_KEY"},
         [&] {
             ctx.furnitureHandler->catalogs[static_cast<size_t>(COLLECTION::MODERN) - 1]->GUI_OnTappedSofa();
         }},
        {"a furniture toy purchase",
         {coins, "TOY_FISH_UNLOCK_KEY"},
         [&] { ctx.furnitureHandler->toyCatalog->GUI_OnTappedFish(); }},
        {"a treat purchase", {coins, P::TREATS_STOCK_KEY}, [&] { ctx.treatsHandler->GUI_BuyTreat(); }},
        {"a rescue toy purchase",
         {coins, P::NORMAL_TOY_STOCK_KEY},
         [&] { ctx.catRescueHandler->GUI_BuyToy(0); }},
        {"a spin of the wheel and its prize",
         {P::DAILY_WHEEL_DATE_KEY, P::DAILY_WHEEL_COOLDOWN_KEY, coins},
         [&] {
             DailyWheel* wheel = ctx.dailyWheel;
             wheel->ShowDailyWheel();
             wheel->ShowRoulette();
             wheel->forcedChance = 0.3f; // 50 coins
             wheel->btnSpin->Click();
         }},
        {"a promo grant and its mark",
         {coins, P::TREATS_STOCK_KEY, P::FACES_UNLOCKED_KEY, P::TOTAL_FACES_UNLOCKED, "promo:GIFT"},
         [&] { promo->AcceptReply("GIFT", "c:100@t:2@f:7"); }},
        {"a run's settlement",
         {coins, P::GAMEOVER_COUNT_KEY},
         [&] {
             ctx.gameHandler->IncreaseCoins(3);
             ctx.gameOverHandler->SetGameOverState();
             ctx.gameOverHandler->GameOver();
         }},
        {"a level completed and its run's settlement",
         {coins, P::CURRENT_LEVEL_KEY, P::GAMEOVER_COUNT_KEY},
         [&] {
             // The last cat of level 1 lands; the end-of-run panel follows 1.5 s later.
             GameHandler* run = ctx.gameHandler;
             ctx.gameOverHandler->RestartStates(); // a new run, after the settlement above
             run->ResetScore();
             run->FlagKindOfGame = GameHandler::GAMETYPE::GAMEPLAY;
             run->score = 4;
             run->IncreaseCoins(5);
             run->ScorePoints();
             engine->Advance(2);
             ASSERT_TRUE(ctx.gameOverHandler->settled());
         }},
        {"a skin unlock: its list and its total",
         {P::SKINS_UNLOCKED_KEY, P::TOTAL_SKINS_UNLOCKED},
         [] { P::unlockSkin(33); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWholeOrNothing(*store, *engine, dir.path(), c.keys, c.act);
    }
}

class RescueOnFile : public RescueTest {
    std::filesystem::path StoreFolder() const override { return dir.path(); }

protected:
    mewtest::TempDir dir;
};

TEST_F(RescueOnFile, TheSkinWonAndTheToyUsedLandTogether) {
    Open();
    Place(0);
    const mew::Vector2 p = PressToy(0);
    ExpectWholeOrNothing(*store, *engine, dir.path(),
                         {P::SKINS_UNLOCKED_KEY, P::TOTAL_SKINS_UNLOCKED, P::NORMAL_TOY_STOCK_KEY},
                         [&] { Wiggle(p, 91); });
    Finger(0, mew::PointerAction::Up, p);
    EXPECT_GT(rescue->lastRewardSkin, 0);
}

// A batch whose commit fails leaves the file as it was, and the next save lands the whole action.
TEST_F(AtomicActionsTest, AFailedCommitKeepsTheWholeActionForTheNextSave) {
    const std::vector<std::string> keys{P::PLAYER_COINS_KEY, P::TREATS_STOCK_KEY};
    store->Save();
    const DiskState before = OnDisk(dir.path(), keys);
    {
        // Another program holds the write lock: the commit at the end of the batch fails.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        ctx.treatsHandler->GUI_BuyTreat();
        EXPECT_EQ(P::GetTreatsStock(), 1) << "the game plays on with the purchase";
        EXPECT_EQ(OnDisk(dir.path(), keys), before);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(OnDisk(dir.path(), keys), (DiskState{"4900", "1"}));
}

} // namespace
