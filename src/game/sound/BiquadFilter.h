#pragma once
// Second-order filter (the usual cookbook forms), 12 dB per octave with a resonance control.

class BiquadFilter {
public:
    enum class Mode { LowPass, HighPass, BandPass };

    BiquadFilter(Mode mode, float cutoffHz, float q, int sampleRate);

    // Recomputes the coefficients; cheap enough to call every few dozen samples for sweeps.
    void SetCutoff(float cutoffHz);
    float Process(float x);

private:
    Mode m_mode;
    float m_q;
    int m_sampleRate;
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_z1 = 0, m_z2 = 0;
};
