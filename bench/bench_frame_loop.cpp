// The engine's frame loop under a typical load: 200 objects with a component each, 50 routines waiting
// on shared waits and 100 endless tweens. Reports time per frame and heap allocations per
// steady-state frame (the goal is zero).
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Yielders.h"
#include "platform/tween/Tween.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {
using namespace mew;

// Measures frames of a scene whose objects do little work, so the cost of the loop itself shows.
// Spinner gives Update something to do, Pulser keeps a coroutine going through three kinds of
// wait, and tweens are put on the first 100 objects after the load. Warm-up frames run before the
// allocation count is sampled, so what the pools take while filling stays out of the result.
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

class Pulser : public Component {
public:
    int beats = 0;
    void Start() override { StartRoutine(Beat()); }
    // The loop has no exit, so the routine lasts as long as it is allowed to run. One beat passes
    // through a timed wait, a next-frame wait and an end-of-frame wait in turn.
    Routine Beat() {
        while (true) {
            ++beats;
            co_await Yielders::WaitForSeconds(0.1f);
            co_await NextFrame{};
            co_await Yielders::EndOfFrame();
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine(std::make_unique<HeadlessBackend>());
    engine.scenes().RegisterScene(0, "Bench", [](SceneLoad& load) {
        for (int i = 0; i < 200; ++i) {
            SceneObject* o = load.scene().CreateObject("Obj" + std::to_string(i));
            // A grid 20 wide: object 57 lands in column 17, row 2.
            const int column = i % 20, row = i / 20;
            o->transform().SetPosition({static_cast<float>(column), static_cast<float>(row), 0});
            o->AddComponent<Spinner>();
            if (i < 50) o->AddComponent<Pulser>();
        }
    });
    engine.scenes().LoadScene(0);
    int n = 0;
    for (auto& o : engine.scenes().activeScene()->objects()) {
        // The test sees the old value of n, so objects 0 to 99 get a tween and the 101st ends the
        // loop.
        if (n++ >= 100) break;
        // With -1 loops the tween does not complete, so the load stays the same however many
        // iterations run.
        DOMoveY(o->transform(), 3, 0.7f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 120; ++i)
        engine.RunFrame(); // warm up pools and caches
    uint64_t before = benchsupport::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        engine.RunFrame();
        ++frames;
    }
    // The difference covers the whole timed loop and is averaged, so a rare allocation shows as a
    // small fraction.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(benchsupport::AllocationCount() - before) / static_cast<double>(frames));
    state.counters["routines"] = static_cast<double>(engine.routines().running());
    state.counters["tweens"] = static_cast<double>(engine.tweens().active());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
