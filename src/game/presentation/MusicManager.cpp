/*
 * Claims the single instance in `Awake`, then plays or stops the source in `Start` according to
 * the stored audio setting. `Awake` must come first, since it sets the flag `Start` tests.
 */
#include "game/presentation/MusicManager.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

void MusicManager::Awake() {
    m_duplicate = !ClaimInstance(Instance, this);
    if (m_duplicate) return;
    mew::DontDestroyOnLoad(&gameObject());
}

void MusicManager::Start() {
    if (m_duplicate) return;
    if (PlayerPrefsManager::getIsAudioEnabled())
        ActivateMusic();
    else
        DeactivateMusic();
}

void MusicManager::OnDestroy() {
    // A duplicate going away must leave the first instance's pointer alone.
    if (Instance == this) Instance = nullptr;
}

void MusicManager::ActivateMusic() {
    m_audioSource->Play();
}

void MusicManager::DeactivateMusic() {
    m_audioSource->Stop();
}
