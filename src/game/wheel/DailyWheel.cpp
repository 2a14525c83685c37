#include "game/wheel/DailyWheel.h"

#include "game/core/BigNumberFormatter.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/presentation/CoinBalance.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/presentation/UiSparkles.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/TreatsHandler.h"
#include "game/shell/Popup.h"
#include "game/stacking/GameHandler.h"
#include "game/store/AdsHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

using namespace mew;

namespace {
constexpr float kDay = static_cast<float>(UtilsTamvex::DAILY_WHEEL_COOLDOWN);

void Enable(Button* b, bool on) {
    b->interactable = on;
}
} // namespace

void DailyWheel::Start() {
    defaultShineRotation = shineTransform->localRotation();
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        hudButtonTransform->gameObject().SetActive(true);
        CheckElapsedTime();
    } else {
        hudButtonTransform->gameObject().SetActive(false);
    }
}

void DailyWheel::Update() {
    // The pop-up belongs to the screen it was opened on (the lobby, or the room whose HUD keeps its
    // button): whatever way the game left that screen, the wheel is put away.
    if (dailyWheelContainer->activeSelf() && Place() != m_shownIn) GUI_HideDailyWheel();
    if (!hudButtonTransform->gameObject().activeSelf()) return; // not introduced
    const bool online = InternetChecker::Instance && InternetChecker::Instance->hasInternetConnection();
    if (online && !m_sawOnline) CheckElapsedTime();
    m_sawOnline = online;
}

void DailyWheel::OnDestroy() {
    *m_alive = false;
    heartbeatSequence.Kill();
}

void DailyWheel::OnEnteredLobby() {
    PlayerPrefsManager::SetFirstTimeShowingDailyWheel();
    hudButtonTransform->gameObject().SetActive(true);
    CheckElapsedTime();
}

void DailyWheel::CheckElapsedTime() {
    const bool online = InternetChecker::Instance && InternetChecker::Instance->hasInternetConnection();
    m_sawOnline = online;
    if (online && ServerTimeHandler::Instance) {
        std::weak_ptr<bool> alive = m_alive;
        ServerTimeHandler::Instance->GetServerTime([this, alive](DateTime now) {
            if (auto a = alive.lock(); a && *a) CalculateCurrentCooldownViaServerTime(now);
        });
        return;
    }
    // Offline the phone's clock stands in for the server's, so a relaunch without a connection
    // still remembers the last spin.
    m_onPhoneClock = true;
    CalculateCurrentCooldownViaServerTime(DeviceClock::Now());
    m_onPhoneClock = false;
}

void DailyWheel::CalculateCurrentCooldownViaServerTime(DateTime currentServerTime) {
    if (PlayerPrefsManager::GetDailyWheelCooldown() > 0) {
        const auto spun = BigNumberFormatter::getDateTimeFromString(PlayerPrefsManager::GetDailyWheelDate());
        int64_t elapsed = spun ? DateTime::SecondsBetween(*spun, currentServerTime) : 0;
        if (!spun || elapsed < 0) {
            // An unreadable date, or one later than now (a clock set back): a spin made now.
            PlayerPrefsManager::SetDailyWheelDate();
            elapsed = 0;
        }
        m_DailyWheelCooldown = kDay - static_cast<float>(elapsed);
        if (m_DailyWheelCooldown > 0 || !m_onPhoneClock)
            PlayerPrefsManager::SetDailyWheelCooldown(m_DailyWheelCooldown);
        if (m_DailyWheelCooldown > 0) {
            // The phone's clock had opened the wheel, the server says the day is not over yet.
            // A wheel the player just spun stays until its prize shows, however late the answer.
            if (!m_spinning && !m_prizePending && wheelContainer->activeInHierarchy()) {
                GUI_HideDailyWheel();
                Button::GuardUncovered(); // a tap meant for Spin must not reach the lobby cat under it
            }
            ActivateDailyWheelTimer(false);
            return;
        }
    }
    StopRoutine(cooldownRoutine); // a countdown under way is over
    OnTimerFinished();
    if (m_spinning) return;                        // the spin under way shows its prize first
    if (dailyWheelContainer->activeSelf()) return; // up already
    if (!InLobby() || m_closedByPlayer || AnotherPopupOpen()) {
        // The answer came after the player closed the wheel, left the lobby or opened another popup:
        // the button calls instead of the wheel opening over what the player chose.
        PlayReadyAnimation();
        return;
    }
    ShowDailyWheel();
    ShowRoulette();
}

void DailyWheel::ActivateDailyWheelTimer(bool) {
    StopRoutine(cooldownRoutine);
    cooldownRoutine = StartRoutine(DailyWheelTimerRoutine());
}

