#pragma once
// The shell of the game scene's interface: which heads-up navigation buttons show in the lobby, a
// run, the room and the rescue; the settings, credits, album, furniture catalog, coin store and
// promo-code popups; the sound, language and text-size switches; sharing and the store and social
// links. A singleton of the game scene, published in Instance when created.
//
// Screens built by other areas are reached through the hooks below (each area wires its own when it
// builds its screen); a hook left empty does nothing.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace mew {
class Image;
class InputField;
class CanvasGroup;
class Label;
} // namespace mew

class CreditsHandler;
class NoticeToast;
class LocalizedText;

// The shell's screens, each wired by its builder.
struct GuiSettingsRefs {
    mew::SceneObject* Settings_Popup = nullptr;
    // The settings' card, put away while the promo panel (opened from it) is up: its bottom row
    // would show under the smaller panel as if it were the panel's own.
    mew::SceneObject* settingsCard = nullptr;
    // The sound switch shows sprSounds[State], the language switch sprLanguages[language].
    mew::Image* imgSound = nullptr;
    mew::Image* imgLanguage = nullptr;
    // The text-size switch: its caption shows the current size's name.
    LocalizedText* lbl_textSize = nullptr;
    MEW_REFS("shell::BuildSettings", Settings_Popup, settingsCard, imgSound, imgLanguage, lbl_textSize)
};
struct GuiCreditsRefs {
    mew::SceneObject* creditsContent = nullptr;
    CreditsHandler* creditsHandler = nullptr;
    MEW_REFS("shell::BuildCredits", creditsContent, creditsHandler)
};
// The promo-code popup: the entry page and the rewards page over it.
struct GuiPromoRefs {
    mew::SceneObject* promoCodesUI = nullptr;
    mew::SceneObject* codesContainer = nullptr;
    mew::SceneObject* rewardsContainer = nullptr;
    mew::SceneObject* invalidMessage = nullptr;
    mew::Label* lbl_invalidMessage = nullptr; // the message's text (invalid code, or network error)
    mew::InputField* codeField = nullptr;
    mew::SceneObject* waiter = nullptr;
    mew::CanvasGroup* btn_cancel = nullptr;
    mew::CanvasGroup* btn_redeem = nullptr;
    MEW_REFS("shell::BuildPromoPanel", promoCodesUI, codesContainer, rewardsContainer, invalidMessage,
             lbl_invalidMessage, codeField, waiter, btn_cancel, btn_redeem)
};
struct GuiCoinStoreRefs {
    mew::SceneObject* coinStoreObj = nullptr;
    MEW_REFS("shell::BuildCoinStore", coinStoreObj)
};
// A short message over everything (a link that cannot open here, a share that went to the clipboard).
struct GuiNoticeRefs {
    NoticeToast* notice = nullptr;
    MEW_REFS("shell::BuildNotice", notice)
};

// The other areas' popups and heads-up navigation buttons, each wired by the builder of its screen.
struct GuiAlbumRefs {
    mew::SceneObject* Gallery_Popup = nullptr;
    MEW_REFS("GameSceneAlbum::Build", Gallery_Popup)
};
struct GuiCatalogRefs {
    mew::SceneObject* FurnitureGallery_Popup = nullptr;
    MEW_REFS("GameScene::BuildFurnitureCatalog", FurnitureGallery_Popup)
};
struct GuiLobbyRefs {
    mew::SceneObject* btnToGameplay = nullptr;
    MEW_REFS("GameScene::BuildLobby", btnToGameplay)
};
struct GuiLobbyPropsRefs {
    mew::SceneObject* btnToRoom = nullptr;
    mew::SceneObject* btnStore = nullptr;
    MEW_REFS("GameScene::BuildLobbyProps", btnToRoom, btnStore)
};
struct GuiRoomUiRefs {
    mew::SceneObject* btnToLobby = nullptr;
    MEW_REFS("GameScene::BuildRoomUi", btnToLobby)
};
struct GuiWheelRefs {
    mew::SceneObject* btnDailyWheel = nullptr;
    MEW_REFS("BuildDailyWheel", btnDailyWheel)
};

