// Time to synthesize the game's sounds at load: the whole set (as the loader does it, on a few
// threads), and each clip alone on one thread.
#include "game/sound/GameSounds.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateAll(benchmark::State& state) {
    for (auto _ : state) {
        GameSounds sounds;
        sounds.GenerateAll();
        benchmark::DoNotOptimize(sounds.Clips().data());
    }
}
BENCHMARK(BM_GenerateAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeEverySerially(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : GameSounds::AllNames())
            benchmark::DoNotOptimize(GameSounds::Make(name));
}
BENCHMARK(BM_MakeEverySerially)->Unit(benchmark::kMillisecond);

void BM_Make(benchmark::State& state, const std::string& name) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto clip = GameSounds::Make(name);
        bytes = clip->samples.size() * sizeof(int16_t);
        benchmark::DoNotOptimize(clip);
    }
    state.counters["clip_kB"] = static_cast<double>(bytes) / 1024.0;
}

const bool registered = [] {
    for (const std::string& name : GameSounds::AllNames())
        benchmark::RegisterBenchmark(("BM_Make/" + name).c_str(), BM_Make, name)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
