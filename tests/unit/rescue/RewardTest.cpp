// What a rescue gives and what the toy store sells: one locked skin of the toy's kind, the toy used
// up, names in the current language, prices, the tutorial's free toy and skin 0, and the Christmas
// window.
#include "RescueFixture.h"

#include "game/core/UtilsTamvex.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

using namespace mew;

namespace {

int Unlocked(const SkinHandler* skins, CatEntry::CatType type) {
    auto list = type == CatEntry::CatType::Normal ? skins->_catEntries->UnlockedNormalCats()
                                                  : skins->_catEntries->UnlockedPremiumCats();
    return static_cast<int>(list.size());
}

TEST_F(RescueTest, ARescueUnlocksOneLockedSkinOfTheToysKindAndUsesTheToyUp) {
    Open();
    for (int toy : {0, 1}) {
        SCOPED_TRACE(toy);
        auto kind = toy == 0 ? CatEntry::CatType::Normal : CatEntry::CatType::Premium;
        auto other = toy == 0 ? CatEntry::CatType::Premium : CatEntry::CatType::Normal;
        int before = Unlocked(skins, kind), otherBefore = Unlocked(skins, other);
        int id = Rescue(toy);
        ASSERT_GT(id, 0);
        EXPECT_EQ(skins->_catEntries->CatEntries[static_cast<size_t>(id)]._type, kind);
        EXPECT_TRUE(PlayerPrefsManager::isSkinUnlocked(id));
        EXPECT_EQ(Unlocked(skins, kind), before + 1);
        EXPECT_EQ(Unlocked(skins, other), otherBefore);
        EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(toy), 0);
        // The panel shows that cat by name, and the photo card holds the same.
        EXPECT_EQ(rescue->lbl_catName->text(), CatDataManager::Instance->GetCatName(id));
        EXPECT_EQ(rescue->lbl_catDesc->text(), CatDataManager::Instance->GetCatDescription(id));
        EXPECT_FALSE(rescue->lbl_catName->text().empty());
        EXPECT_EQ(ScreenshotHandler::Instance->lbl_name->text(), rescue->lbl_catName->text());
        EXPECT_EQ(ScreenshotHandler::Instance->img_cat->sprite, skins->GetSkinSprite(id));
        EXPECT_FALSE(rescue->toyObject->activeSelf());
        EXPECT_FALSE(rescue->toyObjectPremium->activeSelf());
        engine->Advance(0.8); // the buttons grow in through the panel's animation
        for (Transform* b : rescue->rewardButtons)
            EXPECT_FLOAT_EQ(b->localScale().x, 1);
        rescue->GUI_CloseReward();
        rescue->GUI_CloseReward(); // an impatient second tap
        engine->Advance(0.5);
        EXPECT_EQ(rescue->StateName(), "Open");
        for (Transform* b : rescue->rewardButtons)
            EXPECT_FLOAT_EQ(b->localScale().x, 0);
    }
}

TEST_F(RescueTest, AfterALanguageChangeTheNextRewardIsInTheNewLanguage) {
    Open();
    int first = Rescue(0);
    std::string english = rescue->lbl_catName->text();
    EXPECT_EQ(english, CatDataManager::Instance->GetCatName(first));
    rescue->GUI_CloseReward();
    engine->Advance(0.5);
    LocalizationManager::Instance->NextLanguage(); // to Spanish
    int second = Rescue(0);
    EXPECT_EQ(CatDataManager::Instance->m_catDataFileName, "CatsData_ES.json");
    EXPECT_EQ(rescue->lbl_catDesc->text(), CatDataManager::Instance->GetCatDescription(second));
    EXPECT_NE(rescue->lbl_catDesc->text(), "");
}

TEST_F(RescueTest, PricesAndShortCoins) {
    Open();
    struct Case {
        int toy, coins, coinsAfter, stockAfter;
    } cases[] = {
        {0, 100, 0, 1},   // a normal toy for 100
        {0, 99, 99, 0},   // one coin short: nothing bought
        {1, 1000, 0, 1},  // a premium toy for 1000
        {1, 999, 999, 0}, // 999 buy no premium toy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toy " << c.toy << " with " << c.coins);
        PlayerPrefsManager::setPlayerCoins(c.coins);
        PlayerPrefsManager::SetToyStockForToyType(c.toy, 0);
        rescue->GUI_OpenToyStore();
        EXPECT_EQ(rescue->toyPriceLabels[0]->text(), "<sprite=15> 100");
        EXPECT_EQ(rescue->toyPriceLabels[1]->text(), "<sprite=15> 1000");
        rescue->GUI_BuyToy(c.toy);
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), c.coinsAfter);
        EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(c.toy), c.stockAfter);
        EXPECT_TRUE(rescue->toyStoreUI->activeSelf()) << "the store stays open";
        EXPECT_EQ(rescue->lbl_playerCoinsRescue->text(), "<sprite=15> " + std::to_string(c.coinsAfter));
        rescue->GUI_CloseToyStore();
    }
}

