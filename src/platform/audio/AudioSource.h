#pragma once
// Plays clips for its object: one main clip (play from the start, stop, pause, loop) and any number
// of overlapping one-shots. Volume (0…1) and mute apply to everything the source is playing.
// Hiding or destroying the object stops its sounds.
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace mew {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // Restarts the main clip from its beginning.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip is playing (not paused, not finished). One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the main clip.
    float time() const;
    // Plays `clip` once over whatever is already playing; volume is the source's times volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // One-shots still sounding.
    int oneShotsPlaying() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    void Prune() const;

    float m_volume = 1.0f;
    bool m_mute = false;
    VoiceId m_voice = 0;
    bool m_paused = false;
    bool m_begun = false; // Start has run: play-on-awake waits for the scene's values
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    mutable std::vector<OneShot> m_oneShots;
};

// Tweens the source's volume (music cross-fades).
TweenHandle DOFadeVolume(AudioSource& source, float to, float duration);

} // namespace mew
