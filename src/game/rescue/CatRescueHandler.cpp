/*
 * Runs the rescue garden from entry to reward. A white flash hides the switch between lobby and
 * garden; then a toy is picked from the inventory or bought in the toy store. While it is held,
 * HandleInterestRoutine turns finger travel into interest, and full interest leads through
 * OnRescueCompleted to RewardRoutine, which draws the skin, uses up the toy and opens the panel
 * that GUI_CloseReward closes. The flags m_open, m_flashing, m_isToyActive, m_isRescueComplete and
 * m_rewardShown decide which of these steps may happen, and StateName reads four of them.
 */
#include "game/rescue/CatRescueHandler.h"

#include "game/collection/CatDataManager.h"
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/MusicTransition.h"
#include "game/presentation/SFXHandler.h"
#include "game/rescue/CatEyes.h"
#include "game/rescue/CatToy.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/stacking/GameHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "game/time/InternetChecker.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

#include <optional>

using namespace mew;

namespace {
const char* ToyTypeName(CatRescueHandler::TOY_TYPE t) {
    return t == CatRescueHandler::TOY_TYPE::NORMAL ? "NORMAL" : "PREMIUM";
}
// CanWinWithToy leaves these ids out while canUnlockXmasCats is false.
bool IsXmasSkin(int id) {
    return id == 78 || id == 79 || id == 80;
}
} // namespace

CatRescueHandler::CatRescueHandler() {
    // The tutorial's rescue begins: its first wand is on the house, in the toy box at once, so the
    // player picks it there instead of meeting a store that asks 100 coins of an empty purse.
    RegisterInvokable("TM_GiveTutorialToy", [this] {
        if (PlayerPrefsManager::hasPlayerFinishedTutorial()) return;
        // Tops the stock up to one instead of adding one, so a repeated call gives no second toy.
        if (PlayerPrefsManager::GetToyStockForToyType(0) < 1) PlayerPrefsManager::SetToyStockForToyType(0, 1);
        UpdateToyStock();
    });
}

void CatRescueHandler::Start() {
    defaultShineRotation = rewardShineTransform->localRotation();
    transparent = Color{1, 1, 1, 0};
    toyTransform = &toyObject->transform();
    premiumToyTransform = &toyObjectPremium->transform();
    // This value stands for no previous touch. HandleInterestRoutine compares against it before it
    // measures any travel.
    lastTouchPosition = {0, 0, -1};
    initialToyPosition = toyTransform->position();
    for (CatToy* toy : {catToy, catToyPremium}) {
        // The toys keep these listeners, so each one checks m_alive first and does nothing once it
        // has expired, instead of calling into a handler that is gone.
        std::weak_ptr<bool> alive = m_alive;
        toy->onPlayerGrabbedToy.Add([this, alive] {
            if (!alive.expired()) OnPlayerGrabbedToy();
        });
        toy->onPlayerDroppedToy.Add([this, alive] {
            if (!alive.expired()) OnPlayerDroppedToy();
        });
    }
}

// --- Entering and leaving ------------------------------------------------------------------------

void CatRescueHandler::Flash(const std::function<void()>& atPeak, const std::function<void()>& atEnd) {
    m_flashing = true;
    Image* flash = flashTransitionImage;
    SetShown(&flash->gameObject(), true);
    flash->raycastTarget = true; // no taps get through while the screen is white
    // The two fades are chained: atPeak runs at full white, where a scene switch cannot be seen,
    // and atEnd runs after the white has faded out. m_flashing covers both halves and is cleared
    // before atEnd, so atEnd could start another flash. Callers test m_flashing first, which keeps
    // two flashes from fighting over the same image.
    DOColor(*flash, Color::White(), kFlashSeconds).OnComplete([this, flash, atPeak, atEnd] {
        atPeak();
        DOColor(*flash, transparent, kFlashSeconds).OnComplete([this, flash, atEnd] {
            flash->raycastTarget = false;
            m_flashing = false;
            atEnd();
        });
    });
}

void CatRescueHandler::OnEnterRescue() {
    // m_open changes only at the flash's peak, so m_flashing is what stops a second tap during the
    // first half.
    if (m_open || m_flashing) return;
    if (GUI_Handler::Instance) GUI_Handler::Instance->GoToRescue();
    // Whether the Christmas skins may be won, known before the first tap (online the server's answer
    // arrives during the flash and sets it again).
    skinHandler->CheckServerTime();
    if (!catEyesSprites.empty()) catEyesRenderer->sprite = catEyesSprites[0];
    Flash(
        [this] {
            m_open = true;
            SetShown(scene, true);
            SetShown(rescueUI, true);
            SetShown(lobbyTitle, false);
            SetShown(toyStoreUI, false);
            SetShown(rescueHint, true);
            SetShown(&catRoomSkin->gameObject(), false);
            // The eyes start invisible; HandleInterestRoutine raises their alpha as the interest
            // grows.
            SetEyesColor(transparent);
            UpdateToyStock();
            if (LocalizationManager::Instance)
                for (auto& [label, key] : captions)
                    label->SetText(LocalizationManager::Instance->getText(key));
        },
        [] {});
}

