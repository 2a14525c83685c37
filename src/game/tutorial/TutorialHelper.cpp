#include "game/tutorial/TutorialHelper.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/AspectRatioHelper.h"
#include "game/presentation/LocalizationManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"
#include "platform/sdk/TutorialManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

using namespace mew;

// Which call reveals which of thingsToHide (all hidden while the first-time tutorial runs):
//   0, 1  TM_EnableTreats            2  OnRescueComplete        3, 6  FinishTutorial
//   4, 5  OnFinalTutorialMessage     7  TM_EnableTable (the room's table)
//   8  TM_EnableTelephone            9  TM_EnableLobbyButton
// 7, 8 and 9 are hidden again when the room tutorial begins. FinishTutorial also shows what the lobby's
// stages would have shown (0 to 5), for a player who left the road early.

TutorialHelper::TutorialHelper() {
    const std::pair<const char*, void (TutorialHelper::*)()> hooks[] = {
        {"TM_FunnelStep", &TutorialHelper::TM_FunnelStep},
        {"TM_EnableWindowButton", &TutorialHelper::TM_EnableWindowButton},
        {"TM_DisableWindowButton", &TutorialHelper::TM_DisableWindowButton},
        {"TM_EnableToyInventory", &TutorialHelper::TM_EnableToyInventory},
        {"TM_DisableToyInventory", &TutorialHelper::TM_DisableToyInventory},
        {"TM_EnableRescueBack", &TutorialHelper::TM_EnableRescueBack},
        {"TM_DisableRescueBack", &TutorialHelper::TM_DisableRescueBack},
        {"TM_EnableTreats", &TutorialHelper::TM_EnableTreats},
        {"TM_OnPannedCameraToRoomEdge", &TutorialHelper::TM_OnPannedCameraToRoomEdge},
        {"TM_EnableTelephone", &TutorialHelper::TM_EnableTelephone},
        {"TM_EnableTable", &TutorialHelper::TM_EnableTable},
        {"TM_EnableLobbyButton", &TutorialHelper::TM_EnableLobbyButton},
        {"TM_FinishRoomTutorial", &TutorialHelper::TM_FinishRoomTutorial},
        {"OnFinalTutorialMessage", &TutorialHelper::OnFinalTutorialMessage},
        {"StartGrannyLetter", &TutorialHelper::StartGrannyLetter},
    };
    // The member pointer is copied into the lambda because the hooks array is gone once the
    // constructor returns. StartGrannyLetter is in the list for the delayed Invoke in
    // GUI_OpenLetter.
    for (const auto& [name, method] : hooks)
        RegisterInvokable(name, [this, m = method] { (this->*m)(); });
}

void TutorialHelper::CheckWiring() const {
    mew::CheckRefs(static_cast<const TutorialHelperRefs&>(*this), "TutorialHelper");
    mew::CheckRefs(static_cast<const TutorialRescueRefs&>(*this), "TutorialHelper");
}

void TutorialHelper::Awake() {
    Instance = this;
    // Before any Start of the scene, so the run controller loads the reset unlocks and the skin
    // catalogue builds its sets from them; the in-memory arrays follow the stored defaults at once
    // (the reset alone would leave a previous load's unlocks in memory, to be written back later).
    if (!PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        PlayerPrefsManager::resetToTutorialState();
        PlayerPrefsManager::loadSkinsAndFaces();
    }
}

void TutorialHelper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The stored source is used only while it is still the current Instance; otherwise the pointer
    // may refer to an object that is gone.
    if (m_languageSource && m_languageSource == LocalizationManager::Instance)
        m_languageSource->onLanguageChanged.Remove(m_languageSubscription);
}

void TutorialHelper::Start() {
    if (LocalizationManager::Instance && !m_languageSource) {
        m_languageSource = LocalizationManager::Instance;
        m_languageSubscription = m_languageSource->onLanguageChanged.Add([this] {
            if (tmManager && LocalizationManager::Instance)
                tmManager->SetLanguage(static_cast<int>(LocalizationManager::Instance->currentLang));
        });
    }
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        tutorialContainer->SetActive(false);
        gameObject().SetActive(false);
    } else {
        for (size_t i = 0; i < thingsToHide.size(); ++i)
            Show(i, false);
        grannyLetterContent = LocalizationManager::Instance
                                  ? LocalizationManager::Instance->getText("TUTORIAL_GRANNY_LETTER")
                                  : std::string("Missing string: TUTORIAL_GRANNY_LETTER");
        tutorialContainer->SetActive(true);
        blackBG->SetActive(true);
        closedEnvelope->gameObject().SetActive(true);
        StartRoutine(envelopeRotation, EnvelopeWiggle());
    }
    if (Engine* e = Engine::Current()) {
        Vector2 screen = e->screenSize();
        PlaceOptions(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    }
    loadingGuard->SetActive(false);
}

