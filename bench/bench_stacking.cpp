// The stacking game's logic on the virtual clock: a whole 100-cat run ending in a topple (frames per
// second of game logic and heap allocations per frame, with the real game scene, physics and 50-cat
// pool), and the load of the game scene including the art it draws.
#include "game/core/PlayerPrefsManager.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {
using namespace mew;

struct Game {
    PreferenceStore store{std::filesystem::path{}};
    std::unique_ptr<Engine> engine;
    GameSceneContext ctx;

    explicit Game(int level) {
        PlayerPrefsManager::SetStore(&store);
        PlayerPrefsManager::SetSavedLevel(level);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        engine->scenes().RegisterScene(2, "Game",
                                       [this](SceneLoad& load) { ctx = GameScene::BuildNow(load.scene()); });
        engine->scenes().LoadScene(2);
        engine->RunFrame();
    }
    ~Game() {
        engine.reset();
        PlayerPrefsManager::SetStore(nullptr);
    }
};

// One run: `cats` drops each 0.1 off the cat below, then one 2 units off; until the settlement.
// Returns the frames it took; `allocations` gets the heap allocations made during those frames.
int PlayRun(Game& g, int cats, uint64_t& allocations) {
    CatHandler* ch = g.ctx.catHandler;
    g.ctx.cameraMovement->RestartCameraPosition();
    g.ctx.gameHandler->GUI_StartGame();
    int frames = 0;
    uint64_t before = benchsupport::AllocationCount();
    for (int i = 0; i <= cats; ++i) {
        while (!ch->canDropCat && !g.ctx.gameOverHandler->gameOverState) {
            g.engine->RunFrame();
            ++frames;
        }
        Cat* cat = ch->catInPlay();
        Cat* below = ch->catBelow();
        float x = below ? below->transform().position().x + (i == cats ? 2.0f : 0.1f) : 0.0f;
        cat->transform().SetPosition({x, cat->transform().position().y, 0});
        ch->GUI_DropCat();
    }
    while (!g.ctx.gameOverHandler->settled()) {
        g.engine->RunFrame();
        ++frames;
    }
    allocations = benchsupport::AllocationCount() - before;
    return frames;
}

void BM_HundredCatRunWithTopple(benchmark::State& state) {
    Log::SetQuiet(true);
    Game g(30); // objective 150: the run ends by the topple
    uint64_t allocations = 0;
    PlayRun(g, 60, allocations); // every pool cat used once: skeletons built, pools warm
    g.ctx.gameOverHandler->NextLevel();
    g.engine->Advance(1.1);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.ctx.gameOverHandler->RestartStates();
        g.ctx.catHandler->ResetCurrentCatsIndex();
        g.ctx.gameHandler->ResetScore();
        state.ResumeTiming();
        frames = PlayRun(g, 100, allocations);
    }
    state.counters["frames_per_run"] = frames;
    state.counters["frames_per_second"] =
        benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
    Log::SetQuiet(false);
}
BENCHMARK(BM_HundredCatRunWithTopple)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameSceneLoadWithArt(benchmark::State& state) {
    Log::SetQuiet(true);
    DataFolder::SetRoot(MEWSTACK_DATA_DIR); // the furniture collections are part of the load
    PreferenceStore store{std::filesystem::path{}};
    PlayerPrefsManager::SetStore(&store);
    for (auto _ : state) {
        Engine engine(std::make_unique<HeadlessBackend>());
        engine.scenes().RegisterScene(2, "Game", GameScene::Build);
        auto op = engine.scenes().LoadSceneAsync(2);
        int frames = 0;
        while (!op->isDone()) {
            engine.RunFrame();
            ++frames;
        }
        state.counters["load_frames"] = frames;
    }
    PlayerPrefsManager::SetStore(nullptr);
    Log::SetQuiet(false);
}
BENCHMARK(BM_GameSceneLoadWithArt)->Unit(benchmark::kMillisecond)->Iterations(3);

// A second of the furnished room: the view dragged with one finger, let go, gliding to a stop, the
// lobby button switching as the view passes it, the cats drawn. Counts the heap allocations per frame.
void BM_RoomFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    DataFolder::SetRoot(MEWSTACK_DATA_DIR);
    Game g(1);
    PlayerPrefsManager::SetPlayerFinishedTutorial();
    PlayerPrefsManager::SetPlayerFinishedRoomTutorial();
    using ITEM = FurnitureHandler::FURNITURE_ITEM;
    for (int i = 0; i < 10; ++i)
        g.ctx.furnitureHandler->SetFurnitureSpriteForItem(static_cast<ITEM>(i),
                                                          FurnitureHandler::FURNITURE_COLLECTION::ELEGANT);
    g.ctx.roomHandler->GUI_GoToRoom();
    g.engine->Advance(1.0);
    Input& input = g.engine->input();
    int frames = 0;
    uint64_t inFrames = 0; // the pointer queue of this harness stands for the backend: not counted
    auto frame = [&] {
        uint64_t before = benchsupport::AllocationCount();
        g.engine->RunFrame();
        inFrames += benchsupport::AllocationCount() - before;
        ++frames;
    };
    auto second = [&] {
        for (int stroke = 0; stroke < 3; ++stroke) {
            input.QueuePointer(0, PointerAction::Down, {400, 500});
            frame();
            for (float x = 380; x > 100; x -= 40) {
                input.QueuePointer(0, PointerAction::Move, {stroke == 1 ? 500 - x : x, 500});
                frame();
            }
            input.QueuePointer(0, PointerAction::Up, {100, 500});
            for (int f = 0; f < 12; ++f)
                frame();
        }
    };
    second(); // warm: tweens, layouts and pools at their size
    uint64_t allocations = 0;
    for (auto _ : state) {
        frames = 0;
        inFrames = 0;
        second();
        allocations = inFrames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
    Log::SetQuiet(false);
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
