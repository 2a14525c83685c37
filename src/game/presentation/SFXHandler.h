#pragma once
// The game scene's sound effects. Other components ask for an effect by name; the clip is queued and
// at most one queued clip starts per frame, as a one-shot on `audioSource`, so a burst of requests
// (three cats landing at once, a purchase during a reward) comes out as a quick run of sounds
// instead of one loud stack. Nothing is queued while sound is switched off, and switching it off
// drops whatever is waiting and cuts the effects still sounding.
//
// Lifetime: one per game scene; Instance is the latest created. Clips and the source are set by the
// scene builder.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <deque>
#include <vector>

namespace mew {
class AudioSource;
}

// The source the effects play on.
struct SFXHandlerRefs {
    mew::AudioSource* audioSource = nullptr;
    MEW_REFS("GameSceneAudio::Build", audioSource)
};

class SFXHandler : public mew::Component, public SFXHandlerRefs {
public:
    static inline SFXHandler* Instance = nullptr;

    void CheckWiring() const override { mew::CheckRefs(*this, "SFXHandler"); }
    std::vector<mew::AudioClipPtr> SFX_CatOverCat; // landing sounds, played in turn
    mew::AudioClipPtr SFX_SoundsUI;
    mew::AudioClipPtr SFX_GameOver;
    mew::AudioClipPtr SFX_Bite;
    mew::AudioClipPtr SFX_FaceReward;
    mew::AudioClipPtr SFX_SkinReward;
    mew::AudioClipPtr SFX_Purchase;
    mew::AudioClipPtr SFX_Rattle;
    mew::AudioClipPtr SFX_CameraShutter;
    mew::AudioClipPtr SFX_PhoneRing;
    mew::AudioClipPtr SFX_WheelSpin;
    mew::AudioClipPtr SFX_WheelReward;

    std::deque<mew::AudioClipPtr> AudioClipQueue;
    int currentCatSound = 0; // index of the next landing sound

    void CatOverCatPlay();
    void SoundsUIPlay();
    // Seconds of the game-over clip, also when sound is off (a talking cat waits that long).
    float GameOverPlay();
    void PlayBiteSfx();
    void PlayFaceRewardSfx();
    void PlaySkinRewardSfx();
    void PlayPurchaseSFX();
    void PlayRattleSFX();
    void PlayShutterSFX();
    void PlayPhoneRingSFX();
    void PlayWheelSpinSFX();
    void PlayWheelRewardSFX();
    void ResetCurrentCatSound() { currentCatSound = 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(const mew::AudioClipPtr& clip);
    bool m_queueOpen = false; // requests before the scene starts are ignored
};