Routine DailyWheel::DailyWheelTimerRoutine() {
    StopReadyAnimation();
    SetShown(gobUnavailable, true);
    for (;;) {
        SetTimerText(BigNumberFormatter::getTimeStringFromSeconds(m_DailyWheelCooldown));
        if (m_DailyWheelCooldown <= 0) break;
        co_await Yielders::WaitForSeconds(1.0f);
        m_DailyWheelCooldown -= 1;
        PlayerPrefsManager::SetDailyWheelCooldown(m_DailyWheelCooldown);
    }
    PlayReadyAnimation();
    OnTimerFinished();
}

void DailyWheel::OnTimerFinished() {
    m_DailyWheelCooldown = 0;
    if (!m_onPhoneClock) PlayerPrefsManager::SetDailyWheelCooldown(0);
    SetShown(gobUnavailable, false); // the clock badge belongs to the wait
    SetTimerText(LocalizationManager::Text("WR_READY"));
    PlayerPrefsManager::ResetSecondSpinClaimed();
}

void DailyWheel::SetTimerText(const std::string& text) {
    lblWheelTimer->SetText(text);
}

bool DailyWheel::InLobby() const {
    return gameHandler->FlagKindOfGame == GameHandler::GAMETYPE::LOBBY;
}

bool DailyWheel::AnotherPopupOpen() const {
    for (Popup* p : popupRoot->GetComponentsInChildren<Popup>())
        if (&p->gameObject() != dailyWheelContainer && Popup::IsOpen(*p)) return true;
    return false;
}

void DailyWheel::PlayReadyAnimation() {
    SetShown(gobUnavailable, false);
    heartbeatSequence.Kill();
    heartbeatSequence = DOSequence()
                            .Append(DOPunchScale(*hudButtonTransform, heartbeatPunch, heartbeatDuration,
                                                 heartbeatVibrato, heartbeatElasticity))
                            .SetLoops(-1)
                            .SetLink(this);
    ReadyParticles->Play();
}

void DailyWheel::StopReadyAnimation() {
    heartbeatSequence.Kill();
    hudButtonTransform->SetLocalScale({1, 1, 1});
    ReadyParticles->Stop();
}

void DailyWheel::GUI_OpenWheelManually() {
    if (m_DailyWheelCooldown > 0) {
        if (shakeLock) return;
        shakeLock = true;
        DOShakePosition(*hudButtonTransform, shakeDuration, shakeStrenght, shakeVibrato, 90, false, true)
            .SetLink(this)
            .OnComplete([this] { shakeLock = false; });
        return;
    }
    StopReadyAnimation();
    ShowDailyWheel();
    ShowRoulette();
}

int DailyWheel::Place() const {
    return static_cast<int>(gameHandler->FlagKindOfGame);
}

void DailyWheel::ShowDailyWheel() {
    m_shownIn = Place();
    Enable(btnSpin, !m_spinning);
    Enable(btnCloseDailyWheel, !m_prizePending);
    SetShown(dailyWheelContainer, true);
    StopRoutine(shineRoutine);
    shineRoutine = StartRoutine(RotateShineRoutine());
}

void DailyWheel::ShowRoulette() {
    Enable(btnSpin, !m_spinning);
    SetShown(wheelContainer, true);
}

void DailyWheel::HideRoulette() {
    SetShown(wheelContainer, false);
}

void DailyWheel::ShowRewards() {
    m_prizePending = false;
    Enable(btnCloseDailyWheel, true);
    RevealGain();
    // Closed while the wheel still turned: the prize is given already, nothing left to show.
    if (!dailyWheelContainer->activeSelf()) return;
    SetShown(rewardsContainer, true);
    SetShown(wheelContainer, false);
    if (SFXHandler::Instance) SFXHandler::Instance->PlayWheelRewardSFX();
}

void DailyWheel::HideRewards() {
    SetShown(rewardsContainer, false);
}

void DailyWheel::GUI_HideDailyWheel() {
    m_closedByPlayer = true;
    m_prizePending = false;
    Enable(btnCloseDailyWheel, true);
    RevealGain(); // put away before its panel showed (the game left the lobby)
    StopRoutine(shineRoutine);
    SetShown(dailyWheelContainer, false);
    SetShown(rewardsContainer, false);
    // Closed without spinning: the button goes back to calling the player.
    if (m_DailyWheelCooldown <= 0 && !m_spinning) PlayReadyAnimation();
}

