/*
 * Plays one main clip and any number of overlapping one-shots through the installed device. The
 * source keeps only voice ids, and the device decides whether they still sound, so the state
 * queries ask it each time. Ids of finished sounds are dropped in Update and before a new
 * one-shot.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace mew {

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice& d = AudioDevice::Get();
    if (m_voice) d.SetVolume(m_voice, Effective(1));
    for (const OneShot& s : m_oneShots)
        d.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
    // The stored volume is not touched; setting it again just sends the new levels to the running
    // voices.
    m_mute = mute;
    SetVolume(m_volume);
}

void AudioSource::Play() {
    AudioDevice& d = AudioDevice::Get();
    // The old voice is stopped even when nothing new can start, because the clip is gone or the
    // source is disabled.
    if (m_voice) d.Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    if (!clip || !isActiveAndEnabled()) return;
    m_voice = d.Play(clip, Effective(1), loop);
}

void AudioSource::Stop() {
    AudioDevice& d = AudioDevice::Get();
    if (m_voice) d.Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    for (const OneShot& s : m_oneShots)
        d.Stop(s.voice);
    m_oneShots.clear();
}

void AudioSource::Pause() {
    if (!m_voice) return;
    AudioDevice::Get().SetPaused(m_voice, true);
    // Read back from the device, since a voice that had already ended can't be paused.
    m_paused = AudioDevice::Get().IsPaused(m_voice);
}

void AudioSource::UnPause() {
    if (!m_voice || !m_paused) return;
    AudioDevice::Get().SetPaused(m_voice, false);
    m_paused = false;
}

bool AudioSource::isPlaying() const {
    return m_voice && !m_paused && AudioDevice::Get().IsActive(m_voice);
}

bool AudioSource::isPaused() const {
    return m_voice && m_paused && AudioDevice::Get().IsActive(m_voice);
}

float AudioSource::time() const {
    return m_voice ? static_cast<float>(AudioDevice::Get().Position(m_voice)) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    Prune();
    volumeScale = std::max(0.0f, volumeScale);
    // The level sent is capped at 1, but the uncapped scale is stored for later volume changes.
    VoiceId v = AudioDevice::Get().Play(oneShot, std::min(1.0f, Effective(volumeScale)), false);
    if (v) m_oneShots.push_back({v, volumeScale});
}

int AudioSource::oneShotsPlaying() const {
    Prune();
    return static_cast<int>(m_oneShots.size());
}

void AudioSource::Prune() const {
    AudioDevice& d = AudioDevice::Get();
    std::erase_if(m_oneShots, [&](const OneShot& s) { return !d.IsActive(s.voice); });
}

void AudioSource::Start() {
    m_begun = true;
    if (playOnAwake && !m_voice) Play();
}

void AudioSource::OnEnable() {
    // m_begun leaves the first automatic play to Start. Later enables restart the clip from its
    // beginning, because OnDisable has stopped it and cleared the voice.
    if (m_begun && playOnAwake && !m_voice) Play();
}

void AudioSource::Update() {
    // Forget finished sounds so ids do not pile up over a long session.
    if (!m_oneShots.empty()) Prune();
    // Clearing the id of a finished voice lets a later enable play again.
    if (m_voice && !m_paused && !AudioDevice::Get().IsActive(m_voice)) m_voice = 0;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Each step goes through SetVolume, so it is clamped and reaches running one-shots too. The
// lambdas hold a raw pointer, so the tween must not outlive the source it is linked to.
TweenHandle DOFadeVolume(AudioSource& source, float to, float duration) {
    AudioSource* s = &source;
    return Tweens()
        .Create(
            1, [s] { return TweenValue{s->volume()}; }, [s](const TweenValue& v) { s->SetVolume(v[0]); },
            {to}, duration, &source.gameObject())
        .SetLink(&source);
}

} // namespace mew
