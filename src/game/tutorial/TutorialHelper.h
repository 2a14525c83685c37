#pragma once
// The two guided tours. The first-time tutorial opens with granny's letter (an envelope wiggling on a
// dark screen; a tap opens it and the text types itself out), then runs tutorial 0 of the stage
// framework through a first rescue and a first treat until the player's first run. The room tutorial
// (tutorial 1) runs on the first visit to the room.
//
// Other components call in at fixed points of play (GoToNextStage, OnRescueComplete, FinishTutorial,
// GUI_FirstRoomVisit); the stages call the TM_ hooks by name. Every call is safe at any time: with no
// tutorial running, or once a tutorial is done, it returns quietly. Instance stays valid for the
// whole scene even when the component's own object is hidden for a finished player.
#include "game/tutorial/OptionPlacement.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mew {
class Animator;
class Button;
class Label;
class TutorialManager;
} // namespace mew

class LocalizationManager;

// The scene objects GameScene::BuildTutorial wires: the letter's pieces, the stage framework, and what
// the tutorial reveals and moves, found by name once every screen is built.
struct TutorialHelperRefs {
    // Empty when the stage data is missing or broken: then no tutorial runs (the letter still shows),
    // and every caller carries on without one.
    mew::OptionalRef<mew::TutorialManager> tmManager; // tutorial 0 first-time, tutorial 1 room
    mew::SceneObject* tutorialContainer = nullptr;
    mew::SceneObject* tapIndicator = nullptr;
    mew::Animator* letterAnimator = nullptr; // trigger "Open"
    mew::SceneObject* blackBG = nullptr;
    mew::Transform* closedEnvelope = nullptr;
    mew::SceneObject* openEnvelope = nullptr;
    mew::SceneObject* letterShadow = nullptr;
    mew::Label* lbl_grannyLetter = nullptr;
    mew::SceneObject* loadingGuard = nullptr;
    // The lobby and room pieces revealed step by step (see the .cpp for which call shows which).
    std::array<mew::SceneObject*, 10> thingsToHide{};
    mew::Component* windowButton = nullptr;            // the lobby window's tap (it leads to the rescue)
    std::array<mew::Transform*, 4> optionTransforms{}; // treats, window, phone, album
    MEW_REFS("GameScene::BuildTutorial", tmManager, tutorialContainer, tapIndicator, letterAnimator, blackBG,
             closedEnvelope, openEnvelope, letterShadow, lbl_grannyLetter, loadingGuard, thingsToHide,
             windowButton, optionTransforms)
};

// The rescue's buttons the hooks switch off and on, wired by the rescue's builder next to them (a
// disabled component ignores taps).
struct TutorialRescueRefs {
    mew::Component* toyInventoryButton = nullptr;
    std::vector<mew::Button*> rescueNotTutorialButtons;
    MEW_REFS("GameSceneRescue::Build", toyInventoryButton, rescueNotTutorialButtons)
};

class TutorialHelper : public mew::Component, public TutorialHelperRefs, public TutorialRescueRefs {
public:
    static inline TutorialHelper* Instance = nullptr;

    // Where optionTransforms stand, set by the scene.
    OptionPlacement defaultPlacement;
    OptionPlacement narrowPlacement;

    mew::Vector3 ce_punchRotationStrenght{0, 0, 12};
    float ce_punchRotationDuration = 1.0f;
    int ce_punchRotationVibrato = 1;
    float ce_punchRotationElasticity = 1.0f;
    int FunnelStep = -1;
    std::string grannyLetterContent;
    std::vector<std::string> NarrowRatios{"6:13", "9:19", "9:19.5", "9:20"};
    mew::RoutineHandle envelopeRotation;

    static constexpr float kLetterCharSeconds = 0.02f;
    static constexpr float kTapHintDelay = 1.0f;
    static constexpr float kOpenToTypingDelay = 2.0f;
    static constexpr int kFirstTimeTutorial = 0;
    static constexpr int kRoomTutorial = 1;

    TutorialHelper();
    void CheckWiring() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Stage hooks (called by name from the stage data).
    void TM_FunnelStep();
    void TM_EnableWindowButton();
    void TM_DisableWindowButton();
    void TM_EnableToyInventory();
    void TM_DisableToyInventory();
    void TM_EnableRescueBack();
    void TM_DisableRescueBack();
    void TM_EnableTreats();
    void TM_OnPannedCameraToRoomEdge();
    void TM_EnableTelephone();
    void TM_EnableTable();
    void TM_EnableLobbyButton();
    void TM_FinishRoomTutorial();

    // Points of play.
    void GoToNextStage();
    void OnRescueComplete();
    void OnFinalTutorialMessage();
    void FinishTutorial();
    void GUI_FirstRoomVisit();
    // The room's album and telephone and the heads-up display's store and wheel buttons: while the room
    // tutorial runs, a tap acts only on the object its stage points at (and the album and telephone
    // move the tour on); other taps wait (true: the tap may act).
    bool RoomTutorialAllowsTap(const mew::SceneObject* tapped) const;
    void OnRoomTutorialTap(const mew::SceneObject* tapped);
    // The album the room tour's album stage opened is closed: the tour's last card, about the house
    // button the album covered, shows only now.
    void OnRoomAlbumClosed();
    void GUI_OpenLetter();
    void GUI_CloseGrannyLetter();
    void StartGrannyLetter();

    // Routine bookkeeping: starts only into an empty handle (Component::StopRoutine empties it).
    using mew::Component::StartRoutine;
    void StartRoutine(mew::RoutineHandle& handle, mew::Routine routine);

    // Moves the room's option buttons for narrow screens; the size is the screen's in pixels.
    void PlaceOptions(int screenWidth, int screenHeight);

    // The letter has typed itself out completely (a tap then closes it).
    bool IsLetterTyped() const;
    // Where the letter is: "envelope", "opening", "typing", "read" or "closed" (also for a finished
    // player, who never sees it).
    const char* LetterPhase() const;

private:
    void StartTutorial();
    void ShowWholeLetter();
    void Show(size_t index, bool visible);
    mew::Routine EnvelopeWiggle();
    mew::Routine TypeLetter();

    mew::RoutineHandle m_typing;
    // The stage popups follow the language button while a tutorial runs.
    LocalizationManager* m_languageSource = nullptr;
    uint64_t m_languageSubscription = 0;
};
