/*
 * Adds the reverberation of each input channel separately. A sample loses its low end, passes
 * through eight combs side by side whose outputs are summed, then through three all-passes in
 * turn. Each channel has its own delay lines, and the shared runner feeds them sample by sample,
 * with a warm-up length for circular input.
 */
#include "game/sound/Reverb.h"

#include "game/sound/DampedComb.h"
#include "game/sound/WetEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Lengths in frames at 44100 Hz, which Channel scales to the actual rate: 1103 becomes 1200 at
// 48000 Hz.
constexpr std::array<int, 8> kCombFrames = {1103, 1171, 1249, 1321, 1399, 1453, 1531, 1607};
constexpr std::array<int, 3> kAllpassFrames = {241, 353, 563};
constexpr int kStereoSpread = 29;
constexpr float kAllpassGain = 0.5f;
constexpr float kWarmUpSeconds = 6.0f;

struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float x) {
        // The oldest sample must be read before its slot is overwritten, so the delay equals the
        // line's length.
        const float b = line[pos];
        line[pos] = DampedComb::Flush(x + b * kAllpassGain);
        if (++pos == line.size()) pos = 0;
        return b - x;
    }
};

struct Channel {
    std::array<DampedComb, kCombFrames.size()> combs;
    std::array<Allpass, kAllpassFrames.size()> allpasses;
    float hp = 0.0f;
    Channel(int sampleRate, int spread) {
        const float scale = sampleRate / 44100.0f;
        for (size_t i = 0; i < combs.size(); ++i)
            combs[i].line.assign(static_cast<size_t>((kCombFrames[i] + spread) * scale), 0.0f);
        for (size_t i = 0; i < allpasses.size(); ++i)
            allpasses[i].line.assign(static_cast<size_t>((kAllpassFrames[i] + spread) * scale), 0.0f);
    }
    float Process(float x, float feedback, float damping) {
        // Keep the low end out of the tail: a muddy reverb is what makes small speakers boom.
        hp += 0.03f * (x - hp);
        // Subtracting the slow average leaves the highs, and 0.125 offsets the summing of eight
        // combs.
        x = (x - hp) * 0.125f;
        float out = 0.0f;
        for (auto& c : combs)
            out += c.Process(x, feedback, damping);
        for (auto& a : allpasses)
            out = a.Process(out);
        return out;
    }
};

} // namespace

Reverb::Reverb(float roomSize, float damping)
    : m_feedback(0.7f + 0.26f * std::clamp(roomSize, 0.0f, 1.0f)),
      m_damping(std::clamp(damping, 0.0f, 1.0f)) {}

SignalBuffer Reverb::Render(const SignalBuffer& input, bool circular, float tailSeconds) const {
    SignalBuffer out(wet::OutputFrames(input, circular, tailSeconds), input.channels(), input.sampleRate());
    // Sound older than the warm-up has died away by more than 100 dB, so the whole loop need not be
    // run through.
    const size_t warm = static_cast<size_t>(kWarmUpSeconds * input.sampleRate());
    for (int c = 0; c < input.channels(); ++c) {
        // Fresh state per channel keeps one side's tail out of the other. The second channel's
        // lines are 29 frames longer before scaling.
        Channel state(input.sampleRate(), c * kStereoSpread);
        wet::RunChannel(input, out, c, circular, warm,
                        [&](float x) { return state.Process(x, m_feedback, m_damping); });
    }
    return out;
}
