// Bodies are drawn between their last two fixed steps: on 60 Hz frames over 50 Hz steps a falling body
// moves on every drawn frame, while the game keeps reading the step poses; placements by game code
// show at once.
#include "unit/core/EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

using namespace mew;

namespace {

// Moves its frozen body down in fixed steps, as the game moves a dropped cat.
struct FixedStepMover : Component {
    void FixedUpdate() override { transform().Translate({0, -5.0f * Time::fixedDeltaTime(), 0}); }
};

// Places its object in Update when told to (a script or game code setting a position).
struct Placer : Component {
    bool pending = false;
    Vector3 to{};
    void Update() override {
        if (pending) transform().SetPosition(to), pending = false;
    }
};

class BodyInterpolationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* cam = Make("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 10;
        auto tex = std::make_shared<Texture>();
        tex->width = tex->height = 4;
        tex->rgba.assign(64, 255);
        auto sp = std::make_shared<Sprite>();
        sp->texture = tex;
        sp->rect = {0, 0, 4, 4};
        sp->pixelsPerUnit = 4; // one world unit
        sprite = sp;
    }
    // A body with a sprite on a child, as the game's cats carry theirs.
    SceneObject* Body(Vector3 at, bool frozen) {
        SceneObject* o = Make("Body");
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {1, 1};
        auto* rb = o->AddComponent<Rigidbody2D>();
        if (frozen) rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        Make("Skin", o)->AddComponent<SpriteRenderer>()->sprite = sprite;
        return o;
    }
    // The drawn centre of the (only) sprite, in world units.
    Vector2 Drawn() {
        DrawList list;
        list.AddWorld();
        EXPECT_EQ(list.quadCount(), 1u);
        float x = 0, y = 0;
        for (int i : list.indices()) {
            x += list.vertices()[static_cast<size_t>(i)].x / 6;
            y += list.vertices()[static_cast<size_t>(i)].y / 6;
        }
        Vector2 screen = engine->screenSize();
        float ppu = screen.y / 20;
        return {(x - screen.x / 2) / ppu, (screen.y / 2 - y) / ppu};
    }
    SpritePtr sprite;
};

TEST_F(BodyInterpolationTest, FallingBodiesMoveOnEveryDrawnFrameWhileTheGameSeesStepPoses) {
    struct Case {
        const char* what;
        bool frozen; // moved by its FixedUpdate rather than by gravity
    };
    for (Case c : {Case{"released body falling", false}, Case{"frozen body moved in fixed steps", true}}) {
        SCOPED_TRACE(c.what);
        SceneObject* body = Body({0, 8}, c.frozen);
        if (c.frozen) body->AddComponent<FixedStepMover>();
        Frames(6); // under way
        float lastDrawn = Drawn().y, lastReal = body->transform().position().y;
        int framesWithoutStep = 0;
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            Vector3 real = body->transform().position();
            float drawn = Drawn().y;
            EXPECT_LT(drawn, lastDrawn - 1e-4f) << "frame " << f << " shows the body standing still";
            // Drawn between the step before and the step now: never ahead of the game's pose.
            EXPECT_GE(drawn, real.y - 1e-4f) << "frame " << f;
            EXPECT_EQ(body->transform().position(), real) << "drawing left the real pose untouched";
            if (engine->lastFixedSteps() == 0) {
                ++framesWithoutStep;
                EXPECT_EQ(real.y, lastReal) << "the game's pose changes only in fixed steps";
            } else {
                EXPECT_LT(real.y, lastReal);
            }
            lastDrawn = drawn, lastReal = real.y;
        }
        EXPECT_EQ(framesWithoutStep, 10) << "50 steps in 60 frames";
        Destroy(body);
        Frames(1);
    }
}

TEST_F(BodyInterpolationTest, PlacementsByGameCodeShowAtOnce) {
    SceneObject* body = Body({0, 8}, true);
    body->AddComponent<FixedStepMover>();
    auto* placer = body->AddComponent<Placer>();
    Frames(10);

    // Between frames (a script), in Update (game code), and inside a fixed step farther than a body
    // moves in one: each is drawn at the new place in the very next frame, without a glide.
    body->transform().SetPosition({3, 2, 0});
    Vector2 d = Drawn();
    EXPECT_NEAR(d.x, 3, 1e-4f);
    EXPECT_NEAR(d.y, 2, 1e-4f);
    Frames(1);
    d = Drawn();
    EXPECT_NEAR(d.x, 3, 1e-4f) << "the next step starts from the placed pose";
    EXPECT_GT(d.y, 2 - 0.1f - 1e-4f);

    placer->pending = true;
    placer->to = {-2, 1, 0};
    Frames(1);
    d = Drawn();
    EXPECT_NEAR(d.x, -2, 1e-4f);
    EXPECT_NEAR(d.y, 1, 1e-4f);

    body->GetComponent<FixedStepMover>()->SetEnabled(false);
    struct Jumper : Component {
        void FixedUpdate() override { transform().SetPosition({4, -6, 0}); }
    };
    body->AddComponent<Jumper>();
    do {
        Frames(1);
    } while (engine->lastFixedSteps() == 0);
    d = Drawn();
    EXPECT_NEAR(d.x, 4, 1e-4f);
    EXPECT_NEAR(d.y, -6, 1e-4f);
}

} // namespace
