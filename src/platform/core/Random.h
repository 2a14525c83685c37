#pragma once
// Uniform random numbers for gameplay: floats in [a, b] with both ends included, ints in [a, b).
// Seedable so headless runs (--seed) and tests repeat exactly.
#include <cstdint>
#include <random>

namespace mew {

class Random {
public:
    static void InitState(uint64_t seed) {
        Engine().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    }
    static float Range(float a, float b) {
        double u = static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max());
        return static_cast<float>(a + (b - a) * u);
    }
    // a <= result < b; returns a when the range is empty.
    static int Range(int a, int b) {
        if (b <= a) return a;
        return a + static_cast<int>(Engine()() % static_cast<uint32_t>(b - a));
    }
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Engine() {
        static std::mt19937 gen{5489u};
        return gen;
    }
};

} // namespace mew
