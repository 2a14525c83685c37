/*
 * Moves the interface between lobby, run, room and rescue, and opens and closes the popups, mainly
 * by switching scene objects on and off. Leaving the lobby goes through CloseLobbyPopups first,
 * which reuses the popups' own close methods so that their hooks still run. The sound, language
 * and text-size switches change the value first and then redraw through the same Show methods that
 * Start uses. A promo attempt locks its buttons and hands the code to a hook; ShowInvalidMessage
 * or GUI_OpenPromoCodeRewards unlocks them again.
 */
#include "game/shell/GUI_Handler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/NoticeToast.h"
#include "game/presentation/SFXHandler.h"
#include "game/shell/CreditsHandler.h"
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
// Calling an empty std::function throws, so this test is what makes a hook optional.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}
// A disabled group is dimmed to half opacity as well as made unresponsive, so the player sees that
// it is locked.
void SetGroup(mew::CanvasGroup* g, bool enabled) {
    g->interactable = enabled;
    g->alpha = enabled ? 1.0f : 0.5f;
}
} // namespace

void GUI_Handler::CheckWiring() const {
    // Each base brings its own list of references, and the cast selects which one is checked. A
    // new Refs base needs its own line here, or its pointers go unchecked.
    mew::CheckRefs(static_cast<const GuiSettingsRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiCreditsRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiPromoRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiCoinStoreRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiNoticeRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiAlbumRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiCatalogRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiLobbyRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiLobbyPropsRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiRoomUiRefs&>(*this), "GUI_Handler");
    mew::CheckRefs(static_cast<const GuiWheelRefs&>(*this), "GUI_Handler");
}

void GUI_Handler::Awake() {
    Instance = this;
}

void GUI_Handler::OnDestroy() {
    // Awake overwrites Instance without a test, so a newer handler may already be published; only
    // the current one clears the pointer.
    if (Instance == this) Instance = nullptr;
}

void GUI_Handler::Start() {
    // Brings the three switches, and the text scale of the canvases, in line with the current
    // settings before the player touches them.
    ShowLanguage();
    ShowSoundState(PlayerPrefsManager::getIsAudioEnabled() ? State::ON : State::OFF);
    ShowTextSize();
}

// ---- Scene states ------------------------------------------------------------------------------

void GUI_Handler::GoToLobby() {
    // Until the tutorial is finished, the ways to a run and to the room are left as they were and
    // the wheel's lobby hook is not called. The wheel and store buttons below appear either way.
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        btnToGameplay->SetActive(true);
        btnToRoom->SetActive(true);
        if (PlayerPrefsManager::IsFirstTimeShowingDailyWheel()) Call(dailyWheel_OnEnteredLobby);
    }
    btnToLobby->SetActive(false);
    mew::SetShown(btnAchievements.get(), false);
    btnDailyWheel->SetActive(true);
    btnStore->SetActive(true);
}

// Leaving the lobby closes its popups: a tap on the gear during the lobby cat's punch must not leave
// the settings open over the run.
void GUI_Handler::CloseLobbyPopups() {
    // Closing has side effects, such as the album's tutorial hook, so these popups are closed only
    // when open. Settings is merely hidden and needs no test. Closing the promo panel also puts
    // the settings card back, so the settings are whole when next opened.
    if (creditsContent->activeSelf()) GUI_CloseCredits();
    if (promoCodesUI->activeSelf()) GUI_ClosePromoCodes();
    if (coinStoreObj->activeSelf()) GUI_CloseCoinStore();
    if (Gallery_Popup->activeSelf()) GUI_CloseGallery();
    GUI_CloseSettings();
}

void GUI_Handler::GoToGameplay() {
    CloseLobbyPopups();
    // No navigation is offered during a run; GoToLobby shows the wheel and store buttons again,
    // and the other two once the tutorial is finished.
    for (mew::SceneObject* o : {btnToGameplay, btnToRoom, btnToLobby, btnDailyWheel, btnStore})
        o->SetActive(false);
    mew::SetShown(btnAchievements.get(), false);
}

void GUI_Handler::GoToRoom() {
    CloseLobbyPopups();
    // Runs after the popups have closed, so the album's exit hooks come before the room's entry
    // hook.
    Call(roomCatsHandler_OnEnterRoom);
    btnToGameplay->SetActive(false);
    btnToRoom->SetActive(false);
    btnToLobby->SetActive(true);
    mew::SetShown(btnAchievements.get(), false);
}

void GUI_Handler::GoToRescue() {
    CloseLobbyPopups();
    for (mew::SceneObject* o : {btnToGameplay, btnToRoom, btnToLobby, btnDailyWheel, btnStore})
        o->SetActive(false);
    mew::SetShown(btnAchievements.get(), false);
}

