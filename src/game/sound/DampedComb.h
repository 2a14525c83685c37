#pragma once
// A delay line whose output is fed back through a one-pole low-pass: each pass round the loop comes
// back softer and duller. The building block of both the echo and the reverb.
#include <cmath>
#include <cstddef>
#include <vector>

struct DampedComb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;

    explicit DampedComb(size_t frames = 1) : line(frames < 1 ? 1 : frames, 0.0f) {}

    // Returns the sample that left the line and puts x plus the damped feedback in its place.
    float Process(float x, float feedback, float damping) {
        const float y = line[pos];
        store = Flush(y * (1.0f - damping) + store * damping);
        line[pos] = x + store * feedback;
        if (++pos == line.size()) pos = 0;
        return y;
    }

    // Denormals in a decaying tail slow the arithmetic down badly; below this nothing is audible.
    static float Flush(float v) { return std::fabs(v) < 1e-18f ? 0.0f : v; }
};
