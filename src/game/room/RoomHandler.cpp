#include "game/room/RoomHandler.h"

#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/MusicTransition.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/CatTreat.h"
#include "game/room/LobbyCat.h"
#include "game/room/TreatsHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/GameHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"
#include "platform/tween/Tween.h"

#include <cmath>

using namespace mew;

void RoomHandler::Start() {
    windowScale = buttonScale * 0.5f;
    catScale = buttonScale * 0.75f;
    SetRoomCatSprites();
    StartRoutine(GlowRoutine());
}

void RoomHandler::Update() {
    if (!catBreathingAnimator->enabled() && gameHandler->FlagKindOfGame == GameHandler::GAMETYPE::LOBBY)
        catBreathingAnimator->SetEnabled(true);
}

void RoomHandler::SetRoomCatSprites() {
    roomCatSkin->sprite = skinHandler->GetSkinSprite(PlayerPrefsManager::GetSelectedCat());
    roomCatFace->sprite = skinHandler->GetRandomFace();
}

Routine RoomHandler::GlowRoutine() {
    while (true) {
        co_await Yielders::WaitForSeconds(m_timeBetweenGlow);
        if (catBreathingAnimator->isActiveAndEnabled()) catBreathingAnimator->SetTrigger(glowBool);
        for (Transform* t : glowEffects)
            DOPunchScale(*t, glowScale, glowScaleDuration, glowScaleVibrato, glowScaleElasticity)
                .SetLink(this);
        co_await Yielders::WaitForSeconds(glowScaleDuration);
    }
}

bool RoomHandler::BetweenViews() const {
    return m_roomButtonLock || cameraMovement->Gliding();
}

bool RoomHandler::LobbyAccepts() const {
    // While the cat's or the room button's punch plays the player is already on the way out: the mode
    // is still the lobby's, but a window or jar tapped now would open over the run or the room.
    if (m_roomButtonLock || gameHandler->FlagKindOfGame != GameHandler::GAMETYPE::LOBBY) return false;
    return cameraMovement->RestsAtLobby();
}

void RoomHandler::Punch(Transform& target, Vector3 by, std::function<void()> then) {
    TweenHandle punch =
        DOPunchScale(target, by, buttonScaleDuration, buttonScaleVibrato, buttonScaleElasticity)
            .SetLink(this);
    if (then) punch.OnComplete(std::move(then));
}

bool RoomHandler::PopupOverLobby() const {
    // The treat store's parent is the canvas every popup is drawn on.
    SceneObject* canvas = treatsHandler->treatStoreUI->parent();
    return canvas && Popup::Topmost(*canvas);
}

// The game's name hangs over the lobby only; in the room it would cover the wall.
void RoomHandler::ShowTitle(bool shown) {
    if (gameHandler->titleScreen_UI) gameHandler->titleScreen_UI->SetActive(shown);
}

void RoomHandler::GUI_OnCatTapped() {
    // A run starts once per entry: taps during the punch, the glide up or the way back are ignored.
    if (!LobbyAccepts()) return;
    // A cat chewing a treat finishes it before it is carried off to a run.
    if (treatsHandler->catTreat->isEating()) return;
    m_roomButtonLock = true;
    gameHandler->SetLevelProgressionUI();
    Punch(*transGameButton, catScale, [this] {
        if (TutorialHelper::Instance) TutorialHelper::Instance->FinishTutorial();
        if (GUI_Handler::Instance) GUI_Handler::Instance->GoToGameplay();
        if (MusicTransition::Instance) MusicTransition::Instance->OpenMinigame();
        catBreathingAnimator->SetEnabled(false);
        cameraMovement->MoveToGameplayPosition();
        treatsHandler->OnExitedLobby();
        m_roomButtonLock = false;
    });
}

