/*
 * Requests and playback meet in AudioClipQueue: the play methods hand their clips to Enqueue at
 * the back, and Update takes them from the front. Both ends check the audio setting, so a clip
 * accepted before the switch went off is still dropped. Start empties the queue and opens it.
 */
#include "game/presentation/SFXHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "platform/audio/AudioSource.h"

void SFXHandler::Awake() {
    Instance = this;
}

void SFXHandler::Start() {
    AudioClipQueue.clear();
    m_queueOpen = true;
}

void SFXHandler::OnDestroy() {
    // A later handler may have taken Instance in its Awake already, so an older one being
    // destroyed must leave that pointer alone.
    if (Instance == this) Instance = nullptr;
}

void SFXHandler::Enqueue(const mew::AudioClipPtr& clip) {
    // An unset clip is dropped here, so the play methods need no null checks of their own.
    if (!m_queueOpen || !clip || !PlayerPrefsManager::getIsAudioEnabled()) return;
    AudioClipQueue.push_back(clip);
}

void SFXHandler::Update() {
    if (!PlayerPrefsManager::getIsAudioEnabled()) {
        AudioClipQueue.clear();
        // The switch silences effects already sounding too (a long jingle would outlive it).
        if (audioSource->oneShotsPlaying() > 0) audioSource->Stop();
        return;
    }
    if (AudioClipQueue.empty()) return;
    mew::AudioClipPtr clip = std::move(AudioClipQueue.front());
    AudioClipQueue.pop_front();
    audioSource->PlayOneShot(clip);
}

void SFXHandler::CatOverCatPlay() {
    if (!PlayerPrefsManager::getIsAudioEnabled() || SFX_CatOverCat.empty()) return;
    const int count = static_cast<int>(SFX_CatOverCat.size());
    // Brings an index left outside the current list back to the first sound. With three clips the
    // order is 0, 1, 2, 0.
    if (currentCatSound < 0 || currentCatSound >= count) currentCatSound = 0;
    Enqueue(SFX_CatOverCat[static_cast<size_t>(currentCatSound)]);
    currentCatSound = (currentCatSound + 1) % count;
}

float SFXHandler::GameOverPlay() {
    Enqueue(SFX_GameOver);
    return SFX_GameOver ? SFX_GameOver->length() : 0.0f;
}

void SFXHandler::SoundsUIPlay() {
    Enqueue(SFX_SoundsUI);
}
void SFXHandler::PlayBiteSfx() {
    Enqueue(SFX_Bite);
}
void SFXHandler::PlayFaceRewardSfx() {
    Enqueue(SFX_FaceReward);
}
void SFXHandler::PlaySkinRewardSfx() {
    Enqueue(SFX_SkinReward);
}
void SFXHandler::PlayPurchaseSFX() {
    Enqueue(SFX_Purchase);
}
void SFXHandler::PlayRattleSFX() {
    Enqueue(SFX_Rattle);
}
void SFXHandler::PlayShutterSFX() {
    Enqueue(SFX_CameraShutter);
}
void SFXHandler::PlayPhoneRingSFX() {
    Enqueue(SFX_PhoneRing);
}
void SFXHandler::PlayWheelSpinSFX() {
    Enqueue(SFX_WheelSpin);
}
void SFXHandler::PlayWheelRewardSFX() {
    Enqueue(SFX_WheelReward);
}
