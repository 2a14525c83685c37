#pragma once
// The daily wheel: once a day the player spins six sections in the lobby and wins a toy, a treat or
// coins. The HUD button counts down to the next spin, pulses when the wheel is ready and opens it; a
// second spin is offered for a rewarded ad (which this build's ad service never delivers).
//
// The day is counted from the phone's local time of the last spin (stored) to "now": the time
// server's answer while the game is online, the phone's clock otherwise. A stored spin later than
// now (a clock set back) counts as a spin made now, so no wait is ever longer than one day.
//
// Lives on its own object of the game scene for the scene's whole life, so its countdown keeps
// running while the HUD button is hidden (runs, the rescue).
#include "game/wheel/DailyWheelReward.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Refs.h"
#include "platform/tween/Tween.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mew {
class Button;
class Image;
class Label;
} // namespace mew
class CatRescueHandler;
class CoinBalance;
class CoinStoreHandler;
class GameHandler;
class TreatsHandler;
class UiSparkles;

// The scene objects the wheel's builder wires; the treats and the rescue are built after it, and the
// game scene's builder hands them over.
struct DailyWheelRefs {
    // The pop-up: its root, the roulette with the wheel, the prize panel, the shine behind them.
    mew::SceneObject* dailyWheelContainer = nullptr;
    mew::SceneObject* wheelContainer = nullptr;
    mew::SceneObject* rewardsContainer = nullptr;
    mew::Transform* wheelTransform = nullptr;
    mew::Transform* shineTransform = nullptr;
    mew::Button* btnSpin = nullptr;
    mew::Button* btnReSpin = nullptr;
    mew::Image* productImage = nullptr;
    mew::Label* productDescription = nullptr;
    mew::Label* productQuantity = nullptr;
    // The pop-up's close button: it waits while a spin's prize is on its way.
    mew::Button* btnCloseDailyWheel = nullptr;
    // The HUD button: its place, its countdown, its clock badge and its sparkles when ready.
    mew::Transform* hudButtonTransform = nullptr;
    mew::Label* lblWheelTimer = nullptr;
    UiSparkles* ReadyParticles = nullptr;
    mew::SceneObject* gobUnavailable = nullptr;
    // The run's mode: a wheel that became ready while the player left the lobby waits for the lobby.
    GameHandler* gameHandler = nullptr;
    CoinStoreHandler* coinsShopHandler = nullptr;
    // The lobby's coin pill: a coin prize shows on it with the prize panel, not while the wheel turns.
    CoinBalance* lobbyCoins = nullptr;
    // Where the other popups live: a wheel that becomes ready under one of them waits, pulsing.
    mew::SceneObject* popupRoot = nullptr;
    TreatsHandler* treatsHandler = nullptr;
    CatRescueHandler* catRescueHandler = nullptr;
    MEW_REFS("BuildDailyWheel (the treats and the rescue: GameScene::BuildObjects)", dailyWheelContainer,
             wheelContainer, rewardsContainer, wheelTransform, shineTransform, btnSpin, btnReSpin,
             productImage, productDescription, productQuantity, btnCloseDailyWheel, hudButtonTransform,
             lblWheelTimer, ReadyParticles, gobUnavailable, gameHandler, coinsShopHandler, lobbyCoins,
             popupRoot, treatsHandler, catRescueHandler)
};

class DailyWheel : public mew::Component, public DailyWheelRefs {
public:
    static constexpr const char* quantityTemplate = "x{0}";
    static constexpr const char* kAdPlacement = "daily_wheel_second_spin";

    // Tuning (the scene may override).
    float spinDuration = 3.0f;
    float shineRotationSpeed = 10.0f;
    float baseSpinDegrees = 1800.0f;
    float sectionMiddle = 30.0f;
    float sectionSize = 60.0f;
    mew::Vector3 heartbeatPunch{0.12f, 0.12f, 0};
    float heartbeatDuration = 1.5f;
    int heartbeatVibrato = 1;
    float heartbeatElasticity = 1.0f;
    mew::Vector3 shakeStrenght{28, 10, 0};
    float shakeDuration = 0.5f;
    int shakeVibrato = 1;
    // The sections' chances, in section order (documentation of rewardChance; the draw reads that).
    float chanceToy1 = 0.02f, chanceTreat1 = 0.1f, chanceCoins1 = 0.5f;
    float chanceToy2 = 0.02f, chanceTreat2 = 0.1f, chanceCoins2 = 0.26f;
    // Cumulative thresholds, one per section.
    std::array<float, 6> rewardChance{0.02f, 0.12f, 0.62f, 0.64f, 0.74f, 1.0f};
    std::vector<DailyWheelReward> rewards;

