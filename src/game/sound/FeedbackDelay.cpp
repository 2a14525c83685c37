/*
 * Runs each input channel through its own damped delay line and returns just the echoes. The line
 * is built anew per channel, so no echo state passes between channels or between calls, and Render
 * can stay const.
 */
#include "game/sound/FeedbackDelay.h"

#include "game/sound/DampedComb.h"
#include "game/sound/WetEffect.h"

#include <algorithm>

FeedbackDelay::FeedbackDelay(float delaySeconds, float feedback, float damping)
    : m_delay(std::max(0.001f, delaySeconds)), m_feedback(std::clamp(feedback, 0.0f, 0.95f)),
      m_damping(std::clamp(damping, 0.0f, 0.99f)) {}

SignalBuffer FeedbackDelay::Render(const SignalBuffer& input, bool circular, float tailSeconds) const {
    SignalBuffer out(wet::OutputFrames(input, circular, tailSeconds), input.channels(), input.sampleRate());
    for (int c = 0; c < input.channels(); ++c) {
        // A 0.2 s delay becomes 0.214 s on channel 1; mono input has channel 0 alone and keeps the
        // plain delay.
        const float seconds = m_delay * (c == 1 ? 1.07f : 1.0f);
        DampedComb comb(static_cast<size_t>(seconds * input.sampleRate()));
        // Warm up on the loop's end; echoes older than a dozen repeats are inaudible.
        wet::RunChannel(input, out, c, circular, 12 * comb.line.size(),
                        [&](float x) { return comb.Process(x, m_feedback, m_damping); });
    }
    return out;
}
