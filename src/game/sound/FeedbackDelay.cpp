#include "game/sound/FeedbackDelay.h"

#include <algorithm>
#include <cmath>
#include <vector>

FeedbackDelay::FeedbackDelay(float delaySeconds, float feedback, float damping)
    : m_delay(std::max(0.001f, delaySeconds)), m_feedback(std::clamp(feedback, 0.0f, 0.95f)),
      m_damping(std::clamp(damping, 0.0f, 0.99f)) {}

SignalBuffer FeedbackDelay::Render(const SignalBuffer& input, bool circular, float tailSeconds) const {
    const size_t n = input.frames();
    const int ch = input.channels();
    const size_t outFrames =
        circular ? n : n + static_cast<size_t>(std::max(0.0f, tailSeconds) * input.sampleRate());
    SignalBuffer out(outFrames, ch, input.sampleRate());
    for (int c = 0; c < ch; ++c) {
        const float seconds = m_delay * (c == 1 ? 1.07f : 1.0f);
        std::vector<float> line(std::max<size_t>(1, static_cast<size_t>(seconds * input.sampleRate())), 0.0f);
        size_t pos = 0;
        float lp = 0.0f;
        auto step = [&](float x) {
            const float y = line[pos];
            lp = y * (1.0f - m_damping) + lp * m_damping;
            line[pos] = x + lp * m_feedback;
            if (++pos == line.size()) pos = 0;
            return y;
        };
        if (circular) {
            // Warm up on the loop's end; echoes older than a dozen repeats are inaudible.
            const size_t warm = std::min(n, 12 * line.size());
            for (size_t i = n - warm; i < n; ++i)
                step(input.at(i, c));
        }
        for (size_t i = 0; i < outFrames; ++i)
            out.at(i, c) = step(i < n ? input.at(i, c) : 0.0f);
    }
    return out;
}
