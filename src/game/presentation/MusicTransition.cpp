/*
 * Runs each track change as a set of volume tweens, one slot per source in `m_fades`, so a new
 * fade can find and replace the one still running on the same source. `Start` swaps in the
 * long-lived lobby source, and `Update` stops the tracks whenever audio is off.
 */
#include "game/presentation/MusicTransition.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/Singleton.h"
#include "game/presentation/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

void MusicTransition::Awake() {
    m_duplicate = !ClaimInstance(Instance, this);
}

void MusicTransition::Start() {
    if (m_duplicate) return;
    // The lobby track is the one that outlives the scene.
    if (MusicManager::Instance) LobbyAS = MusicManager::Instance->getAudioSource();
}

void MusicTransition::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MusicTransition::Update() {
    if (m_duplicate || PlayerPrefsManager::getIsAudioEnabled()) return;
    for (mew::AudioSource* s : {LobbyAS, RescueAS, GameAS})
        if (s->isPlaying()) s->Stop();
}

mew::TweenHandle& MusicTransition::FadeOf(mew::AudioSource* source) {
    // Looking for the source's own slot first keeps a source from holding two slots, and so two
    // competing tweens.
    for (Fade& f : m_fades)
        if (f.source == source) return f.tween;
    // Otherwise takes a slot never used or whose tween has ended.
    for (Fade& f : m_fades)
        if (!f.source || !f.tween.IsActive()) {
            f.source = source;
            return f.tween;
        }
    // More sources than slots cannot happen with three tracks; reuse the first slot.
    m_fades[0].source = source;
    return m_fades[0].tween;
}

void MusicTransition::FadeAudioSources(mew::AudioSource* fadeIn,
                                       std::initializer_list<mew::AudioSource*> fadeOut) {
    if (!PlayerPrefsManager::getIsAudioEnabled()) return;
    fadeIn->Stop();
    // Silenced before `Play`, so the restart is not heard at the old volume.
    fadeIn->SetVolume(0);
    fadeIn->Play();
    mew::TweenHandle& in = FadeOf(fadeIn);
    // The old tween must end first, or both would write this source's volume.
    in.Kill();
    in = mew::DOFadeVolume(*fadeIn, kFadeInVolume, kFadeInSeconds);
    for (mew::AudioSource* s : fadeOut) {
        if (s == fadeIn) continue;
        mew::TweenHandle& t = FadeOf(s);
        t.Kill();
        t = mew::DOFadeVolume(*s, 0, kFadeOutSeconds);
    }
}