void TutorialHelper::Show(size_t index, bool visible) {
    if (index < thingsToHide.size()) thingsToHide[index]->SetActive(visible);
}

void TutorialHelper::StartRoutine(RoutineHandle& handle, Routine routine) {
    // A routine still running in the handle wins and the new one is dropped; a handle whose
    // routine has ended is used again.
    if (handle && IsRoutineRunning(handle)) return;
    handle = Component::StartRoutine(std::move(routine));
}

// --- The letter --------------------------------------------------------------------------------

Routine TutorialHelper::EnvelopeWiggle() {
    while (true) {
        DOPunchRotation(*closedEnvelope, ce_punchRotationStrenght, ce_punchRotationDuration,
                        ce_punchRotationVibrato, ce_punchRotationElasticity)
            .SetLink(this);
        co_await Yielders::WaitForSeconds(ce_punchRotationDuration + 2.0f);
    }
}

void TutorialHelper::GUI_OpenLetter() {
    // Only the closed envelope opens the letter; a second tap while it opens does nothing.
    if (!closedEnvelope->gameObject().activeSelf()) return;
    StopRoutine(envelopeRotation);
    closedEnvelope->gameObject().SetActive(false);
    tapIndicator->SetActive(false);
    openEnvelope->SetActive(true);
    letterAnimator->SetTrigger("Open");
    Invoke("StartGrannyLetter", kOpenToTypingDelay);
}

void TutorialHelper::StartGrannyLetter() {
    if (m_typing && IsRoutineRunning(m_typing)) return;
    letterShadow->SetActive(true);
    m_typing = Component::StartRoutine(TypeLetter());
}

Routine TutorialHelper::TypeLetter() {
    // The whole letter is laid out (and shrunk to fit) first and typed into that layout, so a word
    // does not start on one line and jump to the next as it grows.
    lbl_grannyLetter->SetText(grannyLetterContent);
    lbl_grannyLetter->maxVisibleCharacters = 0;
    const int characters = lbl_grannyLetter->Layout().characters;
    const double start = Time::time();
    // One character per 0.02 s of game time. A frame lasts longer than that, so each frame types the
    // characters that are due by now, and the letter takes its length × 0.02 s at any frame rate.
    int typed = 0;
    while (typed < characters) {
        typed =
            std::min(characters,
                     std::max(typed + 1, static_cast<int>((Time::time() - start) / kLetterCharSeconds) + 1));
        lbl_grannyLetter->maxVisibleCharacters = typed;
        co_await Yielders::WaitForSeconds(kLetterCharSeconds);
    }
    lbl_grannyLetter->maxVisibleCharacters = -1;
    co_await Yielders::WaitForSeconds(kTapHintDelay);
    tapIndicator->SetActive(true);
}

void TutorialHelper::ShowWholeLetter() {
    StopRoutine(m_typing);
    lbl_grannyLetter->SetText(grannyLetterContent);
    lbl_grannyLetter->maxVisibleCharacters = -1;
    tapIndicator->SetActive(true);
}

bool TutorialHelper::IsLetterTyped() const {
    return !grannyLetterContent.empty() && lbl_grannyLetter->text() == grannyLetterContent &&
           lbl_grannyLetter->maxVisibleCharacters < 0;
}

const char* TutorialHelper::LetterPhase() const {
    if (!tutorialContainer->activeInHierarchy()) return "closed";
    if (closedEnvelope->gameObject().activeSelf()) return "envelope";
    if (IsLetterTyped()) return "read";
    if (m_typing && IsRoutineRunning(m_typing)) return "typing";
    return "opening";
}

void TutorialHelper::GUI_CloseGrannyLetter() {
    if (!IsLetterTyped()) {
        // A tap while it types shows the whole letter at once; the next tap goes on. While it still
        // opens there is nothing to read yet, and the tap is ignored.
        if (m_typing && IsRoutineRunning(m_typing)) ShowWholeLetter();
        return;
    }
    if (!tutorialContainer->activeSelf()) return;
    tapIndicator->SetActive(false);
    tutorialContainer->SetActive(false);
    StartTutorial();
}

void TutorialHelper::StartTutorial() {
    if (!tmManager) return;
    // Handed over before the start, because the subscription made in Start reports only later
    // changes.
    if (LocalizationManager::Instance)
        tmManager->SetLanguage(static_cast<int>(LocalizationManager::Instance->currentLang));
    tmManager->StartTutorial(kFirstTimeTutorial);
}

