#include "StackingFixture.h"

#include <climits>

using namespace mew;

namespace {

class LevelTwoTest : public StackingTest {
    void Configure() override {
        // A returning player: during the first-time tutorial every start resets the coins.
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        PlayerPrefsManager::SetSavedLevel(2);
        PlayerPrefsManager::setPlayerCoins(100);
    }
};

// The drop that completes level 2 (the tenth cat) also topples the tower: the level-complete panel
// delay, the 2-second topple delay, the camera's look and every cat reaching the fall-off zone all
// ask for the end of the run.
TEST_F(LevelTwoTest, ARunIsSettledOnceWhateverAsksForItsEnd) {
    StartRun();
    for (int i = 0; i < 9; ++i)
        DropAt(0.1f);
    DropAt(1.6f);
    EXPECT_EQ(gh->score, 10);
    EXPECT_EQ(gh->matchCoins, 9);
    EXPECT_EQ(go->gameOverSounds(), 1);
    engine->Advance(10);
    EXPECT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::GetSavedLevel(), 3) << "a level completed by the toppling drop counts";
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 109);
    EXPECT_EQ(PlayerPrefsManager::getGameOverCount(), 1);
    EXPECT_EQ(go->finalCoins, 9);
    // A late request for the settled run changes nothing.
    go->GameOver();
    ch->catFellOffScreen();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 109);
    EXPECT_EQ(PlayerPrefsManager::getGameOverCount(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetSavedLevel(), 3) << "raised once";
}

TEST_F(LevelTwoTest, ALateEndRequestDoesNotReachIntoTheNextRun) {
    StartRun();
    DropAt(0);
    DropAt(1.5f); // topple; the 2-second delay is pending
    ASSERT_TRUE(go->gameOverState);
    // A cat hits the fall-off zone at once: the look (1 s) and its pause (0.7 s) settle the run
    // before the 2-second delay fires.
    ch->catFellOffScreen();
    engine->Advance(1.8);
    ASSERT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 101);
    go->GUI_RestartGame();
    // Well past the old delay: no look starts, the camera stays at the gameplay view.
    for (int f = 0; f < 60 * 4; ++f) {
        engine->RunFrame();
        ASSERT_FALSE(cam->GameOverLookState) << "frame " << f;
        ASSERT_EQ(cam->transform().position(), cam->gameplayPosition) << "frame " << f;
    }
    ASSERT_TRUE(ch->canDropCat);
    EXPECT_FALSE(go->gameOverState);
    EXPECT_FALSE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::getGameOverCount(), 1);
    EXPECT_EQ(ActiveCats(), 1);
    // A settlement asked for in the running run (there is none to settle) does nothing either.
    go->GameOver();
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 101);
}

class RichPlayerTest : public StackingTest {
    void Configure() override {
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        PlayerPrefsManager::setPlayerCoins(INT_MAX); // an imported balance at the top of the range
    }
};

// The run's coins on a full balance: the balance and the coins shown stop at the top, never wrap.
TEST_F(RichPlayerTest, ARunOnAFullBalanceKeepsItFull) {
    StartRun();
    for (int i = 0; i < 3; ++i)
        DropAt(0.1f);
    DropAt(1.6f);
    engine->Advance(10);
    ASSERT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(go->finalCoins, 3);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), INT_MAX);
}

TEST_F(StackingTest, TwoQuickPlayAgainTapsStartOneRestart) {
    StartRun();
    DropAt(0);
    DropAt(2.0f);
    engine->Advance(5);
    ASSERT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(ActiveCats(), 0) << "the settlement clears the cats";
    go->GUI_RestartGame();
    engine->RunFrame();
    go->GUI_RestartGame();
    EXPECT_TRUE(go->retryLock);
    engine->Advance(0.9);
    EXPECT_TRUE(go->Game_Over_UI->activeSelf()) << "the panel stays for the restart's second";
    engine->Advance(0.2);
    EXPECT_FALSE(go->Game_Over_UI->activeSelf());
    EXPECT_FALSE(go->retryLock);
    EXPECT_EQ(ActiveCats(), 1);
    EXPECT_EQ(ch->currentCatsIndex, 0);
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
    go->GUI_RestartGame(); // a later tap is a new restart again
    EXPECT_TRUE(go->retryLock);
}

// Home within the restart's second: the restart's cat never comes over the lobby, no drop is armed
// there, and the next run starts as any other.
TEST_F(StackingTest, HomeDuringTheRestartLeavesTheLobbyWithoutACatInPlay) {
    EXPECT_FALSE(ch->canDropCat) << "a fresh lobby has no cat in play";
    StartRun();
    DropAt(0);
    DropAt(2.0f);
    engine->Advance(5);
    ASSERT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_FALSE(ch->canDropCat) << "the settled run has no cat in play";
    go->GUI_RestartGame();
    engine->Advance(0.3);
    gh->GUI_ReturnMenu(); // the panel's home button
    engine->Advance(2.0);
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
    EXPECT_FALSE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(ActiveCats(), 0);
    EXPECT_FALSE(ch->canDropCat);
    EXPECT_FALSE(go->retryLock);
    StartRun();
    EXPECT_EQ(ActiveCats(), 1);
}

TEST_F(StackingTest, ReturnToLobbyPunchesOnceAndClearsTheRun) {
    cam->MoveToGameplayPosition();
    engine->Advance(0.5);
    ASSERT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
    gh->GUI_ReturnMenu();
    gh->GUI_ReturnMenu(); // during the punch: ignored
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
    engine->Advance(0.3);
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
    EXPECT_EQ(ActiveCats(), 0);
    engine->Advance(1.0);
    EXPECT_EQ(cam->transform().position(), cam->lobbyPosition);
    EXPECT_TRUE(gh->titleScreen_UI->activeSelf());
    EXPECT_FALSE(gh->gamePlay_UI->activeSelf());
}

TEST_F(StackingTest, TapHintChangesFrameEveryHalfSecondAndHidesAtTheFirstDrop) {
    StartRun();
    ASSERT_TRUE(gh->img_tap->gameObject().activeSelf());
    EXPECT_EQ(gh->img_tap->sprite, gh->tapSprites[0]);
    engine->Advance(0.52);
    EXPECT_EQ(gh->img_tap->sprite, gh->tapSprites[1]);
    engine->Advance(0.5);
    EXPECT_EQ(gh->img_tap->sprite, gh->tapSprites[0]);
    ch->GUI_DropCat();
    EXPECT_FALSE(gh->img_tap->gameObject().activeSelf());
    EXPECT_FALSE(gh->goLobbyButton->activeSelf());
}

TEST_F(StackingTest, RewardedCountUpMovesTheLabelOnePerFrame) {
    gh->matchCoins = 7;
    gh->StartIncreaseRewardedCoins(50);
    EXPECT_EQ(gh->lbl_totalCoins->text(), "8");
    for (int i = 0; i < 20; ++i)
        engine->RunFrame();
    EXPECT_EQ(gh->lbl_totalCoins->text(), "28");
    for (int i = 0; i < 40; ++i)
        engine->RunFrame();
    EXPECT_EQ(gh->lbl_totalCoins->text(), "57");
    EXPECT_EQ(gh->matchCoins, 7);
}

} // namespace
