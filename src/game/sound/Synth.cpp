/*
 * Renders one layer sample by sample: an oscillator feeds an optional filter, then tremolo and
 * envelope scale the result before it is added to the output. Glide, vibrato and cutoff sweep are
 * worked out at every 16th sample and held in between. Oscillator, filter and envelope are local
 * to the call, so nothing carries over between notes.
 */
#include "game/sound/Synth.h"

#include "game/sound/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr int kControlInterval = 16; // samples between pitch/cutoff updates
}

float Synth::MidiToHz(float midi) {
    // Equal temperament with note 69 at 440 Hz; 12 steps double it, so 81 gives 880.
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

void Synth::AddVoice(std::vector<float>& out, const SynthVoice& voice, float frequencyHz, float gateSeconds,
                     float velocity, uint32_t seed) const {
    Envelope env(voice.envelope, m_sampleRate, gateSeconds);
    const size_t frames = env.Frames();
    // Comes before the early return below, so even a skipped partial extends out with silence.
    if (out.size() < frames) out.resize(frames, 0.0f);

    const float base = (voice.fixedHz > 0.0f ? voice.fixedHz : frequencyHz * voice.pitchRatio) *
                       std::exp2(voice.detuneCents / 1200.0f);
    const float nyquist = 0.45f * m_sampleRate;
    if (voice.wave != Waveform::Noise && base > nyquist)
        return; // an inaudible partial; skipping it also avoids aliasing
    Oscillator osc(voice.wave, m_sampleRate, seed, voice.startPhase);

    std::optional<BiquadFilter> filter;
    const float cutoffBase = voice.cutoffTracksPitch ? voice.cutoff * base : voice.cutoff;
    if (voice.filter != FilterKind::None) {
        const auto mode = voice.filter == FilterKind::LowPass    ? BiquadFilter::Mode::LowPass
                          : voice.filter == FilterKind::HighPass ? BiquadFilter::Mode::HighPass
                                                                 : BiquadFilter::Mode::BandPass;
        filter.emplace(mode, cutoffBase * voice.cutoffSweep, voice.q, m_sampleRate);
    }
    const bool sweeping = filter && voice.cutoffSweep != 1.0f;
    // The decay factor for one 16-sample step. sweep is the cutoff's relative offset from its
    // target and shrinks towards 0: a cutoffSweep of 0.5 at 800 Hz starts at 400 and reaches about
    // 653 Hz after one sweepTime.
    const float sweepCoeff =
        std::exp(-static_cast<float>(kControlInterval) / (std::max(0.001f, voice.sweepTime) * m_sampleRate));
    float sweep = voice.cutoffSweep - 1.0f;

    const float logGlide = std::log(std::max(1e-3f, voice.glideFrom));
    const size_t glideFrames = static_cast<size_t>(voice.glideTime * m_sampleRate);
    const bool gliding = glideFrames > 0 && voice.glideFrom != 1.0f;
    const bool vibrato = voice.vibratoHz > 0.0f && voice.vibratoCents > 0.0f;
    const float invRate = 1.0f / m_sampleRate;
    const float gain = voice.gain * velocity;

    float freq = base;
    for (size_t i = 0; i < frames; ++i) {
        if (i % kControlInterval == 0) {
            const float t = i * invRate;
            freq = base;
            if (gliding && i < glideFrames) {
                const float u = 1.0f - static_cast<float>(i) / glideFrames;
                // u falls from 1 to 0 and is squared, so the pitch slows as it nears the note:
                // from 1.5, the ratio is about 1.11 halfway.
                freq *= std::exp(logGlide * u * u);
            }
            if (vibrato) {
                const float fadeIn = std::clamp((t - voice.vibratoDelay) / 0.25f, 0.0f, 1.0f);
                const float cents = voice.vibratoCents * fadeIn * Oscillator::SinCycles(voice.vibratoHz * t);
                freq *= std::exp2(cents / 1200.0f);
            }
            if (sweeping) {
                filter->SetCutoff(cutoffBase * (1.0f + sweep));
                sweep *= sweepCoeff;
            }
        }
        float s = osc.Next(freq);
        if (filter) s = filter->Process(s);
        if (voice.tremoloDepth > 0.0f) {
            // w runs 0..1, so the level moves between 1 - tremoloDepth and 1.
            const float w =
                0.5f + 0.5f * Oscillator::SinCycles(voice.tremoloHz * i * invRate + voice.tremoloPhase);
            s *= 1.0f - voice.tremoloDepth * w;
        }
        out[i] += s * env.Next() * gain;
    }
}
