/*
 * Produces one sample per call from a phase counted in cycles, kept in [0, 1) and advanced by
 * frequency over sample rate. Noise bypasses the phase and steps its own integer state.
 */
#include "game/sound/Oscillator.h"

#include <cmath>

namespace {

// Smooths the step of a naive square/saw over one sample on each side of the edge.
double PolyBlep(double t, double dt) {
    // Just after the edge the correction rises from -1 to 0; just before it, it climbs from 0
    // towards 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

// Zero is replaced as a seed because xorshift would stay at zero forever.
Oscillator::Oscillator(Waveform wave, int sampleRate, uint32_t seed, double startPhase)
    : m_wave(wave), m_invRate(1.0 / sampleRate), m_phase(startPhase - std::floor(startPhase)),
      m_noise(seed ? seed : 0x9E3779B9u) {}

float Oscillator::SinCycles(double cycles) {
    // The polynomial is accurate only near zero, so the cycle is folded into a quarter on each
    // side: 0.4 becomes 0.1, which has the same sine.
    float x = static_cast<float>(cycles - std::floor(cycles + 0.5)); // [-0.5, 0.5)
    if (x > 0.25f)
        x = 0.5f - x;
    else if (x < -0.25f)
        x = -0.5f - x;
    const float z = x * 6.28318530718f;
    const float z2 = z * z;
    return z * (1.0f + z2 * (-1.0f / 6.0f + z2 * (1.0f / 120.0f + z2 * (-1.0f / 5040.0f + z2 / 362880.0f))));
}

float Oscillator::Next(float frequencyHz) {
    if (m_wave == Waveform::Noise) {
        // xorshift32: cheap, and the same seed always gives the same hiss.
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        return static_cast<float>(static_cast<int32_t>(m_noise)) * (1.0f / 2147483648.0f);
    }
    // With at most half a cycle per sample, one subtraction is enough to wrap the phase.
    const double dt = std::fmin(frequencyHz * m_invRate, 0.5);
    const double t = m_phase;
    double out = 0.0;
    switch (m_wave) {
    case Waveform::Sine:
        out = SinCycles(t);
        break;
    case Waveform::Triangle:
        out = 1.0 - 4.0 * std::fabs(t - 0.5);
        break;
    case Waveform::Saw:
        out = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
    case Waveform::Square: {
        double t2 = t + 0.5;
        if (t2 >= 1.0) t2 -= 1.0;
        // The square rises at phase 0 and falls at 0.5; t2 shifts the falling edge to 0 so the
        // same correction serves both.
        out = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(t2, dt);
        break;
    }
    case Waveform::Noise:
        break;
    }
    m_phase += dt;
    if (m_phase >= 1.0) m_phase -= 1.0;
    return static_cast<float>(out);
}
