/*
 * Drives the flow from lobby to run to end of run and back. GUI_StartGame swaps the screens and
 * starts the tap hint, OnGameplayStarted takes the hint away, and ScorePoints checks the objective
 * after each point. Reaching it marks the run over and, after a delay, asks GameOverHandler to
 * settle it. The settlement reads levelCompleted() and the run's coins back from here, so a
 * ResetScore that came first would lose them. Delayed steps are routines kept in handles, so that
 * leaving a run can stop them.
 */
#include "game/stacking/GameHandler.h"

#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/presentation/ConfettiBurst.h"
#include "game/presentation/CounterText.h"
#include "game/presentation/MusicTransition.h"
#include "game/presentation/SFXHandler.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/stacking/LevelHandler.h"
#include "game/store/AdsHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

using namespace mew;

// Replaces each {0} with a and each {1} with b: "{0}/{1}" with 2 and 5 gives "2/5". A token the
// format lacks is ignored, which lets the level title pass a dummy 0 for b. The search resumes
// after the inserted text, so a pass does not scan its own output.
std::string GameHandler::FormatProgress(const std::string& format, int a, int b) {
    std::string out = format;
    auto replace = [&out](const std::string& token, const std::string& value) {
        for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + value.size()))
            out.replace(at, token.size(), value);
    };
    replace("{0}", std::to_string(a));
    replace("{1}", std::to_string(b));
    return out;
}

void GameHandler::CheckWiring() const {
    mew::CheckRefs(static_cast<const GameHandlerLinks&>(*this), "GameHandler");
    mew::CheckRefs(static_cast<const GameHandlerHudRefs&>(*this), "GameHandler");
    mew::CheckRefs(static_cast<const GameHandlerEndOfRunRefs&>(*this), "GameHandler");
    mew::CheckRefs(static_cast<const GameHandlerLobbyRefs&>(*this), "GameHandler");
    mew::CheckRefs(static_cast<const GameHandlerWorldRefs&>(*this), "GameHandler");
}

void GameHandler::Awake() {
    AdsHandler::GetInstance().Init();
    celebrationParticlesTransform = &celebrationParticles->transform();
}

void GameHandler::Start() {
    transLobbyButton = &goLobbyButton->transform();
    // The strength of the lobby button's punch: 0.15 in x and y with the default buttonScale of
    // 0.2.
    catScale = buttonScale * 0.75f;
    PlayerPrefsManager::loadSkinsAndFaces();
    ShowGameplayCoins(PlayerPrefsManager::getPlayerCoins());
    skinHandler->LoadAvailableSkinsAndFaces();
    // The stored challenge level has no upper bound; the table has four objectives.
    currentChallengeLevel = std::clamp(PlayerPrefsManager::GetChallengeLevel(), 0, 3);
    scoreObjective = scoreObjectives[static_cast<size_t>(currentChallengeLevel)];
}

void GameHandler::ShowGameplayCoins(int coins) {
    CounterText::Show(lbl_gameplayCoins, coins);
}

void GameHandler::GUI_StartGame() {
    ShowGameplayCoins(PlayerPrefsManager::getPlayerCoins());
    titleScreen_UI->SetActive(false);
    gamePlay_UI->SetActive(true);
    goLobbyButton->SetActive(true);
    catHandler->OnGameStarted();
    FlagKindOfGame = GAMETYPE::GAMEPLAY;
    currentTapSprite = 0;
    img_tap->gameObject().SetActive(true);
    if (!tapSprites.empty()) img_tap->sprite = tapSprites[0];
    // A hint loop left from an earlier start has to go first; two loops would both advance
    // currentTapSprite and the frames would change twice as often.
    StopRoutine(tapRoutine);
    tapRoutine = StartRoutine(TapAnimationRoutine());
}

Routine GameHandler::TapAnimationRoutine() {
    while (true) {
        // The wait comes before the empty check, so the loop still yields on each pass when there
        // are no sprites instead of spinning forever within one frame.
        co_await Yielders::WaitForSeconds(0.5f);
        if (tapSprites.empty()) continue;
        currentTapSprite = (currentTapSprite + 1) % static_cast<int>(tapSprites.size());
        img_tap->sprite = tapSprites[static_cast<size_t>(currentTapSprite)];
    }
}

void GameHandler::SetLevelProgressionUI() {
    std::string title = getText ? getText("LEVEL_TITLE") : std::string("Level {0}");
    lbl_levelTitle->SetText(FormatProgress(title, LevelHandler::CurrentLevel(), 0));
    lbl_scoreText->SetText(FormatProgress(templateChallengeScore, 0, LevelHandler::CurrentObjective()));
}

void GameHandler::OnGameplayStarted() {
    img_tap->gameObject().SetActive(false);
    goLobbyButton->SetActive(false);
    if (tapRoutine) StopRoutine(tapRoutine);
}