TEST_F(RescueTest, WithEveryNormalSkinOwnedOnlyThePremiumToyWorks) {
    UnlockAll(*skins->_catEntries, CatEntry::CatType::Normal);
    Open();
    PlayerPrefsManager::setPlayerCoins(5000);
    rescue->GUI_BuyToy(0);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 5000);
    PlayerPrefsManager::SetToyStockForToyType(0, 3);
    rescue->GUI_SelectToy(0);
    EXPECT_FALSE(rescue->toyObject->activeSelf());
    EXPECT_EQ(rescue->StateName(), "Open");
    rescue->GUI_BuyToy(1);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 4000);
    rescue->GUI_SelectToy(1);
    EXPECT_TRUE(rescue->toyObjectPremium->activeSelf());
    // No stock: the slot opens the store instead.
    PlayerPrefsManager::SetToyStockForToyType(1, 0);
    rescue->GUI_SelectToy(1);
    EXPECT_TRUE(rescue->toyStoreUI->activeSelf());
}

TEST_F(RescueTest, ChristmasSkinsOnlyWhileTheirWindowIsOpen) {
    // Every premium skin but the three Christmas ones is owned.
    for (const CatEntry& e : skins->_catEntries->CatEntries)
        if (e._type == CatEntry::CatType::Premium && (e.id < 78 || e.id > 80))
            PlayerPrefsManager::unlockSkin(e.id, 1);
    Open();
    PlayerPrefsManager::setPlayerCoins(5000);
    skins->CalculateXmasExpiration({2023, 1, 7, 0, 0, 0}); // closed
    rescue->GUI_BuyToy(1);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 5000) << "no premium toy for nothing to win";
    PlayerPrefsManager::SetToyStockForToyType(1, 1);
    rescue->skinHandler->canUnlockXmasCats = false;
    // Selecting asks the clock again; pin it after the window so it stays closed.
    DeviceClock::Pin({2024, 3, 1, 10, 0, 0});
    rescue->GUI_SelectToy(1);
    EXPECT_FALSE(rescue->toyObjectPremium->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(1), 1) << "the toy is kept";
    DeviceClock::Pin({2022, 12, 24, 18, 0, 0}); // inside the window
    int id = Rescue(1);
    DeviceClock::Unpin();
    EXPECT_GE(id, 78);
    EXPECT_LE(id, 80);
}

class TutorialRescueTest : public RescueTest {
protected:
    void Configure() override {
        PlayerPrefsManager::Store().DeleteKey(PlayerPrefsManager::TUTORIAL_COMPLETE_KEY);
    }
    void SetUp() override {
        RescueTest::SetUp();
        // The letter and the stage popups lie on canvases of their own above the game's; the rescue
        // is tested here as the stages leave it to the player, with those put away.
        std::vector<Canvas*> others;
        for (Canvas* c : Canvas::All())
            if (&c->gameObject() != ctx.canvas) others.push_back(c);
        for (Canvas* c : others)
            c->gameObject().SetActive(false);
    }
};

TEST_F(TutorialRescueTest, TheToyIsFreeTheStoreClosesAndTheCatIsSkinZero) {
    ASSERT_FALSE(PlayerPrefsManager::hasPlayerFinishedTutorial());
    Open();
    PlayerPrefsManager::setPlayerCoins(0);
    rescue->GUI_SelectToy(0); // nothing in stock: the store
    ASSERT_TRUE(rescue->toyStoreUI->activeSelf());
    for (Label* price : rescue->toyPriceLabels)
        EXPECT_EQ(price->text(), "Free") << "no price the player cannot pay for what is given away";
    rescue->GUI_BuyToy(0);
    EXPECT_FALSE(rescue->toyStoreUI->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(0), 1);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0);
    int unlockedBefore = PlayerPrefsManager::getSkinsUnlockedCount();
    rescue->GUI_SelectToy(0);
    Vector2 p = PressToy(0);
    Wiggle(p, 91);
    ASSERT_TRUE(RunUntil([&] { return rescue->rewardAnimator->GetBool("Open"); }));
    EXPECT_EQ(rescue->lastRewardSkin, 0);
    EXPECT_EQ(PlayerPrefsManager::getSkinsUnlockedCount(), unlockedBefore);
    EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(0), 0) << "the toy is still used up";
}

} // namespace
