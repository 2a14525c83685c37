#pragma once
// Ends a run and begins the next: marks the run over (the game-over sound once), settles it when the
// end-of-run panel comes up (coins banked, counter advanced, a completed level raised, all in one
// commit, cats cleared) and restarts the level on request. A run is settled at most once: several end
// requests may arrive after a topple (the delayed end, each falling cat, a level completed by the same
// drop), and none may reach the next run.
#include "platform/core/Component.h"

class CatHandler;
class GameHandler;
class CameraMovement;

class GameOverHandler : public mew::Component {
public:
    CatHandler* catHandler = nullptr;
    mew::SceneObject* Game_Over_UI = nullptr;
    mew::SceneObject* LevelComplete_UI = nullptr;
    GameHandler* gameHandler = nullptr;
    CameraMovement* cameraMovement = nullptr;
    bool gameOverState = false;
    bool checkStateForSound = false;
    bool retryLock = false;
    int finalCoins = 0;

    void SetGameOverState();
    void GameOver();
    void GUI_RestartGame() { NextLevel(); }
    void NextLevel();
    void TurnOffGameOverUI();
    void RestartStates();
    bool GetGameOverState() const { return gameOverState; }
    void TestRewardForAd();

    // The current run has been settled (panel shown, coins banked).
    bool settled() const { return m_settled; }
    int gameOverSounds() const { return m_gameOverSounds; }

private:
    mew::Routine ResetDelay();
    bool m_settled = false;
    int m_gameOverSounds = 0;
};
