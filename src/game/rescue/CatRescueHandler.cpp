#include "game/rescue/CatRescueHandler.h"

#include "game/core/GUI_Handler.h"
#include "game/presentation/MusicTransition.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/SceneObject.h"

void CatRescueHandler::OnEnterRescue() {
    if (GUI_Handler::Instance) GUI_Handler::Instance->GoToRescue();
    if (comingSoonCard) comingSoonCard->SetActive(true);
}

void CatRescueHandler::GUI_ReturnToLobby() {
    if (comingSoonCard) comingSoonCard->SetActive(false);
    if (GUI_Handler::Instance) GUI_Handler::Instance->GoToLobby();
    if (MusicTransition::Instance) MusicTransition::Instance->OpenLobby();
    if (gameHandler) gameHandler->OnReturnedToLobby();
}
