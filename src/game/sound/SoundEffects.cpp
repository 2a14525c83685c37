#include "game/sound/SoundEffects.h"

#include "game/sound/FeedbackDelay.h"
#include "game/sound/Reverb.h"

#include <array>
#include <cmath>

using namespace voice;

namespace {

// A noise burst through a band-pass: crunches, clicks, rattles.
SynthVoice Burst(float centreHz, float q, float gain, float decay) {
    // The 1 Hz given to Tone only marks the layer as fixed pitch, so callers can pass 0 as the
    // note; the band-pass centre sets the colour of the noise.
    return Filtered(Tone(Waveform::Noise, 1.0f, gain, {0.001f, decay, 0.0f, decay}), FilterKind::BandPass,
                    centreHz, q);
}

// Soft brass for fanfares: detuned saws opening up, a sine underneath.
Instrument Brass() {
    const EnvelopeShape env{0.02f, 0.4f, 0.7f, 0.3f};
    SynthVoice a;
    a.wave = Waveform::Saw;
    a.gain = 0.35f;
    a.envelope = env;
    a.filter = FilterKind::LowPass;
    // A multiple of the note here, not Hz, because the cutoff tracks pitch. With the 0.4 sweep the
    // filter opens from 1.2 to 3 times the note: 528 to 1320 Hz for a 440 Hz note.
    a.cutoff = 3.0f;
    a.cutoffTracksPitch = true;
    a.cutoffSweep = 0.4f;
    a.sweepTime = 0.06f;
    a.detuneCents = -6.0f;
    // Copied once a is complete, so the saws differ only in detune and phase. At 440 Hz they sit
    // near 438.5 and 441.5 Hz, which beats about 3 times a second.
    SynthVoice b = a;
    b.detuneCents = 6.0f;
    b.startPhase = 0.5f;
    SynthVoice body;
    body.gain = 0.4f;
    body.envelope = env;
    return {"brass", {a, b, body}};
}

// A rounded organ-like chord voice with a quick swell, for the game-over cadence.
Instrument SoftChord() {
    const EnvelopeShape env{0.05f, 0.6f, 0.6f, 0.45f};
    return {"soft_chord",
            {Layer(Waveform::Triangle, 1.0f, 0.5f, env), Layer(Waveform::Sine, 2.0f, 0.15f, env)}};
}

} // namespace

void SoundEffects::Voice(SignalBuffer& out, const SynthVoice& voice, float hz, float at, float gate,
                         float velocity, uint32_t seed) const {
    // A fresh buffer is needed because AddVoice writes from frame 0; AddMono then shifts the layer
    // to its start, so 0.15 s at 44100 Hz becomes frame 6615.
    std::vector<float> mono;
    m_synth.AddVoice(mono, voice, hz, gate, velocity, seed);
    // Gain stays at 1 since the recipe's gain and the velocity are already in the samples. A layer
    // running past the end makes the buffer longer, so the lengths given to Seconds are minimums.
    out.AddMono(mono, std::lround(at * out.sampleRate()), 1.0f);
}

void SoundEffects::Play(SignalBuffer& out, const Instrument& instrument, int midi, float at, float gate,
                        float velocity, uint32_t seed) const {
    out.AddMono(instrument.Render(m_synth, Synth::MidiToHz(static_cast<float>(midi)), gate, velocity, seed),
                std::lround(at * out.sampleRate()), 1.0f);
}

void SoundEffects::Space(SignalBuffer& out, float reverbWet, float room, float echoWet,
                         float echoSeconds) const {
    SignalBuffer dry = out;
    // The echo goes in first so that the reverb, which renders from out and not from dry, also
    // spreads the repeats.
    if (echoWet > 0.0f) out.Add(FeedbackDelay(echoSeconds, 0.35f, 0.3f).Render(dry, false, 0.8f), 0, echoWet);
    out.Add(Reverb(room, 0.5f).Render(out, false, 1.2f), 0, reverbWet);
}

