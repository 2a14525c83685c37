// 50 cat skeletons animating and 3 particle systems emitting, one engine frame per iteration, with
// the quads the draw list would take from them.
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

using namespace mew;

namespace {

// Times an engine frame together with collecting its quads. One cat skeleton, built in code from
// plain opaque white sprites, is shared by 50 renderers, and one spark sprite is shared by three
// particle systems. The objects are created directly in the active scene, whose registered builder
// is empty, and are kept as raw pointers so the timed loop can call AppendQuads on them. Setup and
// a long advance of the clock come before the loop, so neither is timed.
SpritePtr Square(const char* name, int w, int h) {
    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = tex;
    s->rect = {0, 0, w, h};
    return s;
}

// Roughly the game's cat: body, head, two ears, tail, four paws, face; breathing, tail wag, ear flicks.
SkeletonDataPtr CatSkeleton() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "cat";
    d->AddBone({.name = "root"});
    d->AddBone({.name = "body", .parent = "root"});
    // A bone names its parent by string, and here a parent is added before its children; keep that
    // order when adding bones.
    d->AddBone({.name = "head", .parent = "body", .y = 0.45f});
    d->AddBone({.name = "earL", .parent = "head", .x = -0.25f, .y = 0.3f});
    d->AddBone({.name = "earR", .parent = "head", .x = 0.25f, .y = 0.3f});
    d->AddBone({.name = "tail", .parent = "body", .x = -0.6f});
    // The paws end up at x = -0.45, -0.15, 0.15 and 0.45, evenly spread under the body.
    for (int i = 0; i < 4; ++i)
        d->AddBone(
            {.name = "paw" + std::to_string(i), .parent = "body", .x = -0.45f + 0.3f * i, .y = -0.45f});
    // One name serves as slot, bone, attachment and sprite, so an entry here must match a bone
    // added above.
    const char* parts[] = {"tail", "paw0", "paw1", "paw2", "paw3", "body", "earL", "earR", "head"};
    for (const char* p : parts) {
        d->AddSlot({.name = p, .bone = p, .attachment = p});
        d->AddAttachment("default", p, {.name = p, .sprite = Square(p, 64, 64)});
    }
    d->AddSlot({.name = "face", .bone = "head", .attachment = "face"});
    d->AddAttachment("default", "face", {.name = "face", .sprite = Square("face", 48, 32)});
    // Each track ends on the value it began with (the tail goes from -10 to 15 and back to -10),
    // so a repeat shows no jump.
    SkeletonAnimation idle{.name = "idle"};
    idle.Scale("body",
               {{0, {1, 1}, KeyCurve::EaseInOut()}, {1, {1.02f, 0.97f}, KeyCurve::EaseInOut()}, {2, {1, 1}}});
    idle.Rotate("tail", {{0, -10, KeyCurve::EaseInOut()}, {1, 15, KeyCurve::EaseInOut()}, {2, -10}});
    // The ear rests until 1.6 s, turns to 12 by 1.7 s and is back at 0 by 1.8 s.
    idle.Rotate("earL", {{0, 0}, {1.6f, 0}, {1.7f, 12}, {1.8f, 0}});
    idle.Translate("head", {{0, {0, 0}, KeyCurve::EaseInOut()}, {1, {0, -0.02f}}, {2, {0, 0}}});
    d->AddAnimation(idle);
    return d;
}

void BM_AnimFrame(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    engine.scenes().RegisterScene(0, "Bench", [](SceneLoad&) {});
    engine.scenes().LoadScene(0);
    Scene* scene = engine.scenes().activeScene();
    SkeletonDataPtr cat = CatSkeleton();
    std::vector<SkeletonRenderer*> skeletons;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = scene->CreateObject("Cat_" + std::to_string(i));
        o->transform().SetPosition({0, -2.66f + i * 1.0064f, 0});
        auto* sr = o->AddComponent<SkeletonRenderer>();
        sr->skeletonData = cat;
        sr->startingAnimation = "idle";
        // Speeds run from 0.9 for the first cat to 1.096 for the last, so the cats drift out of
        // phase instead of sharing one pose.
        sr->timeScale = 0.9f + 0.004f * i;
        skeletons.push_back(sr);
    }
    std::vector<ParticleSystem*> systems;
    SpritePtr spark = Square("spark", 16, 16);
    for (int i = 0; i < 3; ++i) {
        auto* ps = scene->CreateObject("Fx_" + std::to_string(i))->AddComponent<ParticleSystem>();
        ps->sprite = spark;
        ps->rateOverTime = 60;
        ps->startLifetime = {1.5f, 2.5f};
        ps->startSpeed = {1, 3};
        ps->gravityModifier = 0.2f;
        ps->colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
        ps->sizeOverLifetime = {{0, 0.2f}, {1, 0.6f}};
        systems.push_back(ps);
    }
    // Three seconds outlast the longest particle lifetime, 2.5 s, so by then particles die as well
    // as spawn.
    engine.Advance(3.0); // particle counts reach their steady state
    std::vector<DrawQuad> quads;
    // Room is reserved up front, and clear() keeps the capacity, so the timed loop does not pay
    // for growing the vector up to 2048 quads.
    quads.reserve(2048);
    for (auto _ : state) {
        engine.RunFrame();
        quads.clear();
        for (auto* s : skeletons)
            s->AppendQuads(quads);
        for (auto* p : systems)
            p->AppendQuads(quads);
        benchmark::DoNotOptimize(quads.data());
    }
    // This is the count from the last iteration, since the vector is emptied before each refill.
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_AnimFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
