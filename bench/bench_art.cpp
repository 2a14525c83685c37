// How long the procedural art takes at load: the whole library, and its main pieces.
#include "game/art/ArtCatalog.h"
#include "game/art/ArtLibrary.h"
#include "game/art/CatArt.h"
#include "game/art/FaceArt.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

// The library timings construct a new ArtLibrary in each iteration, so its construction and
// destruction are timed along with the build. The skin and face timings load their descriptions
// once and then draw one picture per iteration. Results pass through DoNotOptimize so the compiler
// cannot discard the drawing.
static void BM_BuildAllArt(benchmark::State& state) {
    mew::Log::SetQuiet(true);
    for (auto _ : state) {
        ArtLibrary lib;
        lib.BuildAll();
        benchmark::DoNotOptimize(lib.Sprites().Size());
        state.counters["sprites"] = static_cast<double>(lib.Sprites().Size());
        state.counters["pages"] = static_cast<double>(lib.Sprites().Pages().size());
    }
}
BENCHMARK(BM_BuildAllArt)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest single step a loading frame may see with the default budget.
static void BM_SlowestBuildStep(benchmark::State& state) {
    mew::Log::SetQuiet(true);
    for (auto _ : state) {
        ArtLibrary lib;
        // Reset for each library, so the counter reports the last build's longest step, not the
        // longest of both iterations.
        double worst = 0;
        bool done = false;
        while (!done) {
            auto t0 = std::chrono::steady_clock::now();
            // The step that returns true is timed too, since the flag is tested only after the
            // measurement.
            done = lib.BuildStep();
            worst = std::max(
                worst,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["worst_step_ms"] = worst;
    }
}
BENCHMARK(BM_SlowestBuildStep)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_DrawSkin(benchmark::State& state) {
    std::vector<SkinDesc> skins = ArtCatalog::LoadSkins(std::string(MEWSTACK_DATA_DIR) + "/skins.json");
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps round the list, so the time averages over different skins: three would
        // go 0, 1, 2, 0. The list must not be empty, as the remainder needs a nonzero size.
        auto img = CatArt::DrawSkin(skins[i++ % skins.size()], "s");
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_DrawSkin)->Unit(benchmark::kMicrosecond);

static void BM_DrawFace(benchmark::State& state) {
    std::vector<FaceDesc> faces = ArtCatalog::BuiltInFaces();
    size_t i = 0;
    for (auto _ : state) {
        auto img = FaceArt::DrawFace(faces[i++ % faces.size()], "f");
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_DrawFace)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