void RoomHandler::GUI_GoToRoom() {
    // Not while the camera glides back from the room: the two glides would pull it both ways.
    if (BetweenViews()) return;
    m_roomButtonLock = true;
    Punch(*transRoomButton, catScale, [this] {
        if (TutorialHelper::Instance) TutorialHelper::Instance->FinishTutorial();
        if (GUI_Handler::Instance) GUI_Handler::Instance->GoToRoom();
        ShowTitle(false);
        treatsHandler->OnExitedLobby();
        m_roomButtonLock = false;
        // Without the room tutorial's stages nobody would pan the camera in: glide as on any later visit.
        TutorialHelper* tutorial = TutorialHelper::Instance;
        if (PlayerPrefsManager::HasPlayerFinishedRoomTutorial() || !tutorial || !tutorial->tmManager)
            cameraMovement->MoveToRoomPosition();
        else
            tutorial->GUI_FirstRoomVisit();
    });
}

void RoomHandler::GUI_GoToLobby() {
    // Not while the camera still glides in: its arrival would set the room mode back over the lobby.
    if (BetweenViews()) return;
    m_roomButtonLock = true;
    Punch(*transLobbyButton, catScale, [this] {
        if (GUI_Handler::Instance) GUI_Handler::Instance->GoToLobby();
        ShowTitle(true);
        cameraMovement->ReturnFromRoomPosition();
        gameHandler->FlagKindOfGame = GameHandler::GAMETYPE::LOBBY;
        m_roomButtonLock = false;
    });
}

void RoomHandler::GUI_OnTreatsTapped() {
    if (!LobbyAccepts()) return;
    Punch(*treatsTransform, buttonScale, [this] {
        // What the player tapped during the punch wins: the store (or the treat) would come over the run,
        // the room or the garden just started, or over a popup opened meanwhile.
        if (!LobbyAccepts() || PopupOverLobby()) return;
        treatsHandler->OnTreatStoreOpen();
    });
}

void RoomHandler::GUI_OnWindowTapped() {
    if (!LobbyAccepts()) return;
    if (MusicTransition::Instance) MusicTransition::Instance->OpenRescue();
    Punch(*windowTransform, windowScale, nullptr);
    gameHandler->FlagKindOfGame = GameHandler::GAMETYPE::RESCUE;
    catRescueHandler->OnEnterRescue();
    treatsHandler->OnExitedLobby();
}

void RoomHandler::GUI_OnAlbumTapped() {
    // Answered in every mode, but not on the way between two places: opened during the punch or the
    // glide out of the lobby it would hang over the run.
    if (BetweenViews()) return;
    const bool inRoom = gameHandler->FlagKindOfGame == GameHandler::GAMETYPE::ROOM;
    Transform* album = inRoom ? roomAlbumTransform : albumTransform;
    SceneObject* tapped = &album->gameObject();
    // The room tour leaves the album alone until its stage is about it (the sweep moves the room).
    TutorialHelper* tutorial = TutorialHelper::Instance;
    if (tutorial && !tutorial->RoomTutorialAllowsTap(tapped)) return;
    Punch(*album, buttonScale, nullptr);
    if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_OpenGallery();
    if (!PlayerPrefsManager::HasPlayerFinishedRoomTutorial() && tutorial) tutorial->OnRoomTutorialTap(tapped);
}

void RoomHandler::GUI_OnTelephoneTapped() {
    if (gameHandler->FlagKindOfGame != GameHandler::GAMETYPE::ROOM) return;
    // Not once the lobby button's punch has begun: the catalog would open over the lobby.
    if (BetweenViews()) return;
    SceneObject* tapped = &telephoneTransform->gameObject();
    TutorialHelper* tutorial = TutorialHelper::Instance;
    if (tutorial && !tutorial->RoomTutorialAllowsTap(tapped)) return;
    Punch(*telephoneTransform, buttonScale, nullptr);
    if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_OpenFurnitureGallery();
    if (!PlayerPrefsManager::HasPlayerFinishedRoomTutorial() && tutorial) tutorial->OnRoomTutorialTap(tapped);
}
