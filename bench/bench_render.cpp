// Drawing one frame offscreen (software renderer into memory): 300 world sprites and 200 UI
// elements (images, sliced panels, labels with an inline icon), plus the heap allocations a
// steady-state frame makes (counted by a global operator new).
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDraw.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace mew;

namespace {

// Times an SDL-backed scene three ways: the full offscreen frame, the draw list alone, and the
// allocations of a frame. Each benchmark builds its own Scene500, which makes the engine, loads
// the scene and runs a few frames before timing starts. Its flag decides whether the backend draws
// every frame. Textures are made in code from a packed colour, so no asset files are needed for
// the sprites.
SpritePtr Solid(uint32_t rgb, int size) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = size;
    tex->rgba.resize(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < tex->rgba.size(); i += 4) {
        // The colour is packed as 0xRRGGBB: 0xff8080 gives the bytes ff, 80, 80.
        tex->rgba[i] = (rgb >> 16) & 0xff, tex->rgba[i + 1] = (rgb >> 8) & 0xff,
        tex->rgba[i + 2] = rgb & 0xff;
        // i counts bytes, so i / 4 is the pixel: pixels 0, 7, 14 and so on are fully transparent
        // and the rest opaque, which keeps the texture from being uniformly opaque.
        tex->rgba[i + 3] = static_cast<uint8_t>((i / 4) % 7 == 0 ? 0 : 255);
    }
    auto s = std::make_shared<Sprite>();
    s->texture = tex;
    s->rect = {0, 0, size, size};
    // A quarter of the side on each edge: 16 for the 64-pixel panel, leaving a 32-pixel middle for
    // the sliced images.
    s->borderL = s->borderR = s->borderT = s->borderB = size / 4.0f;
    return s;
}

// Owns the engine, so the loaded scene is usable for as long as this object lives. Keep it in
// scope for the whole benchmark.
struct Scene500 {
    std::unique_ptr<Engine> engine;
    explicit Scene500(bool draw) {
        SdlBackendDesc d;
        d.headless = true;
        d.drawEveryFrame = draw;
        engine = std::make_unique<Engine>(CreateSdlBackend(d));
        engine->scenes().RegisterScene(0, "Bench", [](SceneLoad& load) {
            Scene& s = load.scene();
            SceneObject* cam = s.CreateObject("Main Camera");
            cam->transform().SetPosition({0, 0, -10});
            cam->AddComponent<Camera>();
            SpritePtr sprites[3] = {Solid(0xff8080, 128), Solid(0x80ff80, 128), Solid(0x8080ff, 128)};
            for (int i = 0; i < 300; ++i) {
                SceneObject* o = s.CreateObject("Sprite");
                const int column = i % 20, row = i / 20;
                // Twenty columns by fifteen rows, x from -2.5 to 2.44 and y from -4.5 to 3.9.
                o->transform().SetPosition({-2.5f + column * 0.26f, -4.5f + row * 0.6f, 0});
                // This turns 75 of the 300; sprite 100, for example, gets 700 % 360 = 340 degrees.
                if (i % 4 == 0)
                    o->transform().SetLocalEulerZ(static_cast<float>(i * 7 % 360)); // a few turned ones
                auto* sr = o->AddComponent<SpriteRenderer>();
                sr->sprite = sprites[i % 3];
                // Cycles of 3 textures and 5 sorting orders give 15 combinations, so sprites
                // created one after another differ in both.
                sr->sortingOrder = i % 5;
            }
            SceneObject* canvas = s.CreateObject("Canvas");
            EnsureRect(canvas);
            canvas->AddComponent<Canvas>();
            SpritePtr panel = Solid(0xffffff, 64);
            for (int i = 0; i < 200; ++i) {
                SceneObject* o = s.CreateObject("Ui", canvas);
                auto* r = EnsureRect(o);
                r->anchorMin = r->anchorMax = r->pivot = {0, 0};
                const int column = i % 10, row = i / 10;
                // Steps of 105 and 95 leave gaps of 5 between elements of 100 by 90.
                r->anchoredPosition = {static_cast<float>(column * 105), static_cast<float>(row * 95)};
                r->sizeDelta = {100, 90};
                // Of the 200 elements, 50 become labels, 50 sliced images (i % 4 == 1) and 100
                // simple images (even i).
                if (i % 4 == 3) {
                    auto* l = o->AddComponent<Label>();
                    l->SetText("<sprite=15> " + std::to_string(i * 25));
                    l->fontSize = 30;
                } else {
                    auto* img = o->AddComponent<Image>();
                    img->sprite = panel;
                    img->type = i % 2 ? Image::Type::Sliced : Image::Type::Simple;
                    img->color = Color(1, 1, 1, 0.8f);
                }
            }
        });
        engine->scenes().LoadScene(0);
        for (int i = 0; i < 10; ++i)
            engine->RunFrame(); // uploads, glyphs and buffers settle
    }
};

void BM_OffscreenFrame(benchmark::State& state) {
    Scene500 scene(true);
    for (auto _ : state)
        scene.engine->RunFrame();
    // One item is one frame, so the items rate in the report reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// Building the draw list alone (what a windowed frame costs before the GPU takes over).
void BM_BuildDrawList(benchmark::State& state) {
    // BuildFrameDrawList is handed just the list to fill, not the scene, so this local must stay
    // alive although the loop does not mention it. No frame runs inside the loop, so the scene
    // stands still between builds.
    Scene500 scene(false);
    DrawList list;
    for (auto _ : state) {
        BuildFrameDrawList(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The counter is read right before and after RunFrame, which keeps allocations made between
// iterations out of the total. It is process-wide, so allocations by other threads during a frame
// are included.
void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
    Scene500 scene(true);
    size_t total = 0, frames = 0;
    for (auto _ : state) {
        size_t before = benchsupport::AllocationCount();
        scene.engine->RunFrame();
        total += benchsupport::AllocationCount() - before;
        ++frames;
    }
    // The guard avoids dividing by zero if no iteration ran.
    state.counters["allocs/frame"] = frames ? static_cast<double>(total) / frames : 0;
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
