#pragma once
// The game's one-shot effects, each composed from synth layers and instrument notes. Results are
// raw mono signals; GameSounds levels, fades and limits them into clips.
#include "game/sound/Instrument.h"
#include "game/sound/SignalBuffer.h"
#include "game/sound/Synth.h"

#include <cstdint>

class SoundEffects {
public:
    static constexpr int kLandingVariants = 8;

    explicit SoundEffects(int sampleRate = 44100) : m_synth(sampleRate) {}

    // Soft thumps a cat makes landing on another; the variants climb a pentatonic scale and
    // alternate a falling "boop" with a rising "plop".
    SignalBuffer Landing(int variant) const;
    SignalBuffer UIClick() const;
    SignalBuffer GameOver() const;
    SignalBuffer Bite() const;
    SignalBuffer FaceReward() const;
    SignalBuffer SkinReward() const;
    SignalBuffer Purchase() const;
    SignalBuffer Rattle() const;
    SignalBuffer CameraShutter() const;
    SignalBuffer PhoneRing() const;
    SignalBuffer WheelSpin() const;
    SignalBuffer WheelReward() const;

private:
    void Voice(SignalBuffer& out, const SynthVoice& voice, float hz, float at, float gate, float velocity,
               uint32_t seed = 1) const;
    void Play(SignalBuffer& out, const Instrument& instrument, int midi, float at, float gate, float velocity,
              uint32_t seed = 1) const;
    // Adds a little room (and optionally an echo) behind the dry sound.
    void Space(SignalBuffer& out, float reverbWet, float room, float echoWet = 0.0f,
               float echoSeconds = 0.12f) const;

    Synth m_synth;
};
