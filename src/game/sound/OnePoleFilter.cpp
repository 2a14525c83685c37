/*
 * Keeps a running average of the input in m_state and returns either that average or what remains
 * after subtracting it.
 */
#include "game/sound/OnePoleFilter.h"

#include <algorithm>
#include <cmath>

OnePoleFilter::OnePoleFilter(Mode mode, float cutoffHz, int sampleRate)
    : m_mode(mode), m_sampleRate(sampleRate) {
    SetCutoff(cutoffHz);
}

void OnePoleFilter::SetCutoff(float cutoffHz) {
    // These bounds keep m_a between 0 and 1, so the average moves towards the input without
    // overshooting.
    const float fc = std::clamp(cutoffHz, 1.0f, 0.49f * m_sampleRate);
    m_a = 1.0f - std::exp(-6.28318530718f * fc / m_sampleRate);
}

float OnePoleFilter::Process(float x) {
    m_state += m_a * (x - m_state);
    return m_mode == Mode::LowPass ? m_state : x - m_state;
}
