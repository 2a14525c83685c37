#include "game/sound/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr std::array<int, 8> kCombFrames = {1103, 1171, 1249, 1321, 1399, 1453, 1531, 1607};
constexpr std::array<int, 3> kAllpassFrames = {241, 353, 563};
constexpr int kStereoSpread = 29;
constexpr float kAllpassGain = 0.5f;
constexpr float kWarmUpSeconds = 6.0f;

inline float Flush(float v) {
    return std::fabs(v) < 1e-18f ? 0.0f : v;
}

struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;
    float Process(float x, float feedback, float damping) {
        const float y = line[pos];
        store = Flush(y * (1.0f - damping) + store * damping);
        line[pos] = x + store * feedback;
        if (++pos == line.size()) pos = 0;
        return y;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float x) {
        const float b = line[pos];
        line[pos] = Flush(x + b * kAllpassGain);
        if (++pos == line.size()) pos = 0;
        return b - x;
    }
};

struct Channel {
    std::array<Comb, kCombFrames.size()> combs;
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
    const size_t n = input.frames();
    const int ch = input.channels();
    const size_t outFrames =
        circular ? n : n + static_cast<size_t>(std::max(0.0f, tailSeconds) * input.sampleRate());
    SignalBuffer out(outFrames, ch, input.sampleRate());
    for (int c = 0; c < ch; ++c) {
        Channel state(input.sampleRate(), c * kStereoSpread);
        if (circular && n > 0) {
            // A silent-output pass over the loop's end fills the delay lines; the next pass is then
            // what the reverb sounds like while the loop repeats. Sound older than the warm-up has
            // died away by more than 100 dB, so the whole loop need not be run through.
            const size_t warm = std::min(n, static_cast<size_t>(kWarmUpSeconds * input.sampleRate()));
            for (size_t i = n - warm; i < n; ++i)
                state.Process(input.at(i, c), m_feedback, m_damping);
        }
        for (size_t i = 0; i < outFrames; ++i) {
            const float x = i < n ? input.at(i, c) : 0.0f;
            out.at(i, c) = state.Process(x, m_feedback, m_damping);
        }
    }
    return out;
}
