/*
 * Turns button taps and scene changes into shown or hidden objects, stored settings and calls to
 * other systems. Widgets are pointers checked for null before use, and other systems are reached
 * through hooks that may be empty, so a partly wired scene still runs. A setting is changed at its
 * source first, and the matching Show method then redraws its widget. A promo code runs in two
 * halves: GUI_TryPromoCode locks the buttons and posts the code, and the methods that show an
 * error or the rewards unlock them again.
 */
#include "game/core/GUI_Handler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/CreditsHandler.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/NoticeToast.h"
#include "game/presentation/SFXHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/os/DeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace {
// Accepts null, so the button lists below can be passed through unchecked.
void Show(mew::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}
// Without a localization manager the player sees a visible placeholder such as "Missing string:
// SHARE_MSG" instead of an empty label.
std::string Text(const char* key) {
    return LocalizationManager::Instance ? LocalizationManager::Instance->getText(key)
                                         : std::string("Missing string: ") + key;
}
std::string UpperAscii(std::string s) {
    // The cast to unsigned char is required: std::toupper is undefined for negative values other
    // than EOF, and a char above 127 can be negative.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void SetGroup(mew::CanvasGroup* g, bool enabled) {
    if (!g) return;
    g->interactable = enabled;
    g->alpha = enabled ? 1.0f : 0.5f;
}
} // namespace

void GUI_Handler::Awake() {
    Instance = this;
}

// If another handler has taken Instance in its own Awake, destroying this one must not clear that
// newer pointer.
void GUI_Handler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Brings the widgets in line with the stored settings; ShowTextSize also applies the stored scale
// to the canvases.
void GUI_Handler::Start() {
    ShowLanguage();
    ShowSoundState(PlayerPrefsManager::getIsAudioEnabled() ? State::ON : State::OFF);
    ShowTextSize();
}

// ---- Scene states ------------------------------------------------------------------------------

void GUI_Handler::GoToLobby() {
    // Before the tutorial is finished these two buttons are left as they are, not hidden, and the
    // daily wheel hook is not called. The changes after this block happen either way.
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        Show(btnToGameplay, true);
        Show(btnToRoom, true);
        if (PlayerPrefsManager::IsFirstTimeShowingDailyWheel()) Call(dailyWheel_OnEnteredLobby);
    }
    Show(btnToLobby, false);
    Show(btnAchievements, false);
    Show(btnDailyWheel, true);
    Show(btnStore, true);
}

// Leaving the lobby closes its popups: a tap on the gear during the lobby cat's punch must not leave
// the settings open over the run.
void GUI_Handler::CloseLobbyPopups() {
    // The activeSelf checks matter because these close methods do more than hide: they also tell
    // the credits, coin store or camera that the popup has gone. Without the checks, those would
    // get an exit with no matching enter. Closing the settings just hides them, so it needs no
    // check.
    if (creditsContent && creditsContent->activeSelf()) GUI_CloseCredits();
    if (promoCodesUI && promoCodesUI->activeSelf()) GUI_ClosePromoCodes();
    if (coinStoreObj && coinStoreObj->activeSelf()) GUI_CloseCoinStore();
    if (Gallery_Popup && Gallery_Popup->activeSelf()) GUI_CloseGallery();
    GUI_CloseSettings();
}

void GUI_Handler::GoToGameplay() {
    CloseLobbyPopups();
    for (mew::SceneObject* o :
         {btnToGameplay, btnToRoom, btnToLobby, btnAchievements, btnDailyWheel, btnStore})
        Show(o, false);
}

void GUI_Handler::GoToRoom() {
    // The daily wheel and store buttons are not touched here, so they keep the state they had
    // before entering the room.
    CloseLobbyPopups();
    Call(roomCatsHandler_OnEnterRoom);
    Show(btnToGameplay, false);
    Show(btnToRoom, false);
    Show(btnToLobby, true);
    Show(btnAchievements, false);
}

void GUI_Handler::GoToRescue() {
    CloseLobbyPopups();
    for (mew::SceneObject* o :
         {btnToGameplay, btnToRoom, btnToLobby, btnAchievements, btnDailyWheel, btnStore})
        Show(o, false);
}

// ---- Popups ------------------------------------------------------------------------------------

void GUI_Handler::GUI_OpenSettings() {
    Show(Settings_Popup, true);
}
void GUI_Handler::GUI_CloseSettings() {
    Show(Settings_Popup, false);
}

