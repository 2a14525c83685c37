#pragma once
// One periodic (or noise) source. Phase is kept in double so long pads stay in tune; square and saw
// are band-limited with polyBLEP so high notes do not alias into harsh whistles.
#include <cstdint>

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

class Oscillator {
public:
    Oscillator(Waveform wave, int sampleRate, uint32_t seed = 1, double startPhase = 0.0);

    // Next sample in [-1, 1] at the given frequency (ignored for noise).
    float Next(float frequencyHz);

    // sin(2*pi*cycles) without the libm call; accurate to about 1e-5.
    static float SinCycles(double cycles);

private:
    Waveform m_wave;
    double m_invRate;
    double m_phase;
    uint32_t m_noise;
};
