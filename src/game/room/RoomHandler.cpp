#include "game/room/RoomHandler.h"

#include "game/collection/SkinHandler.h"
#include "game/core/GUI_Handler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/CameraMovement.h"
#include "game/presentation/MusicTransition.h"
#include "game/room/LobbyCat.h"
#include "game/stacking/GameHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"
#include "platform/tween/Tween.h"

using namespace mew;

void RoomHandler::Start() {
    windowScale = buttonScale * 0.5f;
    catScale = buttonScale * 0.75f;
    SetRoomCatSprites();
    StartRoutine(GlowRoutine());
}

void RoomHandler::Update() {
    if (catBreathingAnimator && !catBreathingAnimator->enabled() && gameHandler &&
        gameHandler->FlagKindOfGame == GameHandler::GAMETYPE::LOBBY)
        catBreathingAnimator->SetEnabled(true);
}

void RoomHandler::SetRoomCatSprites() {
    if (!skinHandler) return;
    if (roomCatSkin) roomCatSkin->sprite = skinHandler->GetSkinSprite(PlayerPrefsManager::GetSelectedCat());
    if (roomCatFace) roomCatFace->sprite = skinHandler->GetRandomFace();
}

Routine RoomHandler::GlowRoutine() {
    while (true) {
        co_await Yielders::WaitForSeconds(m_timeBetweenGlow);
        if (catBreathingAnimator && catBreathingAnimator->isActiveAndEnabled())
            catBreathingAnimator->SetTrigger(glowBool);
        for (Transform* t : glowEffects)
            DOPunchScale(*t, glowScale, glowScaleDuration, glowScaleVibrato, glowScaleElasticity)
                .SetLink(this);
        co_await Yielders::WaitForSeconds(glowScaleDuration);
    }
}

void RoomHandler::GUI_OnCatTapped() {
    // A run starts once per entry: taps during the punch, the glide up or the way back are ignored.
    if (m_roomButtonLock || gameHandler->FlagKindOfGame != GameHandler::GAMETYPE::LOBBY) return;
    if (cameraMovement && !cameraMovement->RestsAtLobby()) return;
    m_roomButtonLock = true;
    gameHandler->SetLevelProgressionUI();
    auto afterPunch = [this] {
        if (TutorialHelper::Instance) TutorialHelper::Instance->FinishTutorial();
        if (GUI_Handler::Instance) GUI_Handler::Instance->GoToGameplay();
        if (MusicTransition::Instance) MusicTransition::Instance->OpenMinigame();
        if (catBreathingAnimator) catBreathingAnimator->SetEnabled(false);
        cameraMovement->MoveToGameplayPosition();
        m_roomButtonLock = false;
    };
    if (!transGameButton) {
        afterPunch();
        return;
    }
    DOPunchScale(*transGameButton, catScale, buttonScaleDuration, buttonScaleVibrato, buttonScaleElasticity)
        .SetLink(this)
        .OnComplete(afterPunch);
}