// ---- Popups ------------------------------------------------------------------------------------

void GUI_Handler::GUI_OpenSettings() {
    Settings_Popup->SetActive(true);
}
void GUI_Handler::GUI_CloseSettings() {
    Settings_Popup->SetActive(false);
}

void GUI_Handler::GUI_OpenCredits() {
    creditsContent->SetActive(true);
    creditsHandler->OnEnteredCredits();
}
void GUI_Handler::GUI_CloseCredits() {
    creditsContent->SetActive(false);
    // Hiding the content does not end the roll and the drift, which run on the handler's own
    // object, so they are stopped explicitly.
    creditsHandler->OnExitedCredits();
}

void GUI_Handler::GUI_OpenGallery() {
    Call(cameraPanning_OnEnteredCatGallery);
    // The refresh is asked for before the popup becomes active, so the album does not open on its
    // old content.
    Call(galleryHandler_RefreshGallery);
    Gallery_Popup->SetActive(true);
}
void GUI_Handler::GUI_CloseGallery() {
    Call(cameraPanning_OnExitedCatGallery);
    Gallery_Popup->SetActive(false);
    // Comes last, so the tutorial is told once the album is already hidden.
    Call(tutorial_OnGalleryClosed);
}

void GUI_Handler::GUI_OpenFurnitureGallery() {
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPhoneRingSFX();
    Call(coinStoreHandler_OnTreatsOrToyStoreOpen);
    Call(cameraPanning_OnEnteredFurnitureGallery);
    Call(furniture_CheckLimitedTimeOffers);
    FurnitureGallery_Popup->SetActive(true);
}
void GUI_Handler::GUI_CloseFurnitureGallery() {
    Call(cameraPanning_OnExitedFurnitureGallery);
    FurnitureGallery_Popup->SetActive(false);
    // Closing the catalog counts as a step of the room tutorial, and each close moves it on until
    // that tutorial is finished.
    if (!PlayerPrefsManager::HasPlayerFinishedRoomTutorial()) Call(tutorial_GoToNextStage);
}

void GUI_Handler::GUI_ShowCoinStore() {
    if (coinStoreObj->activeSelf()) return; // a second tap of a double tap
    Call(coinStoreHandler_OnCoinStoreOpen);
    coinStoreObj->SetActive(true);
}
void GUI_Handler::GUI_CloseCoinStore() {
    Call(coinStoreHandler_OnCoinStoreClose);
    coinStoreObj->SetActive(false);
}

// ---- Switches ----------------------------------------------------------------------------------

void GUI_Handler::GUI_ToggleAudio() {
    // Read before the flag is flipped: the branches below use the old value, so wasOn means the
    // music now stops.
    const bool wasOn = PlayerPrefsManager::getIsAudioEnabled();
    PlayerPrefsManager::setAudioEnabled(!wasOn);
    // The lobby music is made with the game scene's sounds, which a screen's test may leave out.
    if (MusicManager* music = MusicManager::Instance) {
        if (wasOn)
            music->DeactivateMusic();
        else
            music->ActivateMusic();
    }
    ShowSoundState(wasOn ? State::OFF : State::ON);
}

void GUI_Handler::ShowSoundState(State state) {
    const auto index = static_cast<size_t>(state);
    // State doubles as the index, ON 0 and OFF 1. If the list is too short, the current picture
    // stays.
    if (index < sprSounds.size()) imgSound->sprite = sprSounds[index];
}

void GUI_Handler::GUI_ToggleLanguage() {
    if (LocalizationManager::Instance) LocalizationManager::Instance->NextLanguage();
    ShowLanguage();
}

void GUI_Handler::ShowLanguage() {
    if (!LocalizationManager::Instance) return;
    const auto index = static_cast<size_t>(LocalizationManager::Instance->getLang());
    // An index past the end of the sprite list leaves the flag image unchanged.
    if (index < sprLanguages.size()) imgLanguage->sprite = sprLanguages[index];
}

void GUI_Handler::GUI_ToggleTextSize() {
    // Only a stored 1 turns into 0; every other value turns into 1, the large size.
    PlayerPrefsManager::SetTextSize(PlayerPrefsManager::GetTextSize() == 1 ? 0 : 1);
    ShowTextSize();
}

void GUI_Handler::ShowTextSize() {
    const int size = PlayerPrefsManager::GetTextSize();
    // Scales every canvas returned by All(), by 1.25 for size 1 and by 1 otherwise, not just the
    // one that holds the settings.
    for (mew::Canvas* canvas : mew::Canvas::All())
        canvas->textScale = TextScaleFor(size);
    lbl_textSize->SetKey(size == 1 ? "SETTINGS_TEXT_LARGE" : "SETTINGS_TEXT_NORMAL");
}

