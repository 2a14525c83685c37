#pragma once
// The recipe of one layer of a sound: which oscillator, how its pitch moves, how it is filtered and
// how loud it is over time. Instruments stack a few of these.
#include "game/sound/Envelope.h"
#include "game/sound/Oscillator.h"

enum class FilterKind { None, LowPass, HighPass, BandPass };

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float pitchRatio = 1.0f; // multiple of the note's frequency
    float fixedHz = 0.0f;    // when > 0 the layer ignores the note's pitch (drums, clicks)
    float detuneCents = 0.0f;
    float gain = 1.0f;
    float startPhase = 0.0f; // cycles
    EnvelopeShape envelope;

    // Pitch starts at glideFrom times its target and settles on it over glideTime (no overshoot).
    float glideFrom = 1.0f;
    float glideTime = 0.0f;

    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.0f; // seconds before the vibrato fades in

    float tremoloHz = 0.0f;    // amplitude wobble
    float tremoloDepth = 0.0f; // 0..1
    float tremoloPhase = 0.0f; // cycles

    FilterKind filter = FilterKind::None;
    float cutoff = 20000.0f; // Hz, or a multiple of the note frequency when cutoffTracksPitch
    bool cutoffTracksPitch = false;
    float q = 0.707f;
    float cutoffSweep = 1.0f; // cutoff starts this many times higher (or lower) and decays to it
    float sweepTime = 0.1f;   // time constant of that decay, seconds
};

// Builders for the recipes the instruments and effects write out by hand: each sets one aspect and
// leaves the rest at the defaults above.
namespace voice {

// A layer that follows the note at `ratio` times its pitch.
inline SynthVoice Layer(Waveform wave, float ratio, float gain, EnvelopeShape env) {
    SynthVoice v;
    v.wave = wave;
    v.pitchRatio = ratio;
    v.gain = gain;
    v.envelope = env;
    return v;
}

// A layer at a fixed pitch, whatever note is played.
inline SynthVoice Tone(Waveform wave, float hz, float gain, EnvelopeShape env) {
    SynthVoice v = Layer(wave, 1.0f, gain, env);
    v.fixedHz = hz;
    return v;
}

inline SynthVoice Filtered(SynthVoice v, FilterKind kind, float cutoff, float q, bool tracksPitch = false) {
    v.filter = kind;
    v.cutoff = cutoff;
    v.q = q;
    v.cutoffTracksPitch = tracksPitch;
    return v;
}

inline SynthVoice Swept(SynthVoice v, float from, float time) {
    v.cutoffSweep = from;
    v.sweepTime = time;
    return v;
}

inline SynthVoice Glide(SynthVoice v, float from, float time) {
    v.glideFrom = from;
    v.glideTime = time;
    return v;
}

} // namespace voice
