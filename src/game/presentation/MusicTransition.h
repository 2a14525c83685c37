#pragma once
// Cross-fades between the three music tracks as the game changes mode: the track coming in restarts
// from its beginning and rises to half volume over 4 s, the others fall silent over 2 s and keep
// playing muted (cheaper than restarting three decoders and keeps the fades click-free).
// While sound is switched off it does nothing, and it stops any track still sounding, so the switch
// silences the rescue and gameplay tracks as well as the lobby one.
//
// Lifetime: one per game scene (a second removes its own object). The lobby track is the long-lived
// source of MusicManager, taken over when the scene starts.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/tween/Tween.h"

#include <array>
#include <initializer_list>

namespace mew {
class AudioSource;
}

// The three tracks; the lobby one is replaced by MusicManager's long-lived source when the scene starts.
struct MusicTransitionRefs {
    mew::AudioSource* LobbyAS = nullptr;
    mew::AudioSource* RescueAS = nullptr;
    mew::AudioSource* GameAS = nullptr;
    MEW_REFS("GameSceneAudio::Build", LobbyAS, RescueAS, GameAS)
};

class MusicTransition : public mew::Component, public MusicTransitionRefs {
public:
    static inline MusicTransition* Instance = nullptr;

    static constexpr float kFadeInVolume = 0.5f;
    static constexpr float kFadeInSeconds = 4.0f;
    static constexpr float kFadeOutSeconds = 2.0f;

    void CheckWiring() const override { mew::CheckRefs(*this, "MusicTransition"); }
    void OpenLobby() { FadeAudioSources(LobbyAS, {RescueAS, GameAS}); }
    void OpenRescue() { FadeAudioSources(RescueAS, {LobbyAS}); }
    void OpenMinigame() { FadeAudioSources(GameAS, {LobbyAS}); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeAudioSources(mew::AudioSource* fadeIn, std::initializer_list<mew::AudioSource*> fadeOut);
    mew::TweenHandle& FadeOf(mew::AudioSource* source);

    bool m_duplicate = false;
    struct Fade {
        mew::AudioSource* source = nullptr;
        mew::TweenHandle tween;
    };
    std::array<Fade, 3> m_fades{};
};
