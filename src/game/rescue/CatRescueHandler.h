#pragma once
// The rescue: a stray hides in a bush in the garden behind the lobby's window. The player takes a
// toy from the inventory (or buys one in the toy store) and waves it about; finger travel while the
// toy is held fills the cat's interest, and at full interest one toy is used up, a random locked skin
// of the toy's kind is unlocked and the reward panel shows the cat with its name and description.
//
// States: closed → open (no toy) → toy placed → toy held → reward → open again; the way back closes
// it from any of them. The scene's objects and UI exist with the game scene and are shown only while
// the rescue is open. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace mew {
class Animator;
class Camera;
class Image;
class Label;
class ParticleSystem;
class SpriteRenderer;
} // namespace mew
class CatEyes;
class CatToy;
class CoinStoreHandler;
class GameHandler;
class SkinHandler;

// The scene objects the rescue's builder wires (the flash too, built last over every panel).
struct CatRescueHandlerRefs {
    mew::Camera* camera = nullptr;
    GameHandler* gameHandler = nullptr;
    SkinHandler* skinHandler = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    // The garden: its root, the bush, the stray's eyes, the rescued cat, the toys and the particles.
    mew::SceneObject* scene = nullptr;
    mew::Animator* bushAnimator = nullptr;
    CatEyes* catEyes = nullptr;
    mew::SpriteRenderer* catEyesRenderer = nullptr;
    mew::SpriteRenderer* catRoomSkin = nullptr;
    CatToy* catToy = nullptr;
    CatToy* catToyPremium = nullptr;
    mew::SceneObject* toyObject = nullptr;
    mew::SceneObject* toyObjectPremium = nullptr;
    mew::ParticleSystem* leavesParticles = nullptr;
    mew::ParticleSystem* heartsParticles = nullptr;
    // The UI: the heads-up display, the inventory, the toy store and the reward.
    mew::SceneObject* rescueUI = nullptr;
    // The lobby's title panel, put away while the garden shows.
    mew::SceneObject* lobbyTitle = nullptr;
    // The hint of how to lure the cat: shown on each entry, put away at the first grab.
    mew::SceneObject* rescueHint = nullptr;
    mew::SceneObject* interestBarContainer = nullptr;
    mew::Image* interestBarProgress = nullptr;
    mew::Animator* inventoryAnimator = nullptr;
    mew::Label* lblToyStockNormal = nullptr;
    mew::Label* lblToyStockPremium = nullptr;
    mew::SceneObject* toyStoreUI = nullptr;
    std::vector<mew::Transform*> toyShineTransform;
    // The price on each buy button (normal, premium), written when the store opens.
    std::array<mew::Label*, 2> toyPriceLabels{};
    // The toy store's coin counter, kept by the coin store handler.
    mew::Label* lbl_playerCoinsRescue = nullptr;
    mew::Animator* rewardAnimator = nullptr;
    mew::Transform* rewardShineTransform = nullptr;
    mew::Image* catRewardSkin = nullptr;
    mew::Label* lbl_catName = nullptr;
    mew::Label* lbl_catDesc = nullptr;
    std::vector<mew::Transform*> rewardButtons;
    // The reward panel's row of buttons, hidden while a photo is taken.
    mew::SceneObject* rewardButtonsRow = nullptr;
    mew::Image* flashTransitionImage = nullptr;
    MEW_REFS("GameSceneRescue::Build (the flash: GameSceneRescue::BuildFlash)", camera, gameHandler,
             skinHandler, coinStoreHandler, scene, bushAnimator, catEyes, catEyesRenderer, catRoomSkin,
             catToy, catToyPremium, toyObject, toyObjectPremium, leavesParticles, heartsParticles, rescueUI,
             lobbyTitle, rescueHint, interestBarContainer, interestBarProgress, inventoryAnimator,
             lblToyStockNormal, lblToyStockPremium, toyStoreUI, toyShineTransform, toyPriceLabels,
             lbl_playerCoinsRescue, rewardAnimator, rewardShineTransform, catRewardSkin, lbl_catName,
             lbl_catDesc, rewardButtons, rewardButtonsRow, flashTransitionImage)
};