    // Tests only (the game's own input cannot reach it): the draw's r instead of a random one.
    std::optional<float> forcedChance;

    void CheckWiring() const override { mew::CheckRefs(*this, "DailyWheel"); }
    void Start() override;
    // Refreshes from the server when the connection comes up (it is unknown at launch); closes the
    // pop-up when the game is no longer in the lobby.
    void Update() override;
    void OnDestroy() override;

    void GUI_OpenWheelManually();
    void GUI_SpinWheel();
    void GUI_SpinWithAds();
    void GUI_HideDailyWheel();
    void OnEnteredLobby();
    void CheckElapsedTime();
    void ShowDailyWheel();
    void ShowRoulette();
    void HideRoulette();
    void ShowRewards();
    void HideRewards();
    void SetupRewardsPanel(const mew::SpritePtr& _sprite, const std::string& _desc, int _quantity);
    void PlayReadyAnimation();
    void StopReadyAnimation();
    void DELETE_ResetSecondSpin();

    // The section a draw of r (0…1) lands on: how many thresholds lie strictly below r.
    int SectionForChance(float r) const;
    // Where the wheel stops for a section, in degrees (several whole turns and the section's middle).
    float AngleForSection(int index) const { return baseSpinDegrees + sectionMiddle + sectionSize * index; }

    float cooldown() const { return m_DailyWheelCooldown; }
    bool isSpinning() const { return m_spinning; }
    bool isPulsing() const { return heartbeatSequence.IsActive(); }
    // Whether the player closed the pop-up in this run (a later server answer then does not reopen it).
    bool closedByPlayer() const { return m_closedByPlayer; }
    int lastSection() const { return m_lastSection; }

private:
    void CalculateCurrentCooldownViaServerTime(mew::DateTime currentServerTime);
    void OnTimerFinished();
    void ActivateDailyWheelTimer(bool calledFromStart);
    void GiveRewardsToPlayer(DailyWheelReward::RewardType _type, int quantity);
    void OnRewardedAdShown();
    int GetRewardByChance();
    void SetTimerText(const std::string& text);
    bool InLobby() const;
    int Place() const; // the screen the game shows (a GameHandler::GAMETYPE)
    bool AnotherPopupOpen() const;
    // The prize is banked at the spin; the counters show it with the prize panel.
    void RevealGain();
    mew::Routine DailyWheelTimerRoutine();
    mew::Routine RotateShineRoutine();
    mew::Routine ShowRewardsRoutine();

    float m_DailyWheelCooldown = 0;
    bool shakeLock = false;
    bool m_spinning = false;
    bool m_prizePending = false; // spun, and its prize not shown yet (it shows 1 s after the wheel stops)
    bool m_sawOnline = false;    // the connection's state the last refresh was made with
    // Counting on the phone's clock (offline): an end of the day it finds is not stored, so the time
    // server's answer, once online, counts from the spin's date again (a clock set ahead is no spin).
    bool m_onPhoneClock = false;
    int m_shownIn = 0; // the screen the pop-up was opened on (a GameHandler::GAMETYPE; 0 the lobby)
    bool m_closedByPlayer = false;
    std::optional<DailyWheelReward::RewardType> m_unrevealed; // banked, not shown on its counter yet
    int m_unrevealedCoins = 0;
    int m_lastSection = -1;
    mew::Quaternion defaultShineRotation{};
    mew::RoutineHandle shineRoutine;
    mew::RoutineHandle cooldownRoutine;
    mew::TweenHandle heartbeatSequence;
    // Answers from the time server may come after this component is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
