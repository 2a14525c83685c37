#pragma once
// A small, cheap room: parallel damped comb filters into series all-pass filters per channel, with
// slightly different lengths left and right for width. Returns only the wet signal so callers can
// feed it from a send bus.
#include "game/sound/SignalBuffer.h"

class Reverb {
public:
    // roomSize 0..1 sets the ring time, damping 0..1 how quickly highs die away.
    explicit Reverb(float roomSize = 0.75f, float damping = 0.45f);

    // With circular the input is treated as a loop: the tail of its end rings over its start, so the
    // result loops seamlessly. Otherwise the output is extended by tailSeconds.
    SignalBuffer Render(const SignalBuffer& input, bool circular, float tailSeconds = 1.5f) const;

private:
    float m_feedback;
    float m_damping;
};