void GameHandler::ScorePoints() {
    ++score;
    // Outside GAMEPLAY the point is counted, but no label or objective follows it.
    if (FlagKindOfGame != GAMETYPE::GAMEPLAY) return;
    int objective = LevelHandler::CurrentObjective();
    lbl_scoreText->SetText(FormatProgress(templateChallengeScore, score, objective));
    // The level is raised with the run's settlement (one commit), not here: a kill before the panel
    // would keep the new level and lose the run's coins.
    if (score < objective || m_levelCompleted) return;
    // Both this flag and the game-over state must be set before the delayed panel: GameOver()
    // returns early without the state, and reads levelCompleted() to decide whether to raise the
    // level. The flag also stops a second celebration: with an objective of 3, the third point
    // gets here and a fourth returns above.
    m_levelCompleted = true;
    gameOverHandler->SetGameOverState();
    catHandler->StopSwingRoutine();
    const Vector3 at = cameraMovement->Position();
    celebrationParticlesTransform->SetPosition({at.x, at.y + celebrationOffset, 0});
    celebrationParticles->Play();
    FinalScore();
    StopRoutine(m_delayPanel);
    m_delayPanel = StartRoutine(DelayGameOverPanel());
}

Routine GameHandler::DelayGameOverPanel() {
    co_await Yielders::WaitForSeconds(1.5f);
    gameOverHandler->GameOver();
}

// The run's coins stay apart from the stored ones until GameOver() banks them. The HUD shows the
// sum: 10 stored and 3 from this run read as 13.
void GameHandler::IncreaseCoins(int increment) {
    matchCoins = UtilsTamvex::SaturatedAdd(matchCoins, increment);
    ShowGameplayCoins(UtilsTamvex::SaturatedAdd(matchCoins, PlayerPrefsManager::getPlayerCoins()));
}

void GameHandler::FinalScore() {
    // The end-of-run card's title and captions follow levelCompleted() (EndOfRunCard).
    lbl_totalScore->SetText(std::to_string(score));
    lbl_totalCoins->SetText(std::to_string(matchCoins));
}

void GameHandler::ResetScore() {
    score = 0;
    matchCoins = 0;
    m_levelCompleted = false;
    ShowGameplayCoins(PlayerPrefsManager::getPlayerCoins());
    lbl_scoreText->SetText("0");
}

void GameHandler::GUI_NextLevel() {
    PlayerPrefsManager::IncreaseCurrentLevel();
    currentChallengeLevel = std::clamp(PlayerPrefsManager::GetChallengeLevel(), 0, 3);
    scoreObjective = scoreObjectives[static_cast<size_t>(currentChallengeLevel)];
    gameOverHandler->NextLevel();
}

// While the lobby button shows, a press plays its punch and the change of screen waits for the end
// of it; m_roomButtonLock drops further presses meanwhile. Once OnGameplayStarted has hidden the
// button there is nothing to animate, so the change is immediate.
void GameHandler::GUI_ReturnMenu() {
    if (!goLobbyButton->activeSelf()) {
        TransitionToLobby();
        return;
    }
    if (m_roomButtonLock) return;
    m_roomButtonLock = true;
    DOPunchScale(*transLobbyButton, catScale, buttonScaleDuration, buttonScaleVibrato, buttonScaleElasticity)
        .SetLink(this)
        .OnComplete([this] {
            TransitionToLobby();
            m_roomButtonLock = false;
        });
}

void GameHandler::StopRunRoutines() {
    StopRoutine(m_delayPanel);
    StopRoutine(tapRoutine);
}

void GameHandler::TransitionToLobby() {
    // Otherwise a completed level left within its 1.5 seconds would still call GameOver() from the
    // lobby.
    StopRunRoutines();
    catHandler->StopSwingRoutine();
    catHandler->ResetCurrentCatsIndex();
    catHandler->initPositions();
    if (MusicTransition::Instance) MusicTransition::Instance->OpenLobby();
    roomSkin->sprite = skinHandler->GetSkinSprite(PlayerPrefsManager::GetSelectedCat());
    roomFace->sprite = skinHandler->GetRandomFace();
    // CancelRestart drops a restart still in its one-second wait. RestartStates then clears
    // gameOverState, so an end request that arrives late returns from GameOver() without settling
    // anything.
    gameOverHandler->CancelRestart();
    gameOverHandler->RestartStates();
    gamePlay_UI->SetActive(false);
    gameOverHandler->TurnOffGameOverUI();
    titleScreen_UI->SetActive(true);
    ResetScore();
    cameraMovement->RestartCameraPosition();
    FlagKindOfGame = GAMETYPE::LOBBY;
    StopRoutine(m_delayLobby);
    m_delayLobby = StartRoutine(DelayMoveToLobby());
}

Routine GameHandler::DelayMoveToLobby() {
    co_await Yielders::WaitForSeconds(0.5f);
    cameraMovement->MoveToLobbyPosition();
}

void GameHandler::OnRewardedAdComplete(int increment) {
    StartIncreaseRewardedCoins(increment);
}

RoutineHandle GameHandler::StartIncreaseRewardedCoins(int newCoins) {
    return StartRoutine(IncreaseRewardedCoinsRoutine(newCoins));
}

// Animates the card's total only: matchCoins and the stored coins stay as they are, so the reward
// has to be banked separately, as TestRewardForAd does. The label climbs by one a frame: with 3
// run coins, a reward of 50 takes it from 4 to 53 over 50 frames. A reward of zero plays the sound
// and leaves the label alone.
Routine GameHandler::IncreaseRewardedCoinsRoutine(int newCoins) {
    int current = matchCoins;
    int final = UtilsTamvex::SaturatedAdd(matchCoins, newCoins);
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPurchaseSFX();
    while (current < final) {
        current = std::min(current + 1, final);
        lbl_totalCoins->SetText(std::to_string(current));
        co_await Yielders::EndOfFrame();
    }
}
