/*
 * Turns a song into a stereo loop. Each note is rendered dry to mono, then added with wrap-around
 * to the mix and, scaled by the part's sends, to a reverb bus and a delay bus. The delay runs
 * first because its echoes feed both the mix and the reverb bus, so the reverb must come after it.
 * Loudness scaling and limiting work on the finished sum.
 */
#include "game/sound/LoopRenderer.h"

#include "game/sound/FeedbackDelay.h"
#include "game/sound/Reverb.h"
#include "game/sound/SoftLimiter.h"
#include "game/sound/Synth.h"

#include <cmath>
#include <unordered_map>

namespace {

// Music sits under the effects: the ceiling leaves headroom for one-shots mixed over it.
constexpr float kCeiling = 0.9f;

// Only a beat within 1e-6 of a half is moved: with swing 0.6, beat 2.5 becomes 2.6, while 2.25 and
// 2.75 stay put.
double Swung(double beat, double swing) {
    const double whole = std::floor(beat);
    return std::fabs(beat - whole - 0.5) < 1e-6 ? whole + swing : beat;
}

} // namespace

size_t LoopRenderer::Frames(const Song& song) const {
    const double framesPerBeat = 60.0 / song.bpm * m_sampleRate;
    return static_cast<size_t>(std::lround(song.Beats() * framesPerBeat));
}

SignalBuffer LoopRenderer::Render(const Song& song) const {
    const double framesPerBeat = 60.0 / song.bpm * m_sampleRate;
    const size_t frames = Frames(song);
    SignalBuffer mix(frames, 2, m_sampleRate);
    SignalBuffer reverbBus(frames, 2, m_sampleRate);
    SignalBuffer delayBus(frames, 2, m_sampleRate);
    const Synth synth(m_sampleRate);

    for (size_t p = 0; p < song.parts.size(); ++p) {
        const SongPart& part = song.parts[p];
        // Repeated notes (drums, ostinatos) are rendered once.
        std::unordered_map<uint64_t, std::vector<float>> cache;
        for (const Note& note : part.notes) {
            const auto gateFrames = static_cast<uint64_t>(std::lround(note.beats * framesPerBeat));
            const auto level = static_cast<uint64_t>(std::lround(std::fmax(0.0f, note.velocity) * 64.0f));
            // The key packs pitch from bit 56, level from bit 40 and gate length below that. Level
            // is velocity in 64ths, so 0.8 gives 51. The render call uses these same rounded
            // values, so a cached note doesn't depend on which of its near-equals came first.
            const uint64_t key = (static_cast<uint64_t>(note.midi & 0xff) << 56) | (level << 40) | gateFrames;
            auto it = cache.find(key);
            if (it == cache.end()) {
                // Built only from part, pitch and level, so rendering the same song again passes
                // the same seeds.
                const auto seed = static_cast<uint32_t>(p * 7919u + note.midi * 131u + level);
                it = cache
                         .emplace(key, part.instrument.Render(synth,
                                                              Synth::MidiToHz(static_cast<float>(note.midi)),
                                                              static_cast<float>(gateFrames) / m_sampleRate,
                                                              static_cast<float>(level) / 64.0f, seed))
                         .first;
            }
            const long start = std::lround(Swung(note.beat, song.swing) * framesPerBeat);
            mix.AddMono(it->second, start, part.gain, part.pan, true);
            if (part.reverbSend > 0.0f)
                reverbBus.AddMono(it->second, start, part.gain * part.reverbSend, part.pan, true);
            if (part.delaySend > 0.0f)
                delayBus.AddMono(it->second, start, part.gain * part.delaySend, part.pan, true);
        }
    }

    const FeedbackDelay delay(static_cast<float>(song.delayBeats * 60.0 / song.bpm), song.delayFeedback,
                              0.35f);
    SignalBuffer echoes = delay.Render(delayBus, true);
    // Echoes get a little room too, so they sit in the same space as the instruments.
    reverbBus.Add(echoes, 0, 0.5f);
    mix.Add(echoes, 0, 1.0f);
    mix.Add(Reverb(song.reverbRoom, song.reverbDamping).Render(reverbBus, true), 0, 1.0f);

    const float rms = mix.Rms();
    // A silent mix has zero RMS and skips the division. Scaling comes before the limiter because
    // it can push peaks above the ceiling.
    if (rms > 0.0f) mix.Scale(song.targetRms / rms);
    SoftLimiter(kCeiling, 0.75f).Apply(mix);
    return mix;
}
