#pragma once
// Keeps every sample under a ceiling without the hard edge of clipping: below the knee the signal
// passes untouched, above it the curve bends smoothly (tanh) towards the ceiling and never passes it.
class SignalBuffer;

class SoftLimiter {
public:
    explicit SoftLimiter(float ceiling = 0.9f, float knee = 0.7f);

    float Process(float x) const;
    void Apply(SignalBuffer& buffer) const;

    float ceiling() const { return m_ceiling; }

private:
    float m_ceiling;
    float m_knee; // fraction of the ceiling where bending starts
};
