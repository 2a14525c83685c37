/*
 * Runs the physics through a headless engine and checks where bodies end up and which trigger
 * calls arrive. Each test builds its scene from boxes, lets simulated time pass with Advance or
 * RunFrame, and then reads transforms, velocities or counters. A box with a Rigidbody2D falls, one
 * without stays put, and a frozen body goes where its transform is set. Expected positions follow
 * from box centres and sizes, with tolerances for stepwise simulation and contact.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace mew;

namespace {

// Sits on either side of a contact and records how often it was told and by which collider, so a
// test can check both objects separately.
struct TriggerCounter : Component {
    int enters = 0;
    Collider2D* last = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++enters;
        last = other;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        // The scene builder is empty, so the tests add their own boxes. The scene has to be loaded
        // before Box asks for the active one.
        engine->scenes().RegisterScene(0, "Physics", [](SceneLoad&) {});
        engine->scenes().LoadScene(0);
    }
    // The position is the box's centre. Without a body the collider is a fixed obstacle, as used
    // for floors and trigger zones.
    SceneObject* Box(const char* name, Vector3 at, Vector2 size, bool body) {
        SceneObject* o = engine->scenes().activeScene()->CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = size;
        if (body) o->AddComponent<Rigidbody2D>();
        return o;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(PhysicsTest, ReleasedBoxFallsOntoTheFloorAndRests) {
    Box("Floor", {0, -3}, {10, 1}, false); // top at -2.5
    SceneObject* box = Box("Crate", {0.3f, 2}, {1.4f, 1}, true);
    engine->Advance(0.5);
    EXPECT_LT(box->transform().position().y, 2.0f - 0.5f) << "gravity pulls it down";
    engine->Advance(3.0);
    // The floor's top is at -2.5 and the crate is 1 high, so its centre rests at -2.5 + 0.5 = -2.
    EXPECT_NEAR(box->transform().position().y, -2.0f, 0.03f) << "rests on the floor's top";
    EXPECT_NEAR(box->transform().position().x, 0.3f, 0.01f);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, GravityScaleScalesTheFall) {
    SceneObject* a = Box("A", {0, 0}, {1, 1}, true);
    SceneObject* b = Box("B", {5, 0}, {1, 1}, true);
    b->GetComponent<Rigidbody2D>()->gravityScale = 0.5f;
    engine->Advance(1.0);
    float fa = -a->transform().position().y, fb = -b->transform().position().y;
    // After one second g·t²/2 is 4.905; the tolerance leaves room for the error of moving in fixed
    // steps.
    EXPECT_NEAR(fa, 0.5f * 9.81f, 0.4f);
    // Both bodies share that step error, so their ratio can be held much tighter.
    EXPECT_NEAR(fb / fa, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, FrozenBodyFollowsItsTransformAndPushesReleasedOnes) {
    Box("Floor", {0, -3}, {20, 1}, false);
    SceneObject* pusher = Box("Pusher", {-3, -2}, {1, 1}, true);
    pusher->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    SceneObject* crate = Box("Crate", {0, -2}, {1, 1}, true);
    engine->Advance(0.5);
    EXPECT_EQ(pusher->transform().position(), (Vector3{-3, -2, 0})) << "gravity does not move a frozen body";
    // The pusher's right edge starts at -2.5 and the crate's left edge at -0.5, so they meet after
    // about 50 frames of 0.04. The pusher ends at x 1.76.
    for (int i = 0; i < 120; ++i) {
        pusher->transform().SetPosition({-3 + i * 0.04f, -2, 0});
        engine->RunFrame();
    }
    EXPECT_NEAR(pusher->transform().position().x, -3 + 119 * 0.04f, 1e-5f);
    EXPECT_GT(crate->transform().position().x, 1.0f) << "the kinematic body shoved the crate";

    // Released, it falls like any other body.
    pusher->transform().SetPosition({-8, 3, 0});
    // It was first moved to x -8, still above the floor but clear of the crate.
    pusher->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::None);
    engine->Advance(3.0);
    EXPECT_NEAR(pusher->transform().position().y, -2.0f, 0.05f);
}

TEST_F(PhysicsTest, TriggerEnterFiresOncePerContactStartOnBothObjects) {
    SceneObject* zone = Box("Zone", {0, -5}, {10, 1}, false);
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* zoneCounter = zone->AddComponent<TriggerCounter>();
    SceneObject* cat = Box("Cat", {0, 0}, {1, 1}, true);
    auto* catCounter = cat->AddComponent<TriggerCounter>();
    // Two seconds of free fall is about 19.6 units, well past the zone at -5.
    engine->Advance(2.0); // falls through the zone: one contact start
    EXPECT_EQ(catCounter->enters, 1);
    EXPECT_EQ(zoneCounter->enters, 1);
    EXPECT_EQ(catCounter->last, zone->GetComponent<BoxCollider2D>());
    EXPECT_EQ(zoneCounter->last, cat->GetComponent<BoxCollider2D>());

    // A new contact after re-entering counts again; hiding the object mid-contact delivers nothing more.
    cat->transform().SetPosition({0, 0, 0});
    // The speed of the first fall is cleared so the second starts from rest like it.
    cat->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    engine->Advance(2.0);
    EXPECT_EQ(catCounter->enters, 2);
    cat->SetActive(false);
    cat->SetActive(true);
    cat->transform().SetPosition({20, 0, 0});
    engine->Advance(0.5);
    EXPECT_EQ(catCounter->enters, 2);
}

TEST_F(PhysicsTest, StaticColliderWithoutBodyDoesNotFall) {
    SceneObject* ledge = Box("Ledge", {0, 1}, {2, 0.2f}, false);
    engine->Advance(1.0);
    EXPECT_EQ(ledge->transform().position(), (Vector3{0, 1, 0}));
}

} // namespace
