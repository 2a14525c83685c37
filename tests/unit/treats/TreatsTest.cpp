// The treats jar, the treat store and feeding the lobby cat, on the real game scene.
#include "TreatsFixture.h"

#include "platform/tween/Tween.h"

#include <algorithm>

using mew::PointerAction;
using mew::Vector2;

namespace {

// Two rounds pin the price at 100 coins from both sides: 99 coins buy nothing, stay 99 and turn
// the coin label red, while 100 coins buy one treat and leave 0. Both rounds run in the same
// loaded scene, so each sets its own stock and coins and closes the store at the end.
TEST_F(TreatsTest, TheStoreSellsATreatForExactlyItsPrice) {
    struct Case {
        int coins;
        int stockAfter, coinsAfter;
        bool red;
    };
    for (const Case& c : {Case{99, 0, 99, true}, Case{100, 1, 0, false}}) {
        SCOPED_TRACE(c.coins);
        // The saved stock is written before the handler's refresh, so the jar shows the new value
        // and the tap below finds it empty.
        PlayerPrefsManager::SetTreatsStock(0);
        treats->SetTreatsStock();
        EXPECT_FALSE(treats->goTreatsStock->activeSelf()) << "no number on the jar at 0";
        PlayerPrefsManager::setPlayerCoins(c.coins);
        TapJar();
        ASSERT_TRUE(treats->treatStoreUI->activeSelf()) << "an empty jar opens the store";
        EXPECT_FALSE(treats->treatObject->activeSelf());
        EXPECT_EQ(treats->treatStoreUICoins->text(), "<sprite=15> " + std::to_string(c.coins));
        treats->GUI_BuyTreat();
        EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), c.stockAfter);
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), c.coinsAfter);
        // Comparing the colour with red gives a bool, so one line covers both rounds. The inner
        // parentheses keep the macro from splitting its arguments at the commas inside the braces.
        EXPECT_EQ(treats->treatStoreUICoins->color == (mew::Color{1, 0, 0, 1}), c.red);
        EXPECT_TRUE(treats->treatStoreUI->activeSelf()) << "after the tutorial the store stays open";
        EXPECT_EQ(treats->goTreatsStock->activeSelf(), c.stockAfter > 0);
        if (c.stockAfter) {
            EXPECT_EQ(treats->lbl_treatsStock->text(), "1");
        }
        treats->GUI_CloseTreatStore();
        EXPECT_FALSE(treats->treatStoreUI->activeSelf());
        EXPECT_EQ(treats->treatStoreUICoins->color, mew::Color::White()) << "white again once closed";
    }
}

// Configure runs after the store opens and before the scene loads, so the jar already holds one
// treat at load and a tap hands it out instead of opening the store.
class FedTreatsTest : public TreatsTest {
protected:
    void Configure() override { PlayerPrefsManager::SetTreatsStock(1); }
};

TEST_F(FedTreatsTest, FeedingUnlocksOneNewFaceAndSpendsTheTreatOnlyAtTheEnd) {
    const std::vector<int> before = PlayerPrefsManager::getFacesUnlocked();
    TapJar();
    ASSERT_TRUE(treats->treatObject->activeSelf());
    EXPECT_FALSE(treats->treatStoreUI->activeSelf());
    const Vector2 home = ScreenOf(treat->gameObject()); // on the window's sill
    Drag(CatOnScreen());
    engine->RunFrame();
    ASSERT_TRUE(treat->isEating()) << "the treat touched the cat";
    EXPECT_FALSE(cat->Tap()) << "a chewing cat does not talk";
    ctx.roomHandler->GUI_OnCatTapped(); // nor is it carried off to a run
    engine->RunFrame();
    const mew::Vector3 atMouth = treat->transform().position();

    // Dragging the treat while it is eaten does not move it.
    Finger(PointerAction::Down, ScreenOf(treat->gameObject()));
    Finger(PointerAction::Move, {40, 40});
    Finger(PointerAction::Up, {40, 40});
    EXPECT_EQ(treat->transform().position(), atMouth);

    EXPECT_EQ(face->sprite, treat->eatingSprites[1]);
    EXPECT_EQ(treat->treatRenderer->sprite, treat->treatSprites[1]);
    engine->Advance(1.5); // into the last bite
    EXPECT_EQ(treat->treatRenderer->sprite, nullptr);
    EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), 1) << "not spent before the face is won";
    EXPECT_EQ(FacesUnlocked(), 1);
    engine->Advance(0.5);
    EXPECT_FALSE(treat->isEating());
    EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), 0);
    EXPECT_FALSE(treats->goTreatsStock->activeSelf());
    ASSERT_EQ(FacesUnlocked(), 2) << "exactly one new face";
    const std::vector<int>& after = PlayerPrefsManager::getFacesUnlocked();
    int won = -1;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] == 1 && before[i] != 1) won = static_cast<int>(i);
    ASSERT_GT(won, 0);
    EXPECT_EQ(face->sprite, ctx.skinHandler->GetFaceSprite(won)) << "the cat wears the new face";
    EXPECT_TRUE(cat->canCatTalk);
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);

    // The eaten treat waits at home unseen, where it hides nothing: the window's sill behind it takes a
    // tap there. And it cannot be fed again.
    mew::SceneObject* hit = engine->pointer().Raycast(home);
    EXPECT_EQ(hit, &ctx.roomHandler->windowTransform->gameObject()) << (hit ? hit->name() : "nothing");
    Drag(CatOnScreen());
    engine->Advance(0.5);
    EXPECT_FALSE(treat->isEating());
    EXPECT_EQ(FacesUnlocked(), 2);
}

