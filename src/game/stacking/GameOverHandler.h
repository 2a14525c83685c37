#pragma once
// Ends a run and begins the next: marks the run over (the game-over sound once), settles it when the
// end-of-run panel comes up (coins banked, counter advanced, a completed level raised, all in one
// commit, cats cleared) and restarts the level on request. A run is settled at most once: several end
// requests may arrive after a topple (the delayed end, each falling cat, a level completed by the same
// drop), and none may reach the next run.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

class CatHandler;
class GameHandler;
class CameraMovement;

struct GameOverHandlerLinks {
    CatHandler* catHandler = nullptr;
    GameHandler* gameHandler = nullptr;
    CameraMovement* cameraMovement = nullptr;
    MEW_REFS("GameScene::BuildObjects", catHandler, gameHandler, cameraMovement)
};
struct GameOverHandlerRefs {
    mew::SceneObject* Game_Over_UI = nullptr; // the end-of-run panel
    mew::SceneObject* LevelComplete_UI = nullptr;
    MEW_REFS("GameScene::BuildEndOfRunUi", Game_Over_UI, LevelComplete_UI)
};

class GameOverHandler : public mew::Component, public GameOverHandlerLinks, public GameOverHandlerRefs {
public:
    bool gameOverState = false;
    bool checkStateForSound = false;
    bool retryLock = false;
    int finalCoins = 0;

    void CheckWiring() const override {
        mew::CheckRefs(static_cast<const GameOverHandlerLinks&>(*this), "GameOverHandler");
        mew::CheckRefs(static_cast<const GameOverHandlerRefs&>(*this), "GameOverHandler");
    }
    void SetGameOverState();
    void GameOver();
    void GUI_RestartGame() { NextLevel(); }
    void NextLevel();
    // Home during the restart's second: its cat is not brought in over the lobby.
    void CancelRestart();
    void TurnOffGameOverUI();
    void RestartStates();
    bool GetGameOverState() const { return gameOverState; }
    void TestRewardForAd();

    // The current run has been settled (panel shown, coins banked).
    bool settled() const { return m_settled; }
    int gameOverSounds() const { return m_gameOverSounds; }

private:
    mew::Routine ResetDelay();
    mew::RoutineHandle m_resetDelay;
    bool m_settled = false;
    int m_gameOverSounds = 0;
};