class GUI_Handler : public mew::Component,
                    public GuiSettingsRefs,
                    public GuiCreditsRefs,
                    public GuiPromoRefs,
                    public GuiCoinStoreRefs,
                    public GuiNoticeRefs,
                    public GuiAlbumRefs,
                    public GuiCatalogRefs,
                    public GuiLobbyRefs,
                    public GuiLobbyPropsRefs,
                    public GuiRoomUiRefs,
                    public GuiWheelRefs {
public:
    static inline GUI_Handler* Instance = nullptr;

    enum class State { ON = 0, OFF = 1 };
    std::vector<mew::SpritePtr> sprSounds;
    std::vector<mew::SpritePtr> sprLanguages;

    // The game has no achievements screen: nothing builds this button, and the calls that hide it
    // pass over it until something does.
    mew::OptionalRef<mew::SceneObject> btnAchievements;

    // Hooks into other screens, named after the calls they stand for.
    std::function<void()> dailyWheel_OnEnteredLobby;
    std::function<void()> roomCatsHandler_OnEnterRoom;
    std::function<void()> cameraPanning_OnEnteredCatGallery, cameraPanning_OnExitedCatGallery;
    std::function<void()> cameraPanning_OnEnteredFurnitureGallery, cameraPanning_OnExitedFurnitureGallery;
    std::function<void()> galleryHandler_RefreshGallery;
    std::function<void()> coinStoreHandler_OnTreatsOrToyStoreOpen, coinStoreHandler_OnCoinStoreClose;
    std::function<void()> coinStoreHandler_OnCoinStoreOpen;
    std::function<void()> furniture_CheckLimitedTimeOffers;
    std::function<void()> tutorial_GoToNextStage;
    std::function<void()> tutorial_OnGalleryClosed;
    // Sends a code to the promo server (starts the request routine); empty until the promo client
    // exists, and then a redeem attempt shows the invalid message.
    std::function<void(const std::string&)> promoCodes_PostCode;

    static constexpr float kLargeTextScale = 1.25f;

    std::string facebookUrl = "https://www.facebook.com/mewstackgame";
    std::string facebookIDUrl = "fb://page/mewstackgame";
    std::string twitterUrl = "https://twitter.com/mewstackgame";
    static constexpr const char* APP_URL = "market://details?id=com.mewstack.game";
    static constexpr const char* FACEBOOK_PACKAGE = "com.facebook.katana";

    void CheckWiring() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GoToLobby();
    void GoToGameplay();
    void GoToRoom();
    void GoToRescue();

    void GUI_OpenSettings();
    void GUI_CloseSettings();
    void GUI_OpenCredits();
    void GUI_CloseCredits();
    void GUI_OpenGallery();
    void GUI_CloseGallery();
    void GUI_OpenFurnitureGallery();
    void GUI_CloseFurnitureGallery();
    // Asked for by the stores when the balance is short of a price. No store sells coins, so the ask
    // does nothing: the shopper stays where they are.
    void GUI_OpenCoinStore() {}
    // The lobby's store button (btnStore): the coin store with the player's coins and, offline, the
    // no-connection notice.
    void GUI_ShowCoinStore();
    void GUI_CloseCoinStore();

    // Flips the stored sound flag and plays or stops the lobby music; effects and the other tracks
    // follow the flag by themselves.
    void GUI_ToggleAudio();
    void GUI_ToggleLanguage();
    // Normal <-> large text, stored and applied to every label at once.
    void GUI_ToggleTextSize();

    void GUI_OpenPromoCodes();
    void GUI_ClosePromoCodes();
    void GUI_TryPromoCode();
    void GUI_ShowInvalidCode();
    void GUI_HideInvalidCode();
    void GUI_OpenPromoCodeRewards();
    void GUI_ClosePromoCodeRewards();
    void GUI_ClearPromoCode();
    // The request failed on the network: back to the entry state with that message.
    void GUI_ShowPromoNetworkError();

    void GUI_OpenLike();
    void GUI_ShareApp();
    void GUI_OpenFacebook();
    void GUI_OpenTwitter();

    bool checkPackageAppIsPresent(const std::string& package) const;

    // The text scale of a stored text size (0 normal, 1 large).
    static float TextScaleFor(int textSize) { return textSize == 1 ? kLargeTextScale : 1.0f; }

private:
    void CloseLobbyPopups();
    void ShowSoundState(State state);
    void ShowLanguage();
    void ShowTextSize();
    void SetPromoButtonsEnabled(bool enabled);
    void ShowInvalidMessage(const char* key);
    void OpenLink(const std::string& url);
    void ShowNotice(const char* key);
};