void CatRescueHandler::GUI_BackToRoom() {
    // The beat between the cat coming out and its panel opening is not left: the skin is already won.
    if (!m_open || m_flashing || m_isRescueComplete) return;
    if (MusicTransition::Instance) MusicTransition::Instance->OpenLobby();
    Flash(
        [this] {
            SetShown(scene, false);
            SetShown(rescueUI, false);
            SetShown(lobbyTitle, true);
            m_open = false;
        },
        [] {
            if (GUI_Handler::Instance) GUI_Handler::Instance->GoToLobby();
        });
    // From here on the code runs at once, while the screen is still turning white. Only the hiding
    // of the garden and the clearing of m_open wait for the peak, so the count, the toys and the
    // reward are already reset when the scene goes.
    StopRoutine(cooldownRoutine);
    gameHandler->OnReturnedToLobby();
    SetShown(interestBarContainer, false);
    ReturnElementsToInitialState();
    // A reward left open closes with the scene; its shine stops with it.
    StopRoutine(shineRoutine);
    StopRoutine(toyShineRoutine);
    m_rewardShown = false;
    for (Transform* t : rewardButtons)
        t->SetLocalScale({0, 0, 1});
    SetRewardButtonsShown(false);
    rewardAnimator->SetBool(rewardAnimatorBool, false);
}

// --- Inventory and toy store ---------------------------------------------------------------------

void CatRescueHandler::UpdateToyStock() {
    lblToyStockNormal->SetText(std::to_string(PlayerPrefsManager::GetToyStockForToyType(0)));
    lblToyStockPremium->SetText(std::to_string(PlayerPrefsManager::GetToyStockForToyType(1)));
}

void CatRescueHandler::GUI_ToggleInventory() {
    UpdateToyStock();
    inventoryAnimator->SetBool(animatorStatusBool, !inventoryAnimator->GetBool(animatorStatusBool));
}

bool CatRescueHandler::CanWinWithToy(int toyIndex) const {
    if (!skinHandler->_catEntries) return false; // no catalogue loaded: nothing to win
    if (toyIndex == 0) return !skinHandler->HasPlayerUnlockedAllNormalSkins();
    if (skinHandler->HasPlayerUnlockedAllPremiumSkins()) return false;
    if (skinHandler->canUnlockXmasCats) return true;
    auto locked = skinHandler->_catEntries->LockedPremiumCats();
    // Outside the Christmas window a premium toy needs some other locked skin. If only 78 and 80
    // are still locked the answer is false; with 12 locked as well it is true.
    return std::any_of(locked.begin(), locked.end(), [](const CatEntry& e) { return !IsXmasSkin(e.id); });
}

void CatRescueHandler::GUI_SelectToy(int toyIndex) {
    // The index serves both as the stock's key and, through the cast below, as the TOY_TYPE, so
    // other values are turned away first.
    if (toyIndex != 0 && toyIndex != 1) return;
    // Asked before CanWinWithToy, whose answer for the premium toy depends on canUnlockXmasCats.
    skinHandler->CheckServerTime();
    // During the first-time tutorial the rescued cat is skin 0, whatever is left to win.
    if (PlayerPrefsManager::hasPlayerFinishedTutorial() && !CanWinWithToy(toyIndex)) return;
    selectedToy = static_cast<TOY_TYPE>(toyIndex);
    if (PlayerPrefsManager::GetToyStockForToyType(toyIndex) < 1) {
        GUI_OpenToyStore();
        return;
    }
    // Hides both toys before one is shown, so changing from one kind to the other never leaves two
    // in the garden.
    ResetCatToys();
    SetShown(selectedToy != TOY_TYPE::NORMAL ? toyObjectPremium : toyObject, true);
    SetShown(&catRoomSkin->gameObject(), false);
    // This is a toggle, not a close: it puts the inventory away because the toy was picked while
    // it was open.
    GUI_ToggleInventory();
}

