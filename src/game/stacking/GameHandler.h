#pragma once
// The controller of a run and the keeper of the game mode: starts a run when the camera has reached the
// gameplay view, counts the score and the run's coins, checks the level objective, celebrates a
// completed level and takes the game back to the lobby. One per game scene.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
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

// What GameScene's builders wire into the handler, one aggregate per builder so a missing object
// names the builder that forgot it.
struct GameHandlerLinks {
    GameOverHandler* gameOverHandler = nullptr;
    CatHandler* catHandler = nullptr;
    SkinHandler* skinHandler = nullptr;
    CameraMovement* cameraMovement = nullptr;
    MEW_REFS("GameScene::BuildObjects", gameOverHandler, catHandler, skinHandler, cameraMovement)
};
struct GameHandlerHudRefs {
    mew::SceneObject* gamePlay_UI = nullptr;
    mew::Label* lbl_scoreText = nullptr;
    mew::Label* lbl_levelTitle = nullptr;
    mew::Label* lbl_gameplayCoins = nullptr;
    mew::SceneObject* goLobbyButton = nullptr;
    mew::Image* img_tap = nullptr;
    MEW_REFS("GameScene::BuildGameplayUi", gamePlay_UI, lbl_scoreText, lbl_levelTitle, lbl_gameplayCoins,
             goLobbyButton, img_tap)
};
struct GameHandlerEndOfRunRefs {
    mew::Label* lbl_totalScore = nullptr;
    mew::Label* lbl_totalCoins = nullptr;
    MEW_REFS("GameScene::BuildEndOfRunUi", lbl_totalScore, lbl_totalCoins)
};
struct GameHandlerLobbyRefs {
    mew::SceneObject* titleScreen_UI = nullptr;
    mew::SpriteRenderer* roomSkin = nullptr; // the lobby's cat, dressed again on the way back
    mew::SpriteRenderer* roomFace = nullptr;
    MEW_REFS("GameScene::BuildLobby", titleScreen_UI, roomSkin, roomFace)
};
struct GameHandlerWorldRefs {
    ConfettiBurst* celebrationParticles = nullptr;
    MEW_REFS("GameScene::BuildGameplayWorld", celebrationParticles)
};

class GameHandler : public mew::Component,
                    public GameHandlerLinks,
                    public GameHandlerHudRefs,
                    public GameHandlerEndOfRunRefs,
                    public GameHandlerLobbyRefs,
                    public GameHandlerWorldRefs {
public:
    enum class GAMETYPE : int { LOBBY = 0, GAMEPLAY = 1, RESCUE = 2, ROOM = 3 };
    enum class COIN_VALUE : int { PERFECT = 1, NORMAL = 1 };

    std::vector<mew::SpritePtr> tapSprites; // the tap hint's frames
    mew::Transform* transLobbyButton = nullptr;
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

    bool levelCompleted() const { return m_levelCompleted; }
    // Localized texts by key (the localization service when the scene wires it).
    std::function<std::string(const std::string&)> getText;

    void CheckWiring() const override;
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
};
