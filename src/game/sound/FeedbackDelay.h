#pragma once
// An echo: the signal repeats after a delay, each repeat softer and duller. The right channel
// repeats a little later than the left, which spreads the echoes across the stereo field.
#include "game/sound/SignalBuffer.h"

class FeedbackDelay {
public:
    FeedbackDelay(float delaySeconds, float feedback, float damping = 0.3f);

    // Wet signal only. With circular the echoes of the end fall over the start (for loops);
    // otherwise the output is extended by tailSeconds.
    SignalBuffer Render(const SignalBuffer& input, bool circular, float tailSeconds = 1.0f) const;

private:
    float m_delay;
    float m_feedback;
    float m_damping;
};
