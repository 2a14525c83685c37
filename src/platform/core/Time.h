#pragma once
// The frame clock as components see it. Set by the engine once per frame (and per fixed step).
#include <cstdint>

namespace mew {

class Time {
public:
    static float deltaTime() { return s_inFixed ? s_fixedDelta : s_delta; }
    static float unscaledDeltaTime() { return s_delta; }
    static float fixedDeltaTime() { return s_fixedDelta; }
    static double time() { return s_time; }
    static double realtimeSinceStartup() { return s_realtime; }
    static uint64_t frameCount() { return s_frame; }
    static float timeScale() { return 1.0f; }
    static bool inFixedStep() { return s_inFixed; }

    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

private:
    friend class Engine;
    static inline float s_delta = 1.0f / 60.0f;
    static inline float s_fixedDelta = kFixedStep;
    static inline double s_time = 0;
    static inline double s_realtime = 0;
    static inline uint64_t s_frame = 0;
    static inline bool s_inFixed = false;
};

} // namespace mew
