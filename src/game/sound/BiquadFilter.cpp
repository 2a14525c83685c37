/*
 * Turns a mode, cutoff and Q into five normalised coefficients, then filters one sample at a time
 * with them. The constructor and later sweeps share SetCutoff, which leaves the delay values m_z1
 * and m_z2 alone, so a moving cutoff carries the running signal on instead of restarting it.
 */
#include "game/sound/BiquadFilter.h"

#include <algorithm>
#include <cmath>

BiquadFilter::BiquadFilter(Mode mode, float cutoffHz, float q, int sampleRate)
    : m_mode(mode), m_q(std::max(0.1f, q)), m_sampleRate(sampleRate) {
    SetCutoff(cutoffHz);
}

void BiquadFilter::SetCutoff(float cutoffHz) {
    // The upper limit, 19845 Hz at 44100, keeps w below pi, so sin(w) and alpha stay positive.
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * m_sampleRate);
    const float w = 6.28318530718f * fc / m_sampleRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * m_q);
    const float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (m_mode) {
    case Mode::LowPass:
        b0 = (1.0f - cw) * 0.5f;
        b1 = 1.0f - cw;
        b2 = b0;
        break;
    case Mode::HighPass:
        b0 = (1.0f + cw) * 0.5f;
        b1 = -(1.0f + cw);
        b2 = b0;
        break;
    case Mode::BandPass: // 0 dB at the centre
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    }
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.0f * cw / a0;
    m_a2 = (1.0f - alpha) / a0;
}

float BiquadFilter::Process(float x) {
    // Transposed direct form II: few state variables, well behaved when coefficients move.
    const float y = m_b0 * x + m_z1;
    // Reads the old m_z2, so it must run before the next line overwrites it.
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return y;
}
