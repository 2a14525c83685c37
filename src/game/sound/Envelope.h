#pragma once
// ADSR amplitude envelope. The value is attack ramp x decay curve x release taper, so every stage
// joins without a corner: the attack is a raised cosine, the decay an exponential towards the
// sustain level (decay is its time constant), the release a squared taper that ends at exactly 0.
#include <cstddef>

struct EnvelopeShape {
    float attack = 0.005f; // seconds
    float decay = 0.3f;    // time constant, seconds
    float sustain = 1.0f;  // level held after the decay, 0..1
    float release = 0.08f; // seconds after the gate closes
};

class Envelope {
public:
    Envelope(const EnvelopeShape& shape, int sampleRate, float gateSeconds);

    float Next();
    // Frames until the envelope reaches 0 (gate plus release), or until a sound with no sustain has
    // decayed below -80 dB, whichever comes first.
    size_t Frames() const { return m_endFrames; }

private:
    size_t m_attackFrames;
    size_t m_gateFrames;
    size_t m_releaseFrames;
    size_t m_endFrames;
    float m_sustain;
    float m_decayCoeff;
    float m_decayLevel = 1.0f;
    size_t m_n = 0;
};
