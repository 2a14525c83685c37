#include "ShellFixture.h"

#include "game/collection/CatEntryContainer.h"
#include "game/collection/SkinHandler.h"
#include "game/scenes/ShellState.h"
#include "game/stacking/GameHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "game/store/PurchaseOverflowHandler.h"
#include "platform/ui/Button.h"

namespace {

class OverflowTest : public ShellTest {
protected:
    PurchaseOverflowHandler* overflow() { return PurchaseOverflowHandler::Instance; }
    // Unlocks normal skins until `left` remain locked.
    void LeaveNormalSkins(int left) {
        auto locked = ctx.skinHandler->_catEntries->LockedNormalCats();
        ASSERT_GE(static_cast<int>(locked.size()), left);
        for (size_t i = 0; i + left < locked.size(); ++i)
            PlayerPrefsManager::unlockSkin(locked[i].id, 1);
    }
};

TEST_F(OverflowTest, ToysBeyondTheSkinsLeftAndOwnedChristmasSkinsTurnIntoCoins) {
    ASSERT_NE(overflow(), nullptr);
    LeaveNormalSkins(10);
    PlayerPrefsManager::SetToyStockForToyType(0, 3);
    EXPECT_EQ(overflow()->CausesPurchaseOverflow(10, 0, 0, nullptr), 300);
    EXPECT_TRUE(Shown("overflowPopup"));
    EXPECT_EQ(Find("lbl_overflowCoins")->GetComponent<mew::Label>()->text(),
              "<size=80%><sprite=15></size> 300");
    overflow()->GUI_OnDeclineOverflow();
    EXPECT_FALSE(Shown("overflowPopup"));

    PlayerPrefsManager::SetToyStockForToyType(0, 0);
    EXPECT_EQ(overflow()->CausesPurchaseOverflow(10, 0, 0, nullptr), 0) << "exactly the skins left";
    EXPECT_FALSE(Shown("overflowPopup"));
    EXPECT_EQ(overflow()->GetAvailableNormalSkinToUnlock(), 10);

    EXPECT_EQ(overflow()->CheckXmasOverflow(nullptr), 0);
    for (int id : {78, 79, 80})
        PlayerPrefsManager::unlockSkin(id, 1);
    EXPECT_EQ(overflow()->CheckXmasOverflow(nullptr), 3000);

    // Treats beyond the faces still to be won.
    PlayerPrefsManager::SetTreatsStock(40);
    EXPECT_EQ(overflow()->CausesPurchaseOverflow(0, 0, 5, nullptr), (5 + 1 + 40 - 43) * 100);
    EXPECT_EQ(overflow()->GetAvailableFacesToUnlock(), 2);
}

TEST_F(OverflowTest, DecliningThenAcceptingALaterPopupCallsOnlyTheLaterCallback) {
    LeaveNormalSkins(1);
    std::vector<std::pair<int, int>> calls; // which callback, amount
    overflow()->CausesPurchaseOverflow(3, 0, 0, [&](int coins) { calls.emplace_back(1, coins); });
    Find("btnOverflowDecline")->GetComponent<mew::Button>()->Click();
    overflow()->CausesPurchaseOverflow(5, 0, 0, [&](int coins) { calls.emplace_back(2, coins); });
    Find("btnOverflowAccept")->GetComponent<mew::Button>()->Click();
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2, 400}}));
    EXPECT_FALSE(Shown("overflowPopup"));
}

} // namespace

namespace {

TEST_F(OverflowTest, TheDeluxeBundleCountsOwnedNatureFurnitureAtItsCatalogPrices) {
    const auto& prices = overflow()->natureItemPrices;
    ASSERT_GT(prices[1], 0) << "the prices come from the furniture catalogue";
    PlayerPrefsManager::UnlockFurnitureItemForCollection(PlayerPrefsManager::FURNITURE_ITEM::BED,
                                                         PlayerPrefsManager::FURNITURE_COLLECTION::NATURAL);
    PlayerPrefsManager::UnlockFurnitureItemForCollection(PlayerPrefsManager::FURNITURE_ITEM::FOODBOWLS,
                                                         PlayerPrefsManager::FURNITURE_COLLECTION::NATURAL);
    EXPECT_EQ(overflow()->CheckDeluxeOverflow(nullptr), prices[1] + prices[9]);
}

// A returning player who has had today's spin: the daily wheel waits and the lobby is free to tap.
class LobbyTest : public ShellTest {
    void Configure() override {
        PlayerPrefsManager::SetFirstTimeShowingDailyWheel();
        PlayerPrefsManager::SetDailyWheelDate();
        PlayerPrefsManager::SetDailyWheelCooldown(86400);
    }
};

// The coin store is reached from the lobby's store button, by taps, and left by its close button.
TEST_F(LobbyTest, TheStoreButtonOpensTheCoinStoreWithThePlayersCoins) {
    PlayerPrefsManager::setPlayerCoins(1250);
    Frames(30);
    ASSERT_TRUE(Shown("btnStore"));
    Tap("btnStore");
    ASSERT_TRUE(Shown("coinStoreObj"));
    EXPECT_EQ(ctx.coinStoreHandler->lbl_storeCoins->text(), "<sprite=15> 1250");
    EXPECT_EQ(ShellState()["coinStore"], "offline") << "offline, the store says so";
    Tap("btnStore"); // the second tap of a double tap lands on the store's dim: nothing more opens
    EXPECT_EQ(nlohmann::json(ShellState())["popups"], nlohmann::json::array({"coinStoreObj"}));
    Frames(30); // past the close button's guard against a tap that made it appear
    Tap("btnCloseCoinStore");
    EXPECT_FALSE(Shown("coinStoreObj"));
    EXPECT_TRUE(Shown("btnStore"));
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
}

// The store's close button lies over the lobby cat: the second tap of a double tap on it must not
// start a run.
TEST_F(LobbyTest, ADoubleTapOnTheStoresCloseDoesNotTapTheCatUnderIt) {
    Frames(30);
    gui->GUI_ShowCoinStore();
    Frames(30);
    mew::SceneObject* close = Find("btnCloseCoinStore");
    auto* r = close->GetComponent<mew::RectTransform>();
    const mew::Vector2 at = r->canvas()->CanvasToScreen(r->CanvasCenter());
    TapAt(at);
    ASSERT_FALSE(Shown("coinStoreObj"));
    mew::SceneObject* under = engine->pointer().Raycast(at);
    ASSERT_TRUE(under && under->name() == "LobbyCat") << (under ? under->name() : "nothing");
    TapAt(at);
    Frames(60);
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
    TapAt(at); // a tap of its own, later, plays
    Frames(60);
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
}

TEST_F(ShellTest, TheCoinStoreOpenedOfflineShowsTheNoticeAndLeavesItsShinesStill) {
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    ASSERT_EQ(cs->shineTransforms.size(), 2u);
    gui->coinStoreObj->SetActive(true);
    cs->OnCoinStoreOpen();
    EXPECT_TRUE(Shown("connectionError"));
    EXPECT_EQ(cs->lbl_connectionError->text(), LocalizationManager::Instance->getText("COIN_STORE_ERROR"));
    const float before = cs->shineTransforms[0]->eulerZ();
    Frames(10);
    EXPECT_FLOAT_EQ(cs->shineTransforms[0]->eulerZ(), before);
    EXPECT_EQ(cs->lbl_storeCoins->text(), "<sprite=15> 0");
    PressEscape(); // its close button
    EXPECT_FALSE(Shown("coinStoreObj"));
}

} // namespace