class CatRescueHandler : public mew::Component, public CatRescueHandlerRefs {
public:
    enum class TOY_TYPE : int { NORMAL = 0, PREMIUM = 1 };

    static constexpr const char* animatorStatusBool = "OpenInventory";
    static constexpr const char* rewardAnimatorBool = "Open";
    static constexpr const char* bushAnimatorBool = "RescueInProgress";
    static constexpr const char* ToyNameTemplate = "Toy_{0}";
    // The reward's timing: the cat shows after a beat, the hearts just after the panel opens.
    static constexpr float kRewardDelay = 1.0f;
    static constexpr float kHeartsDelay = 0.25f;
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr float kButtonScaleSeconds = 0.25f;
    // Interest is kept in hundreds of world units; at this much the cat comes out (90 units).
    static constexpr float kFullInterest = 0.9f;

    float shineRotationSpeed = 40.0f;
    std::vector<mew::SpritePtr> catEyesSprites; // 0: waiting, 1: rescued
    // The garden's own captions (label, text key), written in the current language on each entry.
    std::vector<std::pair<mew::Label*, std::string>> captions;

    // Run-time state.
    bool m_isToyActive = false;
    bool m_isRescueComplete = false;
    float m_interestProgress = 0;
    float m_maxInterest = 100;
    mew::Color transparent{1, 1, 1, 0};
    mew::Vector3 initialToyPosition{};
    mew::Vector3 lastTouchPosition{0, 0, -1};
    mew::Transform* toyTransform = nullptr;
    mew::Transform* premiumToyTransform = nullptr;
    mew::Quaternion defaultShineRotation{};
    mew::RoutineHandle interestRoutine, shineRoutine, toyShineRoutine, cooldownRoutine;
    TOY_TYPE selectedToy = TOY_TYPE::NORMAL;
    // The skin the last reward showed (-1 before the first).
    int lastRewardSkin = -1;

    CatRescueHandler();
    void CheckWiring() const override { mew::CheckRefs(*this, "CatRescueHandler"); }
    void Start() override;

    void OnEnterRescue();
    void GUI_BackToRoom();
    void GUI_ToggleInventory();
    void GUI_SelectToy(int toyIndex);
    void GUI_OpenToyStore();
    void GUI_CloseToyStore();
    void GUI_BuyToy(int toyIndex);
    void GUI_CloseReward();
    void GUI_ShowRewardedAd() {}
    void GUI_TakeScreenshot();
    void UpdateToyStock();
    void showRewardButtons();

    // Whether a rescue with this toy could award a skin now: some skin of its kind is locked, and for
    // the premium toy one that may be won today (the Christmas skins only inside their window).
    bool CanWinWithToy(int toyIndex) const;
    // The rescue's state by name, for scripts: "Closed", "Open", "ToyPlaced", "ToyHeld", "Reward".
    std::string StateName() const;
    bool isOpen() const { return m_open; }
    bool isFlashing() const { return m_flashing; }

private:
    void OnPlayerGrabbedToy();
    void OnPlayerDroppedToy();
    void ReturnElementsToInitialState();
    void ResetCatToys();
    void OnRescueCompleted();
    mew::Routine HandleInterestRoutine();
    mew::Routine RewardRoutine();
    mew::Routine RotateShineRoutine();
    mew::Routine RotateToyShineRoutine();
    void Flash(const std::function<void()>& atPeak, const std::function<void()>& atEnd);
    void SetEyesColor(mew::Color c);
    void UpdatePlayerCoins();
    void UpdateToyPrices();
    void SetRewardButtonsShown(bool shown);
    bool m_open = false;
    bool m_flashing = false;
    bool m_rewardShown = false;
    // The toys outlive this handler when the scene is torn down and report their release as they are
    // hidden; their listeners check this token so they never reach a destroyed handler.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
