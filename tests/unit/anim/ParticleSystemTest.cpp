/*
 * Checks particle emission, motion, expiry and drawing by stepping a small engine world and then
 * reading particle counts, positions and quads. The fixture builds a quiet system, with no
 * continuous rate, no start speed and a ten-second life, so a test switches on just the behaviour
 * it measures. Time moves through the world's frames, while direct calls such as emitting,
 * stopping or hiding show in the particle count at once. The fixture keeps the owning object so
 * tests can turn, move or hide it.
 */
#include "platform/anim/ParticleSystem.h"
#include "support/EngineWorld.h"

#include <gtest/gtest.h>

using namespace mew;

namespace {

// An opaque white sprite that fills its texture. The default 16 by 8 gives the 2:1 shape the quad
// test measures.
SpritePtr Dot(int w = 16, int h = 8) {
    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    auto s = std::make_shared<Sprite>();
    s->texture = tex;
    s->rect = {0, 0, w, h};
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // Settings go in after the component is added but before the first frame. The fixed seed makes
    // random choices repeat from run to run, and a second call would point object at the newer
    // system.
    ParticleSystem* Make(bool playOnAwake = false) {
        object = world.Create("Fx");
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 0;
        ps->startLifetime = 10.0f;
        ps->startSpeed = 0.0f;
        ps->randomSeed = 7;
        return ps;
    }
    mewtest::EngineWorld world;
    SceneObject* object = nullptr;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
    auto* ps = Make();
    ps->bursts = {{.time = 0, .count = 30}, {.time = 0.5f, .count = 10, .cycles = 3, .interval = 0.1f}};
    world.Frames(1);
    EXPECT_EQ(ps->particleCount(), 0); // not playing yet
    ps->Play();
    world.Frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    // Now just past 0.5 s, so only the first of the three cycles has fired: 30 + 10 = 40. The
    // other two come at 0.6 and 0.7 s, giving 60.
    world.Seconds(0.52);
    EXPECT_EQ(ps->particleCount(), 40);
    world.Seconds(0.3);
    EXPECT_EQ(ps->particleCount(), 60);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 65);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndARangeStaysInsideItsBounds) {
    auto* ps = Make();
    ps->duration = 1.0f;
    // With a ten-second life nothing expires, so three bursts add up to between 3 × 5 = 15 and 3 ×
    // 8 = 24.
    ps->bursts = {{.time = 0, .count = {5, 8}}};
    ps->Play();
    world.Frames(1);
    int first = ps->particleCount();
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 8);
    world.Seconds(2.05); // two more cycles
    EXPECT_GE(ps->particleCount(), 15);
    EXPECT_LE(ps->particleCount(), 24);
}

TEST_F(ParticleSystemTest, ContinuousRateAndTheEndOfANonLoopingRun) {
    auto* ps = Make();
    ps->rateOverTime = 20;
    ps->duration = 1.0f;
    ps->looping = false;
    ps->Play();
    world.Seconds(0.5);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    // 1.5 s in all, yet emission ended at the 1 s duration: 20 per second for 1 s leaves 20.
    world.Seconds(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    EXPECT_TRUE(ps->IsAlive()); // its particles live on
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirLifetime) {
    auto* ps = Make();
    ps->startLifetime = 0.5f;
    ps->Play();
    ps->Stop();
    // A stopped system still accepts particles by hand and goes on ageing them.
    ps->Emit(10);
    world.Seconds(0.45);
    EXPECT_EQ(ps->particleCount(), 10);
    world.Seconds(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    auto* ps = Make();
    ps->rateOverTime = 50;
    ps->startLifetime = 1.0f;
    ps->Play();
    world.Seconds(1.0);
    ps->Stop();
    int live = ps->particleCount();
    EXPECT_GT(live, 40);
    // About 50 are live at the stop, aged 0 to 1 s. Half a second later the older half is gone,
    // and after 1.1 s even the youngest has passed its 1 s life.
    world.Seconds(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), live);
    world.Seconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    world.Seconds(0.2);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownInWorldUnits) {
    auto* ps = Make();
    ps->gravityModifier = 1.0f;
    object->transform().SetEulerZ(90); // gravity is world down whatever the object's turn
    ps->Emit(1);
    world.Seconds(1.0);
    ASSERT_EQ(ps->particleCount(), 1);
    Vector3 p = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    // Half of g times t squared at 1 s is 4.905 down; the tolerance allows for moving in
    // frame-sized steps.
    EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.15f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectWorldOnesStay) {
    auto* local = Make();
    local->Emit(1);
    auto* worldPs = object->AddComponent<ParticleSystem>();
    worldPs->playOnAwake = false;
    worldPs->startSpeed = 0.0f;
    worldPs->simulationSpace = SimulationSpace::World;
    world.Frames(1);
    worldPs->Emit(1);
    object->transform().SetPosition({3, 4, 0});
    world.Frames(1);
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(3, 4, 0));
    EXPECT_EQ(worldPs->WorldPosition(worldPs->particles()[0]), Vector3(0, 0, 0));
}

TEST_F(ParticleSystemTest, SpeedFollowsTheConeAroundTheObjectsUp) {
    auto* ps = Make();
    ps->startSpeed = 2.0f;
    // A zero angle leaves one direction, so 2 units per second for 0.5 s lands at x = 1.
    ps->coneAngle = 0;
    ps->simulationSpace = SimulationSpace::World;
    object->transform().SetEulerZ(-90); // up turned to the right
    ps->Emit(1);
    world.Seconds(0.5);
    Vector3 p = ps->particles()[0].position;
    EXPECT_NEAR(p.x, 1.0f, 0.04f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeShapeTheQuads) {
    auto* ps = Make();
    ps->sprite = Dot(16, 8);
    ps->startLifetime = 1.0f;
    ps->startSize = 2.0f;
    ps->colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.5f}};
    ps->Emit(3);
    // Half of the life is gone: size is 2 × 0.75 = 1.5, and green and alpha are both halfway to 0.
    world.Seconds(0.5);
    std::vector<DrawQuad> quads;
    ps->AppendQuads(quads);
    ASSERT_EQ(quads.size(), 3u);
    const DrawQuad& q = quads[0];
    EXPECT_NEAR(q.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(q.color.g, 0.5f, 0.03f);
    float h = q.corners[1].y - q.corners[0].y;
    float w = q.corners[3].x - q.corners[0].x;
    EXPECT_NEAR(h, 1.5f, 0.03f);
    EXPECT_NEAR(w, 3.0f, 0.06f); // the sprite's 2:1 shape
    EXPECT_EQ(q.texture, ps->sprite->texture.get());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheSceneAndHidingClears) {
    auto* ps = Make(true);
    ps->rateOverTime = 30;
    world.Seconds(0.5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 10);
    object->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    auto* ps = Make();
    ps->maxParticles = 25;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
}

} // namespace