// --- Points of play ------------------------------------------------------------------------------

void TutorialHelper::GoToNextStage() {
    if (tmManager) tmManager->NextStage();
}

void TutorialHelper::OnRescueComplete() {
    GoToNextStage();
    Show(2, true);
}

void TutorialHelper::OnFinalTutorialMessage() {
    Show(4, true);
    Show(5, true);
}

void TutorialHelper::FinishTutorial() {
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) return;
    if (tmManager) tmManager->StopTutorial();
    PlayerPrefsManager::SetPlayerFinishedTutorial();
    TM_EnableWindowButton();
    TM_EnableToyInventory();
    Show(3, true);
    Show(6, true);
    // A player who leaves the guided road early (the lobby cat tapped while a stage waits) keeps the
    // lobby the stages would have revealed: the jar, the coin pill, the album and the lobby's buttons.
    for (size_t i : {0, 1, 2, 4, 5})
        Show(i, true);
}

void TutorialHelper::GUI_FirstRoomVisit() {
    // Until TM_FinishRoomTutorial stores this flag, another call hides the pieces again and starts
    // the tutorial anew.
    if (PlayerPrefsManager::HasPlayerFinishedRoomTutorial()) return;
    Show(7, false);
    Show(8, false);
    Show(9, false);
    if (!tmManager) return;
    if (LocalizationManager::Instance)
        tmManager->SetLanguage(static_cast<int>(LocalizationManager::Instance->currentLang));
    tmManager->StartTutorial(kRoomTutorial);
}

bool TutorialHelper::RoomTutorialAllowsTap(const SceneObject* tapped) const {
    if (!tmManager || tmManager->runningTutorial() != kRoomTutorial) return true;
    return tapped && tmManager->highlighted() == tapped;
}

void TutorialHelper::OnRoomTutorialTap(const SceneObject* tapped) {
    if (tmManager && tmManager->runningTutorial() == kRoomTutorial && tapped &&
        tmManager->highlighted() == tapped)
        GoToNextStage();
}

void TutorialHelper::OnRoomAlbumClosed() {
    // Only the room tour: the lobby's album may be looked at during the first-time road too.
    if (tmManager && tmManager->runningTutorial() == kRoomTutorial &&
        !PlayerPrefsManager::HasPlayerFinishedRoomTutorial())
        GoToNextStage();
}

// --- Stage hooks ---------------------------------------------------------------------------------

void TutorialHelper::TM_FunnelStep() {
    ++FunnelStep;
}
void TutorialHelper::TM_EnableWindowButton() {
    windowButton->SetEnabled(true);
}
void TutorialHelper::TM_DisableWindowButton() {
    windowButton->SetEnabled(false);
}
void TutorialHelper::TM_EnableToyInventory() {
    toyInventoryButton->SetEnabled(true);
}
void TutorialHelper::TM_DisableToyInventory() {
    toyInventoryButton->SetEnabled(false);
}
void TutorialHelper::TM_EnableRescueBack() {
    for (Button* b : rescueNotTutorialButtons)
        b->interactable = true;
}
void TutorialHelper::TM_DisableRescueBack() {
    for (Button* b : rescueNotTutorialButtons)
        b->interactable = false;
}
void TutorialHelper::TM_EnableTreats() {
    TM_DisableWindowButton();
    PlayerPrefsManager::setPlayerCoins(100); // exactly one treat's price
    Show(0, true);
    Show(1, true);
}
void TutorialHelper::TM_OnPannedCameraToRoomEdge() {
    GoToNextStage();
}
void TutorialHelper::TM_EnableTelephone() {
    Show(8, true);
}
void TutorialHelper::TM_EnableTable() {
    Show(7, true);
}
void TutorialHelper::TM_EnableLobbyButton() {
    Show(9, true);
}
void TutorialHelper::TM_FinishRoomTutorial() {
    PlayerPrefsManager::SetPlayerFinishedRoomTutorial();
}

// --- Narrow screens ------------------------------------------------------------------------------

void TutorialHelper::PlaceOptions(int screenWidth, int screenHeight) {
    const std::string ratio = AspectRatio::GetAspectRatioString(screenWidth, screenHeight, true);
    if (std::find(NarrowRatios.begin(), NarrowRatios.end(), ratio) == NarrowRatios.end()) return;
    const Vector3 places[4] = {narrowPlacement.TreatsPosition, narrowPlacement.WindowPosition,
                               narrowPlacement.PhonePosition, narrowPlacement.AlbumPosition};
    for (size_t i = 0; i < optionTransforms.size(); ++i)
        optionTransforms[i]->SetPosition(places[i]);
}