SignalBuffer SoundEffects::Landing(int variant) const {
    static constexpr std::array<int, kLandingVariants> kPitches = {55, 57, 60, 62, 64, 67, 69, 72};
    const int v = ((variant % kLandingVariants) + kLandingVariants) % kLandingVariants;
    const float hz = Synth::MidiToHz(static_cast<float>(kPitches[v]));
    const bool plop = v % 2 == 1;
    SignalBuffer out = SignalBuffer::Seconds(0.3f, 1, m_synth.sampleRate());

    // The pitched "boop" falls onto its note; the "plop" rises onto it like a drop.
    const float from = plop ? 0.55f : 1.5f;
    const float time = plop ? 0.05f : 0.06f;
    Voice(out, Glide(Tone(Waveform::Sine, hz, 1.0f, {0.002f, plop ? 0.07f : 0.09f, 0.0f, 0.05f}), from, time),
          hz, 0.0f, 0.15f, 1.0f);
    Voice(out, Glide(Tone(Waveform::Sine, 2.0f * hz, 0.22f, {0.002f, 0.05f, 0.0f, 0.04f}), from, time), hz,
          0.0f, 0.1f, 1.0f);
    // The soft body of a cat arriving: a low thump and a muffled pat.
    Voice(out,
          Glide(Tone(Waveform::Sine, 85.0f, plop ? 0.55f : 0.7f, {0.001f, 0.05f, 0.0f, 0.03f}), 2.2f, 0.04f),
          0.0f, 0.0f, 0.1f, 1.0f);
    Voice(out,
          Filtered(Tone(Waveform::Noise, 1.0f, 0.18f, {0.001f, 0.012f, 0.0f, 0.01f}),
                   plop ? FilterKind::BandPass : FilterKind::LowPass, plop ? 900.0f : 1500.0f, 0.9f),
          0.0f, 0.0f, 0.03f, 1.0f, 101u + v);
    // A phone's speaker plays little under 1 kHz: a bright pat of paws and an upper partial of the
    // note carry the landing there.
    Voice(out, Burst(plop ? 2600.0f : 2100.0f, 1.4f, 0.9f, 0.03f), 0.0f, 0.0f, 0.04f, 1.0f, 131u + v);
    Voice(out, Glide(Tone(Waveform::Sine, 6.0f * hz, 0.75f, {0.002f, 0.08f, 0.0f, 0.05f}), from, time), hz,
          0.0f, 0.1f, 1.0f);
    return out;
}

SignalBuffer SoundEffects::UIClick() const {
    SignalBuffer out = SignalBuffer::Seconds(0.08f, 1, m_synth.sampleRate());
    Voice(out, Glide(Tone(Waveform::Sine, 1500.0f, 0.8f, {0.001f, 0.012f, 0.0f, 0.02f}), 1.4f, 0.012f), 0, 0,
          0.03f, 1.0f);
    Voice(out, Tone(Waveform::Sine, 750.0f, 0.4f, {0.001f, 0.018f, 0.0f, 0.02f}), 0, 0, 0.03f, 1.0f);
    Voice(out,
          Filtered(Tone(Waveform::Noise, 1.0f, 0.25f, {0.001f, 0.003f, 0.0f, 0.005f}), FilterKind::HighPass,
                   4000.0f, 0.7f),
          0, 0, 0.005f, 1.0f, 7u);
    return out;
}

// A short falling phrase, then a gentle minor-four to major cadence: sorry, but cosy.
SignalBuffer SoundEffects::GameOver() const {
    SignalBuffer out = SignalBuffer::Seconds(1.9f, 1, m_synth.sampleRate());
    const Instrument box = Instrument::MusicBox();
    const Instrument marimba = Instrument::Marimba();
    const Instrument chord = SoftChord();
    const int phrase[] = {79, 76, 74};
    for (int i = 0; i < 3; ++i) {
        Play(out, box, phrase[i], 0.16f * i, 0.3f, 0.8f);
        Play(out, marimba, phrase[i] - 12, 0.16f * i, 0.3f, 0.5f);
    }
    // The gate closes at 0.88 s, just ahead of the major chord at 0.95 s. Into that chord 68 falls
    // to 67 and 65 to 64, while 72 stays.
    for (int midi : {65, 68, 72}) // F minor
        Play(out, chord, midi, 0.5f, 0.38f, 0.35f);
    Play(out, box, 72, 0.5f, 0.4f, 0.55f);
    for (int midi : {60, 64, 67, 72}) // C major
        Play(out, chord, midi, 0.95f, 0.5f, 0.4f);
    Play(out, box, 76, 0.95f, 0.8f, 0.7f);
    Play(out, marimba, 48, 0.95f, 0.6f, 0.6f);
    Space(out, 0.3f, 0.6f);
    return out;
}

