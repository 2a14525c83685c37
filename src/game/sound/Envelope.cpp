/*
 * Computes a gain per frame as the product of three independent stages, driven by the frame
 * counter m_n. The constructor turns seconds into frames once; Next then has to be called once per
 * output frame, in order, since both m_n and the decay level advance with it.
 */
#include "game/sound/Envelope.h"

#include <algorithm>
#include <cmath>

Envelope::Envelope(const EnvelopeShape& shape, int sampleRate, float gateSeconds)
    : m_attackFrames(static_cast<size_t>(std::max(0.001f, shape.attack) * sampleRate)),
      m_gateFrames(static_cast<size_t>(std::max(0.0f, gateSeconds) * sampleRate)),
      m_releaseFrames(static_cast<size_t>(std::max(0.003f, shape.release) * sampleRate)),
      m_sustain(std::clamp(shape.sustain, 0.0f, 1.0f)),
      m_decayCoeff(shape.decay > 0.0f ? std::exp(-1.0f / (shape.decay * sampleRate)) : 0.0f) {
    m_endFrames = m_gateFrames + m_releaseFrames;
    if (m_sustain <= 0.0f) {
        // exp(-9.2) is about 0.0001, or -80 dB. A decay of 0.3 s thus gives 2.76 s after the
        // attack, used if gate plus release is longer.
        const auto faded =
            m_attackFrames + static_cast<size_t>(9.2f * std::max(0.0f, shape.decay) * sampleRate);
        m_endFrames = std::min(m_endFrames, std::max<size_t>(faded, 1));
    }
}

float Envelope::Next() {
    const size_t n = m_n++;
    float attack = 1.0f;
    if (n < m_attackFrames) {
        const float x = static_cast<float>(n) / m_attackFrames;
        attack = 0.5f - 0.5f * std::cos(3.14159265f * x);
    }
    float decay = 1.0f;
    if (n >= m_attackFrames) {
        decay = m_sustain + (1.0f - m_sustain) * m_decayLevel;
        m_decayLevel *= m_decayCoeff;
    }
    float release = 1.0f;
    // A gate shorter than the attack still works: the taper multiplies whatever level the ramp has
    // reached.
    if (n >= m_gateFrames) {
        const float r = static_cast<float>(n - m_gateFrames) / m_releaseFrames;
        release = r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
    }
    return attack * decay * release;
}
