#pragma once
// The controller of a run and the keeper of the game mode: starts a run when the camera has reached the
// gameplay view, counts the score and the run's coins, checks the level objective, celebrates a
// completed level and takes the game back to the lobby. One per game scene.
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace mew {
class Label;
class Image;
class SpriteRenderer;
} // namespace mew

class GameOverHandler;
class CatHandler;
class SkinHandler;
class CameraMovement;
class ConfettiBurst;

class GameHandler : public mew::Component {
public:
    enum class GAMETYPE : int { LOBBY = 0, GAMEPLAY = 1, RESCUE = 2, ROOM = 3 };
    enum class COIN_VALUE : int { PERFECT = 1, NORMAL = 1 };

    mew::Label* lbl_scoreText = nullptr;
    mew::Label* lbl_scoreChallengeText = nullptr;
    mew::Label* lbl_totalScore = nullptr;
    mew::Label* lbl_gameplayCoins = nullptr;
    mew::Label* lbl_gameplayChallengeCoins = nullptr;
    mew::Label* lbl_totalCoins = nullptr;
    mew::Label* lbl_CurrentMatchCoins = nullptr;
    mew::SpriteRenderer* roomSkin = nullptr;
    mew::SpriteRenderer* roomFace = nullptr;
    GameOverHandler* gameOverHandler = nullptr;
    CatHandler* catHandler = nullptr;
    SkinHandler* skinHandler = nullptr;
    CameraMovement* cameraMovement = nullptr;
    mew::SceneObject* titleScreen_UI = nullptr;
    mew::SceneObject* gamePlay_UI = nullptr;
    mew::SceneObject* challengeMode_UI = nullptr;
    mew::Image* img_tap = nullptr;
    std::vector<mew::SpritePtr> tapSprites;
    mew::SceneObject* goLobbyButton = nullptr;
    mew::Transform* transLobbyButton = nullptr;
    mew::Label* lbl_levelTitle = nullptr;
    ConfettiBurst* celebrationParticles = nullptr;
    float celebrationOffset = 1.0f;
    mew::Transform* celebrationParticlesTransform = nullptr;
    mew::Vector3 buttonScale{0.2f, 0.2f, 0};
    float buttonScaleDuration = 0.25f;
    int buttonScaleVibrato = 1;
    float buttonScaleElasticity = 0.5f;
    mew::Vector3 catScale{};
    int score = 0;
    int matchCoins = 0;
    GAMETYPE FlagKindOfGame = GAMETYPE::LOBBY;
    std::string templateChallengeScore = "{0}/{1}";
    int scoreObjective = 0;
    std::array<int, 4> scoreObjectives{1, 2, 3, 4};
    int currentChallengeLevel = 0;
    int currentTapSprite = 0;
    bool m_roomButtonLock = false;
    mew::RoutineHandle tapRoutine;

    // The end-of-run panel's title: a completed level or a tumbled tower.
    mew::Label* lbl_endOfRunTitle = nullptr;
    bool levelCompleted() const { return m_levelCompleted; }
    // Localized texts by key (the localization service when the scene wires it).
    std::function<std::string(const std::string&)> getText;

    void Awake() override;
    void Start() override;

    void GUI_StartGame();
    void OnGameplayStarted();
    void ScorePoints();
    void IncreaseCoins(int increment);
    void IncreaseCoins(COIN_VALUE value) { IncreaseCoins(static_cast<int>(value)); }
    void FinalScore();
    void ResetScore();
    void SetLevelProgressionUI();
    void GUI_ReturnMenu();
    void GUI_NextLevel();
    void GUI_StarChallenge() {}
    void OnEnteredRescue() { FlagKindOfGame = GAMETYPE::RESCUE; }
    void OnReturnedToLobby() { FlagKindOfGame = GAMETYPE::LOBBY; }
    void OnEnteredRoom() { FlagKindOfGame = GAMETYPE::ROOM; }
    void OnRewardedAdComplete(int increment);
    mew::RoutineHandle StartIncreaseRewardedCoins(int newCoins);

    int GetScore() const { return score; }
    int GetMatchCoins() const { return matchCoins; }
    GAMETYPE TypeGame() const { return FlagKindOfGame; }

    static std::string FormatProgress(const std::string& format, int a, int b);

private:
    void TransitionToLobby();
    void ShowGameplayCoins(int coins);
    void StopRunRoutines();
    mew::Routine TapAnimationRoutine();
    mew::Routine DelayGameOverPanel();
    mew::Routine DelayMoveToLobby();
    mew::Routine IncreaseRewardedCoinsRoutine(int newCoins);
    mew::RoutineHandle m_delayPanel;
    mew::RoutineHandle m_delayLobby;
    bool m_levelCompleted = false;
    const char* m_shownTitleKey = nullptr; // the end-of-run title's key as shown this run
};