// "Nom nom": two crunches and a smaller third, each a band of noise with a little jaw thump.
SignalBuffer SoundEffects::Bite() const {
    SignalBuffer out = SignalBuffer::Seconds(0.42f, 1, m_synth.sampleRate());
    const struct {
        float at, centre, tone, gain;
    } crunches[] = {
        {0.0f, 2200.0f, 170.0f, 0.9f}, {0.15f, 1800.0f, 150.0f, 1.0f}, {0.28f, 2500.0f, 180.0f, 0.55f}};
    // Each crunch takes two seeds, 31 and 32 for the first and 35 and 36 for the third, so no
    // noise layer reuses another's seed.
    uint32_t seed = 31;
    for (const auto& c : crunches) {
        Voice(out, Burst(c.centre, 1.2f, 0.7f, 0.025f), 0, c.at, 0.05f, c.gain, seed++);
        Voice(out,
              Filtered(Tone(Waveform::Noise, 1.0f, 0.5f, {0.001f, 0.04f, 0.0f, 0.03f}), FilterKind::LowPass,
                       700.0f, 0.7f),
              0, c.at, 0.06f, c.gain, seed++);
        // The jaw thump falls from 1.6 times c.tone, so 272 to 170 Hz for the first crunch.
        Voice(out, Glide(Tone(Waveform::Sine, c.tone, 0.6f, {0.002f, 0.035f, 0.0f, 0.03f}), 1.6f, 0.03f), 0,
              c.at, 0.06f, c.gain);
        Voice(out, Tone(Waveform::Sine, 2600.0f, 0.12f, {0.001f, 0.004f, 0.0f, 0.005f}), 0, c.at, 0.01f,
              c.gain);
    }
    return out;
}

// A quick sparkle up a major arpeggio, with echoes.
SignalBuffer SoundEffects::FaceReward() const {
    SignalBuffer out = SignalBuffer::Seconds(0.9f, 1, m_synth.sampleRate());
    const Instrument glock = Instrument::Glockenspiel();
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        Play(out, glock, notes[i], 0.07f * i, 0.3f, 0.65f + 0.08f * i);
    // These two carry the arpeggio on to E and G much more quietly (0.89, then 0.35 and 0.3), so
    // it trails off.
    Play(out, glock, 100, 0.32f, 0.4f, 0.35f);
    Play(out, glock, 103, 0.36f, 0.4f, 0.3f);
    Play(out, Instrument::Celesta(), 72, 0.0f, 0.5f, 0.5f);
    Space(out, 0.3f, 0.65f, 0.3f, 0.12f);
    return out;
}

