#include "game/core/GUI_Handler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/room/CameraPanning.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/RoomCatsHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace {
void Show(mew::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void GUI_Handler::Awake() {
    Instance = this;
}

void GUI_Handler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GUI_Handler::GoToLobby() {
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) {
        Show(btnToGameplay, true);
        Show(btnToRoom, true);
    }
    Show(btnToLobby, false);
    Show(btnAchievements, false);
    Show(btnDailyWheel, true);
    Show(btnStore, true);
}

void GUI_Handler::GoToGameplay() {
    for (mew::SceneObject* o :
         {btnToGameplay, btnToRoom, btnToLobby, btnAchievements, btnDailyWheel, btnStore})
        Show(o, false);
}

void GUI_Handler::GoToRoom() {
    if (roomCatsHandler) roomCatsHandler->OnEnterRoom();
    Show(btnToGameplay, false);
    Show(btnToRoom, false);
    Show(btnToLobby, true);
    Show(btnAchievements, false);
}

void GUI_Handler::GoToRescue() {
    for (mew::SceneObject* o :
         {btnToGameplay, btnToRoom, btnToLobby, btnAchievements, btnDailyWheel, btnStore})
        Show(o, false);
}

void GUI_Handler::Start() {
    ShowSoundState(PlayerPrefsManager::getIsAudioEnabled() ? State::ON : State::OFF);
}

void GUI_Handler::GUI_ToggleAudio() {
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
    const auto index = static_cast<size_t>(state);
    if (imgSound && index < sprSounds.size()) imgSound->sprite = sprSounds[index];
}

void GUI_Handler::GUI_OpenGallery() {
    if (cameraPanning) cameraPanning->OnEnteredCatGallery();
    Show(Gallery_Popup, true);
}

void GUI_Handler::GUI_CloseGallery() {
    if (cameraPanning) cameraPanning->OnExitedCatGallery();
    Show(Gallery_Popup, false);
}

void GUI_Handler::GUI_OpenFurnitureGallery() {
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPhoneRingSFX();
    if (coinStoreHandler) coinStoreHandler->OnTreatsOrToyStoreOpen();
    if (cameraPanning) cameraPanning->OnEnteredFurnitureGallery();
    if (FurnitureHandler::Instance) FurnitureHandler::Instance->CheckLimitedTimeOffers();
    Show(FurnitureGallery_Popup, true);
}

void GUI_Handler::GUI_CloseFurnitureGallery() {
    if (cameraPanning) cameraPanning->OnExitedFurnitureGallery();
    Show(FurnitureGallery_Popup, false);
    if (!PlayerPrefsManager::HasPlayerFinishedRoomTutorial() && TutorialHelper::Instance)
        TutorialHelper::Instance->GoToNextStage();
}
