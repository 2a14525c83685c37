#pragma once
// The gentlest filter: 6 dB per octave. Used to round off edges and to keep rumble out.

class OnePoleFilter {
public:
    enum class Mode { LowPass, HighPass };

    OnePoleFilter(Mode mode, float cutoffHz, int sampleRate);

    void SetCutoff(float cutoffHz);
    float Process(float x);

private:
    Mode m_mode;
    int m_sampleRate;
    float m_a = 1.0f;
    float m_state = 0.0f;
};