void GUI_Handler::GUI_OpenCredits() {
    Show(creditsContent, true);
    if (creditsHandler) creditsHandler->OnEnteredCredits();
}
void GUI_Handler::GUI_CloseCredits() {
    Show(creditsContent, false);
    if (creditsHandler) creditsHandler->OnExitedCredits();
}

void GUI_Handler::GUI_OpenGallery() {
    // The hooks run before the popup is shown, so the gallery is refreshed by the time it appears.
    Call(cameraPanning_OnEnteredCatGallery);
    Call(galleryHandler_RefreshGallery);
    Show(Gallery_Popup, true);
}
void GUI_Handler::GUI_CloseGallery() {
    Call(cameraPanning_OnExitedCatGallery);
    Show(Gallery_Popup, false);
}

void GUI_Handler::GUI_OpenFurnitureGallery() {
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPhoneRingSFX();
    Call(coinStoreHandler_OnTreatsOrToyStoreOpen);
    Call(cameraPanning_OnEnteredFurnitureGallery);
    Call(furniture_CheckLimitedTimeOffers);
    Show(FurnitureGallery_Popup, true);
}
void GUI_Handler::GUI_CloseFurnitureGallery() {
    Call(cameraPanning_OnExitedFurnitureGallery);
    Show(FurnitureGallery_Popup, false);
    // Closing this gallery is what advances the room tutorial, on each close until that tutorial
    // is finished.
    if (!PlayerPrefsManager::HasPlayerFinishedRoomTutorial()) Call(tutorial_GoToNextStage);
}

void GUI_Handler::GUI_ShowCoinStore() {
    if (coinStoreObj && coinStoreObj->activeSelf()) return; // a second tap of a double tap
    Call(coinStoreHandler_OnCoinStoreOpen);
    Show(coinStoreObj, true);
}
void GUI_Handler::GUI_CloseCoinStore() {
    Call(coinStoreHandler_OnCoinStoreClose);
    Show(coinStoreObj, false);
}

// ---- Switches ----------------------------------------------------------------------------------

void GUI_Handler::GUI_ToggleAudio() {
    // The old value is read before the write because it picks the branch below. With no music
    // source the setting is still stored and the picture still changes.
    const bool wasOn = PlayerPrefsManager::getIsAudioEnabled();
    PlayerPrefsManager::setAudioEnabled(!wasOn);
    mew::AudioSource* music = MusicManager::Instance ? MusicManager::Instance->getAudioSource() : nullptr;
    if (wasOn) {
        if (music) music->Stop();
        ShowSoundState(State::OFF);
    } else {
        if (music) music->Play();
        ShowSoundState(State::ON);
    }
}

void GUI_Handler::ShowSoundState(State state) {
    // The state's number is the index into sprSounds, so the sprites must be in the order of the
    // State values. An index past the end leaves the picture unchanged.
    const auto index = static_cast<size_t>(state);
    if (imgSound && index < sprSounds.size()) imgSound->sprite = sprSounds[index];
}

void GUI_Handler::GUI_ToggleLanguage() {
    if (LocalizationManager::Instance) LocalizationManager::Instance->NextLanguage();
    ShowLanguage();
}

void GUI_Handler::ShowLanguage() {
    if (!imgLanguage || !LocalizationManager::Instance) return;
    const auto index = static_cast<size_t>(LocalizationManager::Instance->getLang());
    if (index < sprLanguages.size()) imgLanguage->sprite = sprLanguages[index];
}

void GUI_Handler::GUI_ToggleTextSize() {
    // Any stored value other than 1 switches to 1, and 1 switches to 0.
    PlayerPrefsManager::SetTextSize(PlayerPrefsManager::GetTextSize() == 1 ? 0 : 1);
    ShowTextSize();
}

void GUI_Handler::ShowTextSize() {
    const int size = PlayerPrefsManager::GetTextSize();
    for (mew::Canvas* canvas : mew::Canvas::All())
        canvas->textScale = TextScaleFor(size);
    if (lbl_textSize) lbl_textSize->SetKey(size == 1 ? "SETTINGS_TEXT_LARGE" : "SETTINGS_TEXT_NORMAL");
}

// ---- Promo codes -------------------------------------------------------------------------------

void GUI_Handler::GUI_OpenPromoCodes() {
    Show(codesContainer, true);
    Show(promoCodesUI, true);
}
void GUI_Handler::GUI_ClosePromoCodes() {
    Show(promoCodesUI, false);
    Show(codesContainer, false);
}

