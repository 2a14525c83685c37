#include "game/core/GUI_Handler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/MusicManager.h"
#include "game/time/DailyWheel.h"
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
        if (dailyWheel && PlayerPrefsManager::IsFirstTimeShowingDailyWheel()) dailyWheel->OnEnteredLobby();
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