TEST_F(FedTreatsTest, DroppedAwayFromTheCatItBobsWhereItWasLetGo) {
    TapJar();
    const Vector2 drop{120, 300};
    Drag(drop);
    // Where the finger let go, in the world (the bob's first frame has already lifted the treat).
    const mew::Vector3 released = mew::Camera::main()->ScreenToWorldPoint({drop.x, drop.y, 0});
    EXPECT_FALSE(treat->isEating());
    float top = released.y;
    // The peak is collected over 90 frames instead of read at one moment, so the check does not
    // depend on which frame reaches the top. The bob is vertical, so x has to stay put throughout.
    for (int frame = 0; frame < 90; ++frame) {
        engine->RunFrame();
        top = std::max(top, treat->transform().position().y);
        EXPECT_NEAR(treat->transform().position().x, released.x, 1e-4f);
    }
    EXPECT_NEAR(top, released.y + treat->floatDistance, 0.01f) << "one unit up";
    engine->Advance(0.45); // the end of the way down
    EXPECT_NEAR(treat->transform().position().y, released.y, 0.02f)
        << "and back where it was let go, not home";
}

TEST_F(FedTreatsTest, LeavingTheLobbyPutsTheTreatAwayAndSpendsNothing) {
    TapJar();
    engine->Advance(0.5);               // mid-bob
    ctx.roomHandler->GUI_OnCatTapped(); // off to a run
    engine->Advance(0.4);
    EXPECT_FALSE(treats->treatObject->activeSelf());
    EXPECT_EQ(treat->transform().position(), treat->m_initialPosition);

    // Left while the cat chews: the cat takes its own face back, the treat is still in the jar.
    ctx.gameHandler->GUI_ReturnMenu();
    engine->Advance(2.0);
    const mew::SpritePtr ownFace = face->sprite;
    TapJar();
    Drag(CatOnScreen());
    engine->RunFrame();
    ASSERT_TRUE(treat->isEating());
    // Called directly, because a tap on a chewing cat is ignored and would not leave the lobby.
    treats->OnExitedLobby();
    engine->RunFrame();
    EXPECT_FALSE(treat->isEating());
    EXPECT_EQ(face->sprite, ownFace);
    EXPECT_TRUE(cat->canCatTalk);
    EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), 1);
    EXPECT_EQ(FacesUnlocked(), 1);
}

TEST_F(FedTreatsTest, WithEveryFaceUnlockedTheJarAndTheStoreDoNothing) {
    for (int id = 1; id < 43; ++id)
        PlayerPrefsManager::unlockFace(id);
    // The faces were unlocked after the scene had loaded, so the skin handler has to read them
    // again before the jar is tapped.
    ctx.skinHandler->LoadAvailableSkinsAndFaces();
    // Far more than the price of 100, so an unchanged 500 cannot be put down to a lack of coins.
    PlayerPrefsManager::setPlayerCoins(500);
    TapJar();
    EXPECT_FALSE(treats->treatObject->activeSelf());
    EXPECT_FALSE(treats->treatStoreUI->activeSelf());
    treats->GUI_BuyTreat();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 500);
    EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), 1);
}

} // namespace