void GUI_Handler::GUI_TryPromoCode() {
    // Upper-casing comes first so that the redeemed check and the post use one spelling: "cat5"
    // and "CAT5" both become "CAT5". A missing field counts as empty text.
    const std::string code = UpperAscii(codeField ? codeField->text() : std::string());
    // A code already redeemed gets the same message as an invalid one. A missing post hook also
    // ends here, before the buttons are locked, since no answer could come to unlock them.
    if (PlayerPrefsManager::WasCodeAlreadyRedeemed(code) || !promoCodes_PostCode) {
        GUI_ShowInvalidCode();
        return;
    }
    // Locking and showing the waiter come before the post: if the hook answered before returning,
    // doing them afterwards would undo that answer and leave the buttons locked.
    SetPromoButtonsEnabled(false);
    Show(waiter, true);
    Show(invalidMessage, false);
    promoCodes_PostCode(code);
}

void GUI_Handler::SetPromoButtonsEnabled(bool enabled) {
    SetGroup(btn_cancel, enabled);
    SetGroup(btn_redeem, enabled);
}

void GUI_Handler::GUI_ShowInvalidCode() {
    ShowInvalidMessage("PROMO_INVALID");
}
void GUI_Handler::GUI_ShowPromoNetworkError() {
    ShowInvalidMessage("PROMO_NETWORK_ERROR");
}
// Ends a failed attempt by undoing the lock and the waiter. It also works when neither was set, as
// when GUI_TryPromoCode refuses a code at once.
void GUI_Handler::ShowInvalidMessage(const char* key) {
    Show(waiter, false);
    SetPromoButtonsEnabled(true);
    if (lbl_invalidMessage) {
        // A label with a LocalizedText gets the key, leaving the wording to that component;
        // otherwise the text is looked up once, here.
        if (auto* t = lbl_invalidMessage->gameObject().GetComponent<LocalizedText>())
            t->SetKey(key);
        else
            lbl_invalidMessage->SetText(Text(key));
    }
    Show(invalidMessage, true);
}
void GUI_Handler::GUI_HideInvalidCode() {
    Show(invalidMessage, false);
}

// The successful counterpart of ShowInvalidMessage. The typed code stays in the field until
// GUI_ClearPromoCode.
void GUI_Handler::GUI_OpenPromoCodeRewards() {
    Show(waiter, false);
    SetPromoButtonsEnabled(true);
    Show(rewardsContainer, true);
}
void GUI_Handler::GUI_ClosePromoCodeRewards() {
    Show(rewardsContainer, false);
}
void GUI_Handler::GUI_ClearPromoCode() {
    if (codeField) codeField->SetText("");
}

// ---- Links and sharing -------------------------------------------------------------------------

void GUI_Handler::GUI_OpenLike() {
    OpenLink(APP_URL);
}
void GUI_Handler::GUI_OpenTwitter() {
    OpenLink(twitterUrl);
}
void GUI_Handler::GUI_OpenFacebook() {
    OpenLink(checkPackageAppIsPresent(FACEBOOK_PACKAGE) ? facebookIDUrl : facebookUrl);
}

bool GUI_Handler::checkPackageAppIsPresent(const std::string& package) const {
    return mew::DeviceServices::Current().IsPackageInstalled(package);
}

void GUI_Handler::OpenLink(const std::string& url) {
    // An opened link needs no notice; the other two results would otherwise look like a dead
    // button.
    switch (mew::DeviceServices::Current().OpenLink(url)) {
    case mew::DeviceServices::LinkResult::Opened:
        break;
    case mew::DeviceServices::LinkResult::Unsupported:
        ShowNotice("NOTICE_STORE_UNAVAILABLE");
        break;
    case mew::DeviceServices::LinkResult::Failed:
        ShowNotice("NOTICE_LINK_FAILED");
        break;
    }
}

void GUI_Handler::GUI_ShareApp() {
    using Result = mew::DeviceServices::ShareResult;
    const Result r = mew::DeviceServices::Current().ShareText(Text("SHARE_MSG"), Text("SHARE_VIA"));
    // Copying shows nothing on screen by itself, so the player is told. Results other than these
    // two stay silent.
    if (r == Result::CopiedToClipboard) ShowNotice("NOTICE_SHARE_COPIED");
    if (r == Result::Failed) ShowNotice("NOTICE_LINK_FAILED");
}

void GUI_Handler::ShowNotice(const char* key) {
    if (notice) notice->Show(Text(key));
}