// A small fanfare: three pickup notes into a held C major chord, with a glockenspiel run.
SignalBuffer SoundEffects::SkinReward() const {
    SignalBuffer out = SignalBuffer::Seconds(1.6f, 1, m_synth.sampleRate());
    const Instrument brass = Brass();
    const Instrument glock = Instrument::Glockenspiel();
    const int pickup[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        Play(out, brass, pickup[i], 0.1f * i, 0.08f, 0.6f);
    for (int midi : {60, 64, 67, 72, 79})
        Play(out, brass, midi, 0.32f, 0.85f, midi == 79 ? 0.75f : 0.45f);
    Play(out, Instrument::SoftBass(), 48, 0.32f, 0.8f, 0.7f);
    const int run[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        Play(out, glock, run[i], 0.32f + 0.06f * i, 0.3f, 0.45f + 0.05f * i);
    Space(out, 0.35f, 0.7f);
    return out;
}

// Coins: a short B then a ringing E, the classic two-step ding.
SignalBuffer SoundEffects::Purchase() const {
    SignalBuffer out = SignalBuffer::Seconds(0.5f, 1, m_synth.sampleRate());
    const float b5 = Synth::MidiToHz(83), e6 = Synth::MidiToHz(88);
    auto ding = [](float hz, float decay, float sustain) {
        return Filtered(Tone(Waveform::Square, hz, 0.35f, {0.002f, decay, sustain, 0.1f}),
                        FilterKind::LowPass, 4500.0f, 0.7f);
    };
    // The B's gate closes at 0.07 s, 5 ms before the E starts. Sustain 0.8 keeps the B strong
    // until then, while the E sinks towards 0.25 over a longer gate.
    Voice(out, ding(b5, 0.3f, 0.8f), 0, 0.0f, 0.07f, 1.0f);
    Voice(out, Tone(Waveform::Sine, b5, 0.5f, {0.002f, 0.3f, 0.8f, 0.03f}), 0, 0.0f, 0.07f, 1.0f);
    Voice(out, ding(e6, 0.12f, 0.25f), 0, 0.075f, 0.25f, 1.0f);
    Voice(out, Tone(Waveform::Sine, e6, 0.5f, {0.002f, 0.15f, 0.3f, 0.15f}), 0, 0.075f, 0.25f, 1.0f);
    Play(out, Instrument::Glockenspiel(), 100, 0.1f, 0.2f, 0.2f);
    Space(out, 0.15f, 0.5f);
    return out;
}

// Three shakes of a bead rattle: clusters of tiny bright grains with a soft wooden knock.
SignalBuffer SoundEffects::Rattle() const {
    SignalBuffer out = SignalBuffer::Seconds(0.7f, 1, m_synth.sampleRate());
    // The fixed start value makes each call give the same rattle. Draws go time, centre, gain, so
    // an extra call to random() changes the grains that follow.
    uint32_t rng = 0x5EED1234u;
    auto random = [&rng]() {
        // Relies on unsigned overflow wrapping. Dropping the low 8 bits leaves 24, which a float
        // holds exactly, so the division gives 0 up to but not including 1.
        rng = rng * 1664525u + 1013904223u;
        return static_cast<float>(rng >> 8) / 16777216.0f;
    };
    const float shakes[] = {0.0f, 0.2f, 0.4f};
    const float levels[] = {0.9f, 0.75f, 0.65f};
    for (int s = 0; s < 3; ++s) {
        const float at = shakes[s];
        Voice(out, Tone(Waveform::Sine, 700.0f, 0.3f, {0.001f, 0.015f, 0.0f, 0.01f}), 0, at, 0.02f,
              levels[s]);
        Voice(out,
              Filtered(Tone(Waveform::Noise, 1.0f, 0.15f, {0.02f, 0.08f, 0.0f, 0.05f}), FilterKind::BandPass,
                       2500.0f, 0.5f),
              0, at, 0.1f, levels[s], 900u + s);
        // Grains start within 75 ms of their shake, well before the next one 200 ms later, so the
        // clusters stay apart.
        for (int g = 0; g < 10; ++g) {
            const float t = at + 0.075f * random();
            const float centre = 3000.0f + 3000.0f * random();
            // Ten grains fit in the step of 16, so the seeds don't collide: 1000 to 1009, 1016 to
            // 1025, 1032 to 1041.
            Voice(out, Burst(centre, 2.5f, 0.5f + 0.5f * random(), 0.006f), 0, t, 0.01f, levels[s],
                  1000u + s * 16u + g);
        }
    }
    Space(out, 0.12f, 0.4f);
    return out;
}

// Click of the release, clack of the mirror.
SignalBuffer SoundEffects::CameraShutter() const {
    SignalBuffer out = SignalBuffer::Seconds(0.25f, 1, m_synth.sampleRate());
    // The release clicks a moment in, after the clip's fade-in, so its edge is not cut into a click.
    Voice(out, Burst(3500.0f, 1.5f, 0.9f, 0.005f), 0, 0.002f, 0.01f, 1.0f, 61u);
    Voice(out, Tone(Waveform::Sine, 1800.0f, 0.3f, {0.001f, 0.006f, 0.0f, 0.005f}), 0, 0.002f, 0.01f, 1.0f);
    Voice(out, Burst(2000.0f, 1.2f, 1.0f, 0.012f), 0, 0.07f, 0.02f, 1.0f, 62u);
    Voice(out, Glide(Tone(Waveform::Sine, 420.0f, 0.4f, {0.001f, 0.02f, 0.0f, 0.01f}), 1.5f, 0.02f), 0, 0.07f,
          0.03f, 1.0f);
    Voice(out,
          Filtered(Tone(Waveform::Noise, 1.0f, 0.3f, {0.001f, 0.03f, 0.0f, 0.02f}), FilterKind::LowPass,
                   1200.0f, 0.7f),
          0, 0.075f, 0.04f, 1.0f, 63u);
    Space(out, 0.1f, 0.35f);
    return out;
}

// Two rings of a little bell phone: two sweet tones trilling against each other.
SignalBuffer SoundEffects::PhoneRing() const {
    SignalBuffer out = SignalBuffer::Seconds(1.2f, 1, m_synth.sampleRate());
    const float low = Synth::MidiToHz(84), high = Synth::MidiToHz(88);
    for (float at : {0.0f, 0.6f}) {
        for (int k = 0; k < 2; ++k) {
            const float hz = k == 0 ? low : high;
            SynthVoice bell = Tone(Waveform::Sine, hz, 0.5f, {0.01f, 1.0f, 1.0f, 0.06f});
            bell.tremoloHz = 14.0f;
            bell.tremoloDepth = 1.0f;
            // Half a cycle apart at full depth, the two tones trade places 14 times a second: when
            // one is silent, the other is at full level.
            bell.tremoloPhase = k * 0.5f;
            Voice(out, bell, 0, at, 0.42f, 1.0f);
            // Copied after the tremolo is set, so the overtone pulses with its own tone. A ratio
            // of 2.76 is no whole multiple, which gives the metallic edge.
            SynthVoice partial = bell;
            partial.fixedHz = hz * 2.76f;
            partial.gain = 0.08f;
            Voice(out, partial, 0, at, 0.42f, 1.0f);
        }
    }
    Space(out, 0.15f, 0.5f);
    return out;
}

// The pegs of a wheel ticking past the pointer, slowing down, over a soft whoosh.
SignalBuffer SoundEffects::WheelSpin() const {
    SignalBuffer out = SignalBuffer::Seconds(2.5f, 1, m_synth.sampleRate());
    SynthVoice whoosh = Filtered(Tone(Waveform::Noise, 1.0f, 0.25f, {0.05f, 0.35f, 0.0f, 0.2f}),
                                 FilterKind::BandPass, 800.0f, 0.7f);
    whoosh.cutoffSweep = 0.5f;
    whoosh.sweepTime = 0.15f;
    Voice(out, whoosh, 0, 0.0f, 0.5f, 1.0f, 77u);
    float t = 0.002f; // the first tick after the clip's fade-in, as the shutter's click
    float interval = 0.055f;
    for (int k = 0; t < 2.3f; ++k) {
        const float level = 1.0f - 0.3f * (t / 2.3f);
        const float hz = k % 2 == 0 ? 1900.0f : 1700.0f;
        Voice(out, Tone(Waveform::Sine, hz, 0.7f, {0.001f, 0.006f, 0.0f, 0.005f}), 0, t, 0.01f, level);
        Voice(out, Tone(Waveform::Sine, hz * 0.5f, 0.4f, {0.001f, 0.012f, 0.0f, 0.008f}), 0, t, 0.015f,
              level);
        Voice(out,
              Filtered(Tone(Waveform::Noise, 1.0f, 0.2f, {0.001f, 0.002f, 0.0f, 0.003f}),
                       FilterKind::HighPass, 3500.0f, 0.7f),
              0, t, 0.004f, level, 300u + k);
        t += interval;
        interval *= 1.06f;
    }
    Space(out, 0.1f, 0.4f);
    return out;
}

// "Ta-da": a quick rising arpeggio into a bright chord and a shower of sparkles.
SignalBuffer SoundEffects::WheelReward() const {
    SignalBuffer out = SignalBuffer::Seconds(1.4f, 1, m_synth.sampleRate());
    const Instrument marimba = Instrument::Marimba();
    const Instrument glock = Instrument::Glockenspiel();
    const Instrument brass = Brass();
    const int rise[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        Play(out, marimba, rise[i], 0.08f * i, 0.15f, 0.8f);
        Play(out, glock, rise[i] + 12, 0.08f * i, 0.15f, 0.35f);
    }
    for (int midi : {72, 76, 79, 84})
        Play(out, brass, midi, 0.26f, 0.6f, 0.45f);
    Play(out, marimba, 60, 0.26f, 0.4f, 0.8f);
    Play(out, glock, 96, 0.26f, 0.4f, 0.6f);
    const int sparkle[] = {91, 93, 96, 98, 100, 96, 98, 100, 103};
    // Velocity falls from 0.4 to 0.16 over the nine notes. A much longer list needs a gentler
    // slope: at index 14 the formula turns negative, which would flip the signal.
    for (int i = 0; i < 9; ++i)
        Play(out, glock, sparkle[i], 0.35f + 0.06f * i, 0.2f, 0.4f - 0.03f * i);
    Space(out, 0.35f, 0.65f);
    return out;
}