// ---- Promo codes -------------------------------------------------------------------------------

void GUI_Handler::GUI_OpenPromoCodes() {
    codesContainer->SetActive(true);
    promoCodesUI->SetActive(true);
    settingsCard->SetActive(false);
}
void GUI_Handler::GUI_ClosePromoCodes() {
    promoCodesUI->SetActive(false);
    codesContainer->SetActive(false);
    settingsCard->SetActive(true);
}

void GUI_Handler::GUI_TryPromoCode() {
    // Spaces and line ends around a pasted code are not part of it; a blank field sends nothing.
    std::string typed = codeField->text();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // The end is trimmed first, then the start is skipped: " ab12 " becomes " ab12", first stops
    // at 1 and the code is "AB12". A field of blanks is emptied by this loop, so first stays 0 and
    // substr returns an empty string.
    while (!typed.empty() && blank(typed.back()))
        typed.pop_back();
    size_t first = 0;
    while (first < typed.size() && blank(typed[first]))
        ++first;
    const std::string code = UtilsTamvex::UpperAscii(typed.substr(first));
    // A blank field, a code already redeemed and an empty hook all end in the same message, before
    // anything is locked. The upper-case form is both looked up and sent, so the case typed makes
    // no difference.
    if (code.empty() || PlayerPrefsManager::WasCodeAlreadyRedeemed(code) || !promoCodes_PostCode) {
        GUI_ShowInvalidCode();
        return;
    }
    // Locked before the hook is called, so a second tap cannot send the code again and an answer
    // given during the call still finds the lock to undo.
    SetPromoButtonsEnabled(false);
    waiter->SetActive(true);
    invalidMessage->SetActive(false);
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
void GUI_Handler::ShowInvalidMessage(const char* key) {
    // Common end of the refused and failed attempts: it hides the waiter and unlocks the buttons
    // so the player can try again. After a refusal that never locked them, these two calls change
    // nothing.
    waiter->SetActive(false);
    SetPromoButtonsEnabled(true);
    // With a LocalizedText on the label, the key is set there so that the component keeps control
    // of the text; a plain label gets the text looked up now.
    if (auto* t = lbl_invalidMessage->gameObject().GetComponent<LocalizedText>())
        t->SetKey(key);
    else
        lbl_invalidMessage->SetText(LocalizationManager::Text(key));
    invalidMessage->SetActive(true);
}
void GUI_Handler::GUI_HideInvalidCode() {
    invalidMessage->SetActive(false);
}

void GUI_Handler::GUI_OpenPromoCodeRewards() {
    // The answer to an accepted code ends the wait as an error does, but the rewards page opens
    // over the entry page, which stays active beneath it.
    waiter->SetActive(false);
    SetPromoButtonsEnabled(true);
    rewardsContainer->SetActive(true);
}
void GUI_Handler::GUI_ClosePromoCodeRewards() {
    rewardsContainer->SetActive(false);
}
void GUI_Handler::GUI_ClearPromoCode() {
    codeField->SetText("");
}

// ---- Links and sharing -------------------------------------------------------------------------

void GUI_Handler::GUI_OpenLike() {
    OpenLink(APP_URL);
}
void GUI_Handler::GUI_OpenTwitter() {
    OpenLink(twitterUrl);
}
void GUI_Handler::GUI_OpenFacebook() {
    // The fb: address needs the Facebook app to handle it, so without the package the web page is
    // used.
    OpenLink(checkPackageAppIsPresent(FACEBOOK_PACKAGE) ? facebookIDUrl : facebookUrl);
}

bool GUI_Handler::checkPackageAppIsPresent(const std::string& package) const {
    return mew::DeviceServices::Current().IsPackageInstalled(package);
}

void GUI_Handler::OpenLink(const std::string& url) {
    // An opened link needs no message; the two failures show different notices, so a device that
    // cannot handle the link is told apart from an attempt that failed.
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
    const Result r = mew::DeviceServices::Current().ShareText(LocalizationManager::Text("SHARE_MSG"),
                                                              LocalizationManager::Text("SHARE_VIA"));
    // Only a copy to the clipboard or a failure is announced; with any other result nothing more
    // is shown.
    if (r == Result::CopiedToClipboard) ShowNotice("NOTICE_SHARE_COPIED");
    if (r == Result::Failed) ShowNotice("NOTICE_LINK_FAILED");
}

void GUI_Handler::ShowNotice(const char* key) {
    // The text is looked up at the moment of showing, so callers pass a key and not a finished
    // sentence.
    notice->Show(LocalizationManager::Text(key));
}