void DailyWheel::GUI_SpinWheel() {
    // One spin at a time: a second tap while the wheel turns (or a refresh re-enabling the button
    // under it) must not draw a second prize.
    if (m_spinning || !btnSpin->interactable) return;
    m_spinning = true;
    m_prizePending = true;
    Enable(btnSpin, false);
    // Until the prize shows the wheel stays: closing it (Escape too) would hide what was won.
    Enable(btnCloseDailyWheel, false);
    // The spin's date and cooldown commit with its prize when this function returns.
    PreferenceStore::Batch batch(PlayerPrefsManager::Store());
    PlayerPrefsManager::SetDailyWheelDate();
    PlayerPrefsManager::SetDailyWheelCooldown(kDay);
    m_DailyWheelCooldown = kDay;
    // The day's wait starts now; online the server's answer only corrects it (it may take seconds,
    // and until then the HUD button would still say "ready").
    ActivateDailyWheelTimer(false);
    CheckElapsedTime();
    const int index = GetRewardByChance();
    m_lastSection = index;
    if (SFXHandler::Instance) SFXHandler::Instance->PlayWheelSpinSFX();
    auto finished = [this] {
        m_spinning = false;
        StartRoutine(ShowRewardsRoutine());
    };
    DOLocalRotate(*wheelTransform, AngleForSection(index), spinDuration).SetLink(this).OnComplete(finished);
    if (index >= 0 && index < static_cast<int>(rewards.size())) {
        const DailyWheelReward& prize = rewards[static_cast<size_t>(index)];
        SetupRewardsPanel(prize.sprite, prize.localizationKey, prize.quantity);
        GiveRewardsToPlayer(prize._type, prize.quantity);
    }
}

Routine DailyWheel::ShowRewardsRoutine() {
    co_await Yielders::WaitForSeconds(1.0f);
    ShowRewards();
}

int DailyWheel::SectionForChance(float r) const {
    const auto below =
        std::count_if(rewardChance.begin(), rewardChance.end(), [r](float t) { return t < r; });
    const int last =
        std::max(0, static_cast<int>(rewards.empty() ? rewardChance.size() : rewards.size()) - 1);
    return std::min(static_cast<int>(below), last);
}

int DailyWheel::GetRewardByChance() {
    const float r = forcedChance ? *forcedChance : Random::Range(0.0f, 1.0f);
    return SectionForChance(r);
}

void DailyWheel::SetupRewardsPanel(const SpritePtr& _sprite, const std::string& _desc, int _quantity) {
    productImage->sprite = _sprite;
    productDescription->SetText(LocalizationManager::Text(_desc.c_str()));
    std::string text = quantityTemplate;
    text.replace(text.find("{0}"), 3, std::to_string(_quantity));
    productQuantity->SetText(text);
    productQuantity->gameObject().SetActive(_quantity > 1);
    Enable(btnReSpin, PlayerPrefsManager::IsSecondSpinAvailable());
}

void DailyWheel::GiveRewardsToPlayer(DailyWheelReward::RewardType _type, int quantity) {
    switch (_type) {
    case DailyWheelReward::RewardType::WAND:
        PlayerPrefsManager::IncreaseStockForToyType(static_cast<int>(CatRescueHandler::TOY_TYPE::NORMAL), 1);
        break;
    case DailyWheelReward::RewardType::TREAT:
        PlayerPrefsManager::IncreaseTreatsStock(1);
        break;
    case DailyWheelReward::RewardType::COINS:
        PlayerPrefsManager::IncreasePlayerCoins(quantity);
        m_unrevealedCoins += quantity;
        lobbyCoins->unrevealed += quantity;
        break;
    }
    // Banked now (a kill loses nothing); the counters follow when the prize panel shows.
    m_unrevealed = _type;
}

void DailyWheel::RevealGain() {
    if (!m_unrevealed) return;
    const DailyWheelReward::RewardType type = *m_unrevealed;
    m_unrevealed.reset();
    switch (type) {
    case DailyWheelReward::RewardType::WAND:
        catRescueHandler->UpdateToyStock();
        break;
    case DailyWheelReward::RewardType::TREAT:
        treatsHandler->SetTreatsStock();
        break;
    case DailyWheelReward::RewardType::COINS:
        lobbyCoins->unrevealed = std::max<int64_t>(0, lobbyCoins->unrevealed - m_unrevealedCoins);
        m_unrevealedCoins = 0;
        coinsShopHandler->UpdatePlayerCoinsLabel();
        break;
    }
}

void DailyWheel::GUI_SpinWithAds() {
    if (!btnReSpin->interactable) return;
    PlayerPrefsManager::SetSecondSpinClaimed();
    Enable(btnReSpin, false);
    std::weak_ptr<bool> alive = m_alive;
    AdsHandler::GetInstance().ShowRewardedAd(
        [this, alive] {
            if (auto a = alive.lock(); a && *a) OnRewardedAdShown();
        },
        kAdPlacement, nullptr);
}

void DailyWheel::OnRewardedAdShown() {
    ShowRoulette();
    HideRewards();
}

void DailyWheel::DELETE_ResetSecondSpin() {
    PlayerPrefsManager::ResetSecondSpinClaimed();
}

Routine DailyWheel::RotateShineRoutine() {
    for (;;) {
        co_await Yielders::EndOfFrame();
        shineTransform->Rotate(shineRotationSpeed * Time::deltaTime());
        if (shineTransform->localRotation().z < 0) shineTransform->SetLocalRotation(defaultShineRotation);
    }
}
