// Preference store costs: map-served reads, writes into the open transaction, and the commit (fsync)
// that every committing PlayerPrefsManager write pays.
#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each benchmark works on a store in its own temporary directory, so no keys carry over between
// them. The directory object is declared before the store and therefore destroyed after it, which
// lets the store close before its files are removed. Writes gather in an open transaction until
// Save, and where Save stands relative to the timed section decides whether a benchmark measures
// the commit.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        // mkdtemp replaces the six X characters in place, so it needs this writable string rather
        // than a literal.
        std::string templ = (std::filesystem::temp_directory_path() / "mewstack-bench-XXXXXX").string();
        path = mkdtemp(templ.data());
        mew::Log::SetQuiet(true);
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    mew::PreferenceStore store(dir.path);
    for (int i = 0; i < 200; ++i)
        store.SetInt("KEY_" + std::to_string(i), i);
    store.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("KEY_117", -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

// Writes without a commit: the map update plus one upsert inside the open transaction.
void BM_SetIntUncommitted(benchmark::State& state) {
    BenchDir dir;
    mew::PreferenceStore store(dir.path);
    int i = 0;
    for (auto _ : state) {
        // Keys wrap after 200, so write 205 puts 205 into KEY_5 and the set of keys stops growing.
        store.SetInt("KEY_" + std::to_string(i % 200), i);
        ++i;
    }
    store.Save();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntUncommitted);

void BM_SetStringUnlockList(benchmark::State& state) {
    BenchDir dir;
    mew::PreferenceStore store(dir.path);
    std::string list = "1";
    for (int i = 1; i < 81; ++i)
        list += "%0";
    for (auto _ : state)
        store.SetString("SKINS_UNLOCKED_KEY", list);
    store.Save();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringUnlockList);

// One write and its commit: the latency of a committing write.
void BM_SetAndSave(benchmark::State& state) {
    BenchDir dir;
    mew::PreferenceStore store(dir.path);
    int i = 0;
    for (auto _ : state) {
        store.SetInt("PLAYER_COINS_KEY", i++);
        store.Save();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetAndSave)->UseRealTime();

// Commit of a batch of N writes.
void BM_SaveBatch(benchmark::State& state) {
    BenchDir dir;
    mew::PreferenceStore store(dir.path);
    const int n = static_cast<int>(state.range(0));
    // The round shifts the values, so KEY_0 gets 0, then 1, then 2, and each commit has changed
    // data to write.
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i)
            store.SetInt("KEY_" + std::to_string(i), round + i);
        ++round;
        state.ResumeTiming();
        store.Save();
    }
}
BENCHMARK(BM_SaveBatch)->Arg(1)->Arg(50)->Arg(500)->UseRealTime();

// What a purchase costs through the facade: read, write, commit.
void BM_UnlockSkin(benchmark::State& state) {
    BenchDir dir;
    mew::PreferenceStore store(dir.path);
    // The facade is pointed at a local store, so it must be given nullptr before that store is
    // destroyed.
    PlayerPrefsManager::SetStore(&store);
    PlayerPrefsManager::loadSkinsAndFaces();
    int id = 1;
    for (auto _ : state) {
        PlayerPrefsManager::unlockSkin(id, id % 2);
        // Ids run from 1 to 80 and then wrap to 1, so later passes unlock ids already seen.
        id = id % 80 + 1;
    }
    PlayerPrefsManager::SetStore(nullptr);
}
BENCHMARK(BM_UnlockSkin)->UseRealTime();

void BM_OpenStore(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner scope closes the filled store before the timed opens begin.
        mew::PreferenceStore store(dir.path);
        for (int i = 0; i < 300; ++i)
            store.SetInt("KEY_" + std::to_string(i), i);
    }
    for (auto _ : state) {
        mew::PreferenceStore store(dir.path);
        benchmark::DoNotOptimize(store.Entries().size());
    }
}
BENCHMARK(BM_OpenStore)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
