/*
 * Checks the path of a pointer from a screen position to the component that receives it, and the
 * camera conversions that path rests on. Tests pick a place in the world, turn it into pixels with
 * the camera, queue pointer actions there and run frames, because queued input is delivered by the
 * frame loop. Tappable counts what arrives. Together the tests fix who gets a press when objects
 * overlap or UI lies on top, and what counts as a tap.
 */
#include "EngineFixture.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

// Counts presses, releases and taps separately, because a release after dragging away raises the
// second count but not the third. It works the same on world objects and on UI.
class Tappable : public Component {
public:
    int downs = 0, ups = 0, taps = 0;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerUpAsButton(const PointerEventData&) override { ++taps; }
};

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        // The base must run first, since Make needs the engine and its active scene.
        EngineTest::SetUp();
        SceneObject* cam = Make("Cam");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    // Queues one action and runs one frame to deliver it; MoveTo and Release do the same. A test
    // that needs several actions in one frame has to use the queue directly.
    void Press(Vector2 p) {
        engine->input().QueuePointer(0, PointerAction::Down, p);
        Frames(1);
    }
    void MoveTo(Vector2 p) {
        engine->input().QueuePointer(0, PointerAction::Move, p);
        Frames(1);
    }
    void Release(Vector2 p) {
        engine->input().QueuePointer(0, PointerAction::Up, p);
        Frames(1);
    }
    Vector2 ScreenOf(Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A tappable square two units wide. The collider gives the area that can be hit, and the
    // sorting order on the sprite decides between overlapping boxes.
    Tappable* WorldBox(const std::string& name, Vector3 pos, int order) {
        SceneObject* o = Make(name);
        o->transform().SetPosition(pos);
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        return o->AddComponent<Tappable>();
    }
    Camera* camera = nullptr;
};

TEST_F(InputTest, CameraConversionsRoundTrip) {
    camera->transform().SetPosition({-7.3f, 4, -10});
    camera->orthographicSize = 5;
    // The view is 540/960 × 5 = 2.8125 units wide on either side of the camera, so x = 3 lies far
    // outside it; the conversions must not clamp to the screen.
    for (Vector3 w : {Vector3{-7.3f, 4, 0}, Vector3{-10, 0.5f, 0}, Vector3{3, 9, 0}}) {
        Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
    }
    // The top-left pixel is the top-left of the view; viewport (0.5, 0.5) is the camera centre.
    Vector3 tl = camera->ScreenToWorldPoint({0, 0, 0});
    // Camera height 4 plus half the view height 5 gives 9, so screen y grows downwards while world
    // y grows upwards.
    EXPECT_NEAR(tl.y, 9.0f, 1e-4f);
    EXPECT_NEAR(tl.x, -7.3f - 5.0f * 540 / 960, 1e-4f);
    Vector3 mid = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(mid.x, -7.3f, 1e-5f);
}

// The box reaches one unit from the origin, so (3, 3) is clear of it. The release after the drag
// still goes to the object that was pressed, which therefore sees each press end, but it is no
// tap.
TEST_F(InputTest, TapNeedsReleaseOverThePressedObject) {
    Tappable* box = WorldBox("Box", {0, 0, 0}, 0);
    Vector2 on = ScreenOf({0, 0, 0}), off = ScreenOf({3, 3, 0});
    Press(on);
    Release(on);
    EXPECT_EQ(box->taps, 1);
    Press(on);
    MoveTo(off);
    Release(off); // dragged away: released, but no tap
    EXPECT_EQ(box->downs, 2);
    EXPECT_EQ(box->ups, 2);
    EXPECT_EQ(box->taps, 1);
}

TEST_F(InputTest, TopmostSortingOrderWins) {
    Tappable* back = WorldBox("Back", {0, 0, 0}, 1);
    Tappable* front = WorldBox("Front", {0.5f, 0, 0}, 5);
    // Back covers x from -1 to 1 and Front from -0.5 to 1.5, so 0.2 lies on both, and order 5
    // beats order 1.
    Press(ScreenOf({0.2f, 0, 0}));
    Release(ScreenOf({0.2f, 0, 0}));
    EXPECT_EQ(front->taps, 1);
    EXPECT_EQ(back->taps, 0);
    CircleCollider2D* c = front->gameObject().AddComponent<CircleCollider2D>();
    (void)c;
}

TEST_F(InputTest, UiUnderThePointerBlocksTheWorld) {
    Tappable* box = WorldBox("Box", {0, 0, 0}, 0);
    SceneObject* canvasObj = Make("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    SceneObject* panel = Make("Panel", canvasObj);
    // Stretched over the whole canvas, the panel covers the box wherever it is on the screen.
    EnsureRect(panel)->Stretch();
    panel->AddComponent<Image>();
    auto* uiTap = panel->AddComponent<Tappable>();
    Vector2 p = ScreenOf({0, 0, 0});
    Press(p);
    Release(p);
    EXPECT_EQ(uiTap->taps, 1);
    EXPECT_EQ(box->taps, 0);
    // A hidden panel no longer blocks, and the same press now reaches the box behind it.
    panel->SetActive(false);
    Press(p);
    Release(p);
    EXPECT_EQ(box->taps, 1);
}

// Down and up are queued before a single frame runs. The touch must still show Began in one frame
// and Ended in the next, and be gone in the third; if both were applied at once, game code that
// polls would miss the touch.
TEST_F(InputTest, TouchPhasesAcrossFrames) {
    engine->input().QueuePointer(3, PointerAction::Down, {10, 10});
    engine->input().QueuePointer(3, PointerAction::Up, {10, 10});
    Frames(1);
    ASSERT_NE(engine->input().GetTouch(3), nullptr);
    EXPECT_EQ(engine->input().GetTouch(3)->phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(engine->input().GetTouch(3)->phase, TouchPhase::Ended); // both phases are seen
    Frames(1);
    EXPECT_EQ(engine->input().GetTouch(3), nullptr);
}
