/*
 * Bends loud samples under a ceiling one at a time, with no state kept between them.
 */
#include "game/sound/SoftLimiter.h"

#include "game/sound/SignalBuffer.h"

#include <algorithm>
#include <cmath>

SoftLimiter::SoftLimiter(float ceiling, float knee)
    : m_ceiling(std::clamp(ceiling, 0.01f, 1.0f)), m_knee(std::clamp(knee, 0.0f, 0.99f)) {}

float SoftLimiter::Process(float x) const {
    const float a = std::fabs(x) / m_ceiling;
    if (a <= m_knee) return x;
    // The knee's cap of 0.99 keeps this above zero, since the next line divides by it.
    const float room = 1.0f - m_knee;
    const float bent = m_knee + room * std::tanh((a - m_knee) / room);
    return std::copysign(bent * m_ceiling, x);
}

void SoftLimiter::Apply(SignalBuffer& buffer) const {
    for (float& s : buffer.data())
        s = Process(s);
}
