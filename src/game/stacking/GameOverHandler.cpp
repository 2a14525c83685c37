/*
 * Takes a run from its end to the start of the next. SetGameOverState opens the way for
 * GameOver(), which banks the result and shows the panel; NextLevel then clears score and flags,
 * and ResetDelay brings in a cat a second later. After RestartStates, GameOver() does nothing
 * until SetGameOverState is called again.
 */
#include "game/stacking/GameOverHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/SFXHandler.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/LevelHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"

using namespace mew;

void GameOverHandler::SetGameOverState() {
    if (!checkStateForSound) {
        checkStateForSound = true;
        if (SFXHandler::Instance) SFXHandler::Instance->GameOverPlay();
        ++m_gameOverSounds;
    }
    gameOverState = true;
}

void GameOverHandler::GameOver() {
    // Only a run that is over and not yet settled is settled: later requests of the same run, and any
    // that arrive once the next run has begun (gameOverState clear again), do nothing.
    if (m_settled || !gameOverState) return;
    m_settled = true;
    finalCoins = gameHandler->GetMatchCoins();
    {
        // The run's coins, its count and a completed level land together.
        PreferenceStore::Batch batch(PlayerPrefsManager::Store());
        if (gameHandler->levelCompleted()) LevelHandler::LevelComplete();
        PlayerPrefsManager::IncreasePlayerCoins(finalCoins);
        PlayerPrefsManager::IncreaseGameOverCount();
    }
    cameraMovement->cameraMain->orthographicSize = WorldGeometry::kViewHalfHeight;
    Game_Over_UI->SetActive(true);
    catHandler->ResetCurrentCatsIndex();
    catHandler->initPositions();
}

void GameOverHandler::NextLevel() {
    // The lock holds from the first press to the last step of ResetDelay, so repeated presses
    // neither reset the score again nor restart the wait.
    if (retryLock) return;
    retryLock = true;
    if (SFXHandler::Instance) SFXHandler::Instance->ResetCurrentCatSound();
    StopRoutine(m_resetDelay);
    m_resetDelay = StartRoutine(ResetDelay());
    gameHandler->ResetScore();
    // Must follow ResetScore, which leaves a bare "0" in the score label; this writes the score
    // with its objective over it.
    gameHandler->SetLevelProgressionUI();
    RestartStates();
}

Routine GameOverHandler::ResetDelay() {
    cameraMovement->RestartCameraPosition();
    co_await Yielders::WaitForSeconds(1.0f);
    TurnOffGameOverUI();
    catHandler->ActivateCat();
    retryLock = false;
}

void GameOverHandler::CancelRestart() {
    StopRoutine(m_resetDelay);
    // A stopped ResetDelay never reaches its own unlock; without this line the next restart would
    // be ignored.
    retryLock = false;
}

void GameOverHandler::TurnOffGameOverUI() {
    Game_Over_UI->SetActive(false);
    LevelComplete_UI->SetActive(false);
}

void GameOverHandler::RestartStates() {
    gameOverState = false;
    checkStateForSound = false;
    m_settled = false;
}

void GameOverHandler::TestRewardForAd() {
    gameHandler->StartIncreaseRewardedCoins(50);
    PlayerPrefsManager::IncreasePlayerCoins(50);
}