void CatRescueHandler::ResetCatToys() {
    SetShown(toyObject, false);
    SetShown(toyObjectPremium, false);
    // Before Start (the garden's first showing) the toys are where the builder put them.
    if (toyTransform) toyTransform->SetPosition(initialToyPosition);
    // The premium toy also goes to the place Start recorded from the normal one, so both kinds
    // begin at the same spot.
    if (premiumToyTransform) premiumToyTransform->SetPosition(initialToyPosition);
}

void CatRescueHandler::GUI_OpenToyStore() {
    skinHandler->CheckServerTime(); // what its buy buttons may sell
    // Opening the store while it is already open would otherwise leave two routines turning the
    // shines, at double speed.
    StopRoutine(toyShineRoutine);
    SetShown(toyStoreUI, true);
    toyShineRoutine = StartRoutine(RotateToyShineRoutine());
    UpdatePlayerCoins();
    UpdateToyPrices();
}

// During the first-time tutorial every toy is given away: its button says so instead of asking a
// price the player, with no coins yet, could not pay.
void CatRescueHandler::UpdateToyPrices() {
    const bool free = !PlayerPrefsManager::hasPlayerFinishedTutorial();
    const int prices[2] = {UtilsTamvex::TOY_PRICE_NORMAL, UtilsTamvex::TOY_PRICE_PREMIUM};
    // Label i shows the price of toy i. There are two prices, so there may be no more than two
    // labels when prices are shown.
    for (size_t i = 0; i < toyPriceLabels.size(); ++i) {
        if (free)
            toyPriceLabels[i]->SetText(LocalizationManager::Instance
                                           ? LocalizationManager::Instance->getText("RESCUE_TOY_FREE")
                                           : std::string("Missing string: RESCUE_TOY_FREE"));
        else
            toyPriceLabels[i]->SetText("<sprite=15> " + std::to_string(prices[i]));
    }
}

void CatRescueHandler::GUI_CloseToyStore() {
    SetShown(toyStoreUI, false);
    StopRoutine(toyShineRoutine);
}

void CatRescueHandler::GUI_BuyToy(int toyIndex) {
    if (toyIndex != 0 && toyIndex != 1) return;
    const bool tutorial = !PlayerPrefsManager::hasPlayerFinishedTutorial();
    if (!tutorial && !CanWinWithToy(toyIndex)) return;
    // The free toy returns before the price check, so no coins are taken. It also closes the
    // store, which a paid purchase leaves open for the next one.
    if (tutorial) {
        if (SFXHandler::Instance) SFXHandler::Instance->PlayPurchaseSFX();
        PlayerPrefsManager::IncreaseStockForToyType(toyIndex, 1);
        UpdateToyStock();
        GUI_CloseToyStore();
        return;
    }
    const int price = toyIndex == 0 ? UtilsTamvex::TOY_PRICE_NORMAL : UtilsTamvex::TOY_PRICE_PREMIUM;
    if (PlayerPrefsManager::getPlayerCoins() < price) {
        if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_OpenCoinStore();
        return;
    }
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPurchaseSFX();
    std::string label = ToyNameTemplate;
    // ToyNameTemplate must contain the {0} mark: without it find returns npos and replace throws.
    label.replace(label.find("{0}"), 3, ToyTypeName(static_cast<TOY_TYPE>(toyIndex)));
    {
        // The block ends the batch before the labels are refreshed. Payment and toy belong to one
        // write, so a save cannot hold the one without the other.
        PreferenceStore::Batch batch(PlayerPrefsManager::Store());
        PlayerPrefsManager::ReducePlayerCoins(price, label);
        PlayerPrefsManager::IncreaseStockForToyType(toyIndex, 1);
    }
    UpdatePlayerCoins();
    UpdateToyStock();
}

// --- Holding a toy -------------------------------------------------------------------------------

void CatRescueHandler::OnPlayerGrabbedToy() {
    if (m_isRescueComplete) return; // the reward is under way; the toy is on its way out
    m_isToyActive = true;
    SetShown(rescueHint, false);
    leavesParticles->Play();
    bushAnimator->SetBool(bushAnimatorBool, true);
    SetShown(interestBarContainer, true);
    StopRoutine(interestRoutine); // one count per hold, never two
    interestRoutine = StartRoutine(HandleInterestRoutine());
    catEyes->m_isRescueComplete = false;
}

void CatRescueHandler::OnPlayerDroppedToy() {
    m_isToyActive = false;
    // Forgets the last position, so the jump from here to where the next hold begins does not
    // count as travel.
    lastTouchPosition = {0, 0, -1};
    leavesParticles->Stop();
    bushAnimator->SetBool(bushAnimatorBool, false);
    // Interest does not carry over between holds: the bar has to be filled in a single one.
    m_interestProgress = 0;
    StopRoutine(interestRoutine);
}

