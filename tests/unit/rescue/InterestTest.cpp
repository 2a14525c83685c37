// The heart of the rescue: finger travel while a toy is held fills the interest, 90 world units
// bring the cat out, and nothing else counts.
#include "RescueFixture.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

using namespace mew;

namespace {

// Three seconds of holding without a move must add nothing: progress comes from distance, not from
// time.
TEST_F(RescueTest, HoldingStillNeverFillsTheBar) {
    Open();
    Place(0);
    PressToy(0);
    EXPECT_EQ(rescue->StateName(), "ToyHeld");
    EXPECT_TRUE(rescue->bushAnimator->GetBool(CatRescueHandler::bushAnimatorBool));
    engine->Advance(3);
    EXPECT_FLOAT_EQ(rescue->m_interestProgress, 0);
    EXPECT_FLOAT_EQ(rescue->interestBarProgress->fillAmount, 0);
    EXPECT_EQ(rescue->StateName(), "ToyHeld");
}

TEST_F(RescueTest, NinetyUnitsOfTravelCompleteTheRescueAndNotBefore) {
    Open();
    Place(0);
    Vector2 p = PressToy(0);
    Wiggle(p, 89);
    // One unit adds 0.01 to the progress, while the bar is full at 0.9: 89 units give 0.89, and
    // the bar shows 0.89 / 0.9, about 0.989.
    EXPECT_NEAR(rescue->m_interestProgress, 0.89f, 1e-3f);
    EXPECT_NEAR(rescue->interestBarProgress->fillAmount, 0.89f / 0.9f, 1e-3f);
    EXPECT_NEAR(rescue->catEyesRenderer->color.a, 0.89f / 0.9f, 1e-3f) << "the eyes fade in with the bar";
    EXPECT_EQ(rescue->StateName(), "ToyHeld");
    // Takes the same hold from 89 to 90.5 units, just past the 90 needed, and the bar still reads
    // exactly 1.
    Wiggle({p.x, p.y}, 1.5f);
    EXPECT_EQ(rescue->StateName(), "Reward");
    EXPECT_FLOAT_EQ(rescue->interestBarProgress->fillAmount, 1);
}

TEST_F(RescueTest, LettingGoStartsAgainFromZero) {
    Open();
    Place(0);
    Vector2 p = PressToy(0);
    Wiggle(p, 60);
    // Lifting the finger both clears the progress and steps the state back from ToyHeld to
    // ToyPlaced, so the next press begins a new hold.
    Finger(0, PointerAction::Up, p);
    EXPECT_FLOAT_EQ(rescue->m_interestProgress, 0);
    EXPECT_EQ(rescue->StateName(), "ToyPlaced");
    EXPECT_FALSE(rescue->bushAnimator->GetBool(CatRescueHandler::bushAnimatorBool));
    engine->Advance(0.2);
    p = PressToy(0);
    Wiggle(p, 60);
    EXPECT_EQ(rescue->StateName(), "ToyHeld") << "60 + 60 units in two holds are not 90 in one";
    EXPECT_NEAR(rescue->m_interestProgress, 0.6f, 1e-3f);
}

TEST_F(RescueTest, TwoFingersDoNotDoubleTheTravel) {
    Open();
    Place(0);
    Vector2 p = PressToy(0);
    // A second finger lands on the toy too and both sweep together.
    Finger(1, PointerAction::Down, p);
    float done = 0, x = 0, dir = 1;
    // 160 frames of a quarter unit make 40 units for each finger. Counting both would give 0.80
    // instead of 0.40.
    while (done < 40) {
        // Turns round before a step would leave the range 0 to 2: at x = 2 the next step goes to
        // 1.75. No step is cut short, so the travel stays exactly what done says.
        if (x + dir * 0.25f > 2 || x + dir * 0.25f < 0) dir = -dir;
        x += dir * 0.25f;
        done += 0.25f;
        // Both moves are queued before the one RunFrame, so the same frame sees both fingers. The
        // second also sits 50 pixels off the first, a jump that must not count either.
        engine->input().QueuePointer(0, PointerAction::Move, {p.x + x * kPixelsPerUnit, p.y});
        engine->input().QueuePointer(1, PointerAction::Move, {p.x + x * kPixelsPerUnit, p.y + 50});
        engine->RunFrame();
    }
    EXPECT_NEAR(rescue->m_interestProgress, 0.40f, 1e-3f);
    // The second finger letting go does not end the hold of the first.
    Finger(1, PointerAction::Up, {p.x, p.y + 50});
    EXPECT_EQ(rescue->StateName(), "ToyHeld");
}

TEST_F(RescueTest, TheHeldToyFollowsTheFingerAndBobsWhereItWasDropped) {
    Open();
    Place(1);
    CatToy* toy = ToyOf(1);
    engine->Advance(0.5); // bobbing
    ASSERT_TRUE(toy->isFloating);
    Vector2 p = PressToy(1);
    EXPECT_FALSE(toy->isFloating) << "the bob stops at once";
    // Screen y grows upwards here, so this is 150 pixels left and 200 down.
    Vector2 to{p.x - 150, p.y - 200};
    Finger(0, PointerAction::Move, to);
    // The expected place is the finger's own pixel put through the camera, so the toy must sit
    // right under the finger, with no offset kept from where it was grabbed.
    Vector3 w = ctx.camera->ScreenToWorldPoint({to.x, to.y, 0});
    EXPECT_NEAR(toy->transform().position().x, w.x, 1e-4f);
    EXPECT_NEAR(toy->transform().position().y, w.y, 1e-4f);
    Finger(0, PointerAction::Up, to);
    // The bob has to start from the drop point: measured from the old place, the height checked
    // below would be off by the whole drag.
    engine->Advance(1.0); // one way of the bob
    EXPECT_TRUE(toy->isFloating);
    EXPECT_NEAR(toy->transform().position().y, w.y + toy->floatDistance, 0.05f)
        << "up from where it was let go";
}

TEST_F(RescueTest, TheEyesLookTowardsTheFingerWithinTheirLimit) {
    Open();
    Place(0);
    CatEyes* eyes = rescue->catEyes;
    // Copied before the press, as the offset below is measured from this resting place.
    Vector3 rest = eyes->m_initialPosition;
    Vector2 p = PressToy(0);
    Finger(0, PointerAction::Move, {p.x + 200, p.y - 300}); // far right and below of (-7.3, 0)
    Vector3 w = ctx.camera->ScreenToWorldPoint({p.x + 200, p.y - 300, 0});
    Vector3 offset = eyes->transform().position() - rest;
    // The finger is far beyond the limit, so the eyes move by the full 0.08 and only the direction
    // depends on the finger.
    EXPECT_NEAR(offset.Length(), 0.08f, 1e-4f);
    // The unit vector from the eyes' place (-7.3, 0) to the finger. A difference of (3, -4), for
    // instance, gives (0.6, -0.8) and so an offset of (0.048, -0.064).
    Vector3 dir = Vector3{w.x + 7.3f, w.y, 0} / Vector3{w.x + 7.3f, w.y, 0}.Length();
    EXPECT_NEAR(offset.x / 0.08f, dir.x, 1e-3f);
    EXPECT_NEAR(offset.y / 0.08f, dir.y, 1e-3f);
    Finger(0, PointerAction::Up, {p.x + 200, p.y - 300});
    Finger(0, PointerAction::Down, {10, 10}); // a finger elsewhere, no toy held
    EXPECT_EQ(eyes->transform().position(), rest + offset) << "released, the eyes stay where they looked";
}

} // namespace
