#pragma once
// The lobby music: one looping source that lives for the whole run of the game, so the lobby track
// carries on across scene loads. The first instance moves its object to the persistent scene; a later
// one (a reloaded game scene) removes its own object quietly and leaves the first in place.
// The lobby's sound switch plays and stops this source directly.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

namespace mew {
class AudioSource;
}

// The looping lobby source.
struct MusicManagerRefs {
    mew::AudioSource* m_audioSource = nullptr;
    MEW_REFS("GameSceneAudio::Build", m_audioSource)
};

class MusicManager : public mew::Component, public MusicManagerRefs {
public:
    static inline MusicManager* Instance = nullptr;

    void CheckWiring() const override { mew::CheckRefs(*this, "MusicManager"); }

    void ActivateMusic();
    void DeactivateMusic();
    mew::AudioSource* getAudioSource() const { return m_audioSource; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
};