// The coin store handler writes every coin counter, the toy store's among them.
void CatRescueHandler::UpdatePlayerCoins() {
    coinStoreHandler->UpdatePlayerCoinsLabel();
}

void CatRescueHandler::SetEyesColor(Color c) {
    catEyesRenderer->color = c;
}

Routine CatRescueHandler::HandleInterestRoutine() {
    while (true) {
        if (!m_isToyActive || m_isRescueComplete) {
            bushAnimator->SetBool(bushAnimatorBool, false);
            co_return;
        }
        Engine* engine = Engine::Current();
        // Without a touch nothing is added, but the loop keeps running until the toy is dropped or
        // the rescue is complete.
        if (engine && engine->input().touchCount() > 0) {
            Vector2 screen = engine->input().touches().front().position;
            Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            Vector3 none{0, 0, -1};
            Vector3 d = lastTouchPosition - none;
            // The first touch of a hold only records its position, as the squared distance to the
            // marker is then 0. Later frames add the distance moved divided by 100, so 5 world
            // units of travel add 0.05. Holding the finger still adds nothing.
            if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f)
                m_interestProgress += Vector3::Distance(world, lastTouchPosition) / 100.0f;
            lastTouchPosition = world;
            // One value drives both the eyes and the bar: at half of kFullInterest both stand at
            // 0.5.
            float alpha = std::clamp(m_interestProgress / kFullInterest, 0.0f, 1.0f);
            SetEyesColor({1, 1, 1, alpha});
            interestBarProgress->SetFillAmount(alpha);
            // The exact comparison works because clamp returns its upper bound, 1, as soon as the
            // progress reaches or passes kFullInterest.
            if (alpha == 1.0f) OnRescueCompleted();
        }
        co_await Yielders::EndOfFrame();
    }
}

// --- The reward ----------------------------------------------------------------------------------

void CatRescueHandler::OnRescueCompleted() {
    m_interestProgress = 0;
    // Set before RewardRoutine starts, because that routine clears the flag again when nothing can
    // be won. Set afterwards, it could stay true and block both grabbing and leaving.
    m_isRescueComplete = true;
    bushAnimator->SetBool(bushAnimatorBool, false);
    catEyes->m_isRescueComplete = true;
    if (SFXHandler::Instance) SFXHandler::Instance->GameOverPlay();
    StartRoutine(RewardRoutine());
    if (TutorialHelper::Instance) TutorialHelper::Instance->OnRescueComplete();
}

Routine CatRescueHandler::RewardRoutine() {
    const int toy = static_cast<int>(selectedToy);
    int id = 0;
    // The skin won and the toy used up commit together (or not at all when nothing can be won).
    std::optional<PreferenceStore::Batch> batch(std::in_place, PlayerPrefsManager::Store());
    // In the tutorial no skin is drawn: id stays 0 and that skin is presented, though the toy is
    // still used up below. Otherwise a negative id means that nothing was won.
    if (PlayerPrefsManager::hasPlayerFinishedTutorial())
        id = selectedToy != TOY_TYPE::NORMAL ? skinHandler->UnlockRandomPremiumSkin()
                                             : skinHandler->UnlockRandomSkin();
    if (id < 0) {
        // Nothing of this kind could be won after all (the Christmas window closed while the toy was
        // out): the toy is kept and the garden goes back to waiting.
        batch.reset();
        catEyes->m_isRescueComplete = false;
        SetEyesColor(transparent);
        ReturnElementsToInitialState();
        co_return;
    }
    PlayerPrefsManager::DecreaseStockForToyType(toy, 1);
    // Closes the batch before the first wait; left to the end of the routine, it would stay open
    // across all the frames in between.
    batch.reset();
    UpdateToyStock();
    if (catEyesSprites.size() > 1) catEyesRenderer->sprite = catEyesSprites[1];
    lastRewardSkin = id;
    SpritePtr sprite = skinHandler->GetSkinSprite(id);
    std::string name = CatDataManager::Instance ? CatDataManager::Instance->GetCatName(id) : std::string();
    std::string desc =
        CatDataManager::Instance ? CatDataManager::Instance->GetCatDescription(id) : std::string();
    catRewardSkin->sprite = sprite;
    catRoomSkin->sprite = sprite;
    lbl_catName->SetText(name);
    lbl_catDesc->SetText(desc);
    if (ScreenshotHandler::Instance) ScreenshotHandler::Instance->SetTemplateValues(sprite, name, desc);

    // m_isRescueComplete stays true through this wait, which keeps GUI_BackToRoom from leaving and
    // a new grab from starting another count.
    co_await Yielders::WaitForSeconds(kRewardDelay);
    StopRoutine(shineRoutine);
    shineRoutine = StartRoutine(RotateShineRoutine());
    if (SFXHandler::Instance) SFXHandler::Instance->PlaySkinRewardSfx();
    rewardAnimator->SetBool(rewardAnimatorBool, true);
    // Takes over from m_isRescueComplete, which ReturnElementsToInitialState clears just below.
    // StateName therefore goes on saying Reward, while GUI_BackToRoom is allowed again.
    m_rewardShown = true;
    SetShown(&catRoomSkin->gameObject(), true);
    ReturnElementsToInitialState();
    co_await Yielders::WaitForSeconds(kHeartsDelay);
    heartsParticles->Play();
}

void CatRescueHandler::ReturnElementsToInitialState() {
    m_isRescueComplete = false;
    ResetCatToys();
    SetShown(interestBarContainer, false);
}

void CatRescueHandler::showRewardButtons() {
    // The buttons are activated first, as their growth would not be seen on inactive objects.
    SetRewardButtonsShown(true);
    for (Transform* t : rewardButtons)
        DOScale(*t, 1.0f, kButtonScaleSeconds).SetLink(this);
}

void CatRescueHandler::SetRewardButtonsShown(bool shown) {
    // Shrunk to nothing they would still take taps and key presses: out of the way they are hidden.
    for (Transform* t : rewardButtons)
        t->gameObject().SetActive(shown);
}

void CatRescueHandler::GUI_CloseReward() {
    if (!m_rewardShown) return; // a second tap while the panel closes
    m_rewardShown = false;
    if (!catEyesSprites.empty()) catEyesRenderer->sprite = catEyesSprites[0];
    rewardAnimator->SetBool(rewardAnimatorBool, false);
    StopRoutine(shineRoutine);
    // The tutorial gets this same call twice in a rescue: when the cat is won and again here, when
    // its panel closes.
    if (TutorialHelper::Instance) TutorialHelper::Instance->OnRescueComplete();
    SetEyesColor(transparent);
    for (Transform* t : rewardButtons)
        DOScale(*t, 0.0f, kButtonScaleSeconds).SetLink(this).OnComplete([this] {
            // Reads m_rewardShown when the shrinking ends, not when it starts, so a reward opened
            // in the meantime keeps its buttons active. Each button's tween makes this call for
            // the whole set, and the repeats change nothing.
            SetRewardButtonsShown(m_rewardShown);
        });
    if (InternetChecker::Instance) InternetChecker::Instance->CheckReviewPopup();
}

void CatRescueHandler::GUI_TakeScreenshot() {
    if (ScreenshotHandler::Instance) ScreenshotHandler::Instance->TakeScreenshot();
}

// --- Shines --------------------------------------------------------------------------------------

namespace {
void TurnShine(Transform& t, float degrees, const Quaternion& reset) {
    t.SetLocalRotation(t.localRotation() * Quaternion::EulerZ(degrees));
    // For a turn about z the quaternion's z is the sine of half the angle. Starting from no
    // rotation it is still positive at 350 degrees and negative at 370, so the shine snaps back
    // just after a full turn. The speed must be positive: a negative one would give a negative z
    // on the first step and hold the shine at rest.
    if (t.localRotation().z < 0) t.SetLocalRotation(reset);
}
} // namespace

Routine CatRescueHandler::RotateShineRoutine() {
    // The loop has no end of its own; GUI_CloseReward and GUI_BackToRoom stop it through
    // shineRoutine.
    while (true) {
        TurnShine(*rewardShineTransform, shineRotationSpeed * Time::deltaTime(), defaultShineRotation);
        co_await Yielders::EndOfFrame();
    }
}

Routine CatRescueHandler::RotateToyShineRoutine() {
    while (true) {
        // The toy shines snap back to the rest rotation that Start read from the reward's shine,
        // not to one of their own.
        for (Transform* t : toyShineTransform)
            TurnShine(*t, shineRotationSpeed * Time::deltaTime(), defaultShineRotation);
        co_await Yielders::EndOfFrame();
    }
}

std::string CatRescueHandler::StateName() const {
    // The order of the tests is their priority: a reward hides a held toy, and a held toy hides a
    // placed one. Since m_open changes at the flash's peak, the name is still Closed during the
    // first half of entering.
    if (!m_open) return "Closed";
    if (m_rewardShown || m_isRescueComplete) return "Reward";
    if (m_isToyActive) return "ToyHeld";
    bool placed = toyObject->activeSelf() || toyObjectPremium->activeSelf();
    return placed ? "ToyPlaced" : "Open";
}
