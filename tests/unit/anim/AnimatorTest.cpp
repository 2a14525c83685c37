/*
 * Runs an Animator through small state graphs on the virtual clock and checks its states,
 * parameters, clips, events and warnings. The fixture puts an EventRecorder and the Animator on
 * one object: clips scale that object, and events call the recorder by name, which notes the
 * engine time. Tests start from GlowController, and the two event tests swap in a controller of
 * their own. A parameter change leads to a transition when frames run, so the tests advance the
 * clock before checking the state, whereas Play switches at once.
 */
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/EngineWorld.h"

#include <gtest/gtest.h>

using namespace mew;

namespace {

// Records the engine time of every animation event it receives.
class EventRecorder : public Component {
public:
    EventRecorder() {
        // The names are string literals, so the captured pointer n stays valid for as long as the
        // callbacks do.
        for (const char* n : {"ANIM_A", "ANIM_B"})
            RegisterInvokable(n, [this, n] { calls.push_back({n, Time::time()}); });
    }
    struct Call {
        std::string name;
        double at;
    };
    std::vector<Call> calls;
    int Count(const std::string& n) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == n; }));
    }
};

// Returns a function that builds the tween when given an object, so the clip itself is not tied to
// one.
AnimationClip ScaleTo(float s, float d) {
    return [s, d](SceneObject& o) { return DOScale(o.transform(), s, d).SetEase(Ease::Linear); };
}

// Idle ⇄ Glow on the "Glow" trigger (back on exit time); Closed/Open panel on the "Open" bool.
std::shared_ptr<AnimatorController> GlowController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Glow");
    c->AddBool("Open");
    // The first state added is the one the animator starts in.
    c->AddState({.name = "Idle"});
    c->AddState({.name = "Glow", .clip = ScaleTo(1.5f, 0.5f), .events = {{0.25f, "ANIM_A"}}});
    c->AddState({.name = "Open", .clip = ScaleTo(2.0f, 0.2f)});
    c->AddTransition({.from = "Idle", .to = "Glow", .conditions = {AnimatorCondition::Trigger("Glow")}});
    // The exit time counts passes of the clip, not seconds: 1.0 with a 0.5 s clip leaves Glow
    // after 0.5 s.
    c->AddTransition({.from = "Glow", .to = "Idle", .exitTime = 1.0f});
    // An empty source name means the transition can be taken from any state.
    c->AddTransition({.from = "", .to = "Open", .conditions = {AnimatorCondition::IfTrue("Open")}});
    c->AddTransition({.from = "Open", .to = "Idle", .conditions = {AnimatorCondition::IfFalse("Open")}});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = world.Create("Cat");
        recorder = object->AddComponent<EventRecorder>();
        animator = object->AddComponent<Animator>();
        animator->controller = GlowController();
        world.Frames(1);
    }
    mewtest::EngineWorld world;
    SceneObject* object = nullptr;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Open"));
    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool("Open"));
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
    LogCapture log;
    animator->SetBool("Glow", true); // a trigger, not a bool
    animator->SetTrigger("Nope");
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no bool \"Glow\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger \"Nope\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Nowhere\""));
    // Had the wrongly typed SetBool set the trigger after all, these frames would move the
    // animator to Glow.
    world.Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    animator->SetTrigger("Glow");
    world.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Glow");
    EXPECT_FALSE(animator->IsTriggerSet("Glow"));
    world.Seconds(0.55); // exit time passed: back to Idle, and no second glow
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // A trigger left set would start another glow from Idle within these frames and later raise
    // the event count.
    world.Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(recorder->Count("ANIM_A"), 1);
}

TEST_F(AnimatorTest, ATriggerNoTransitionWantsWaitsUntilOneDoes) {
    animator->SetTrigger("Glow");
    world.Frames(1);
    animator->SetTrigger("Glow"); // set during the glow: Glow has no trigger transition
    world.Frames(5);
    EXPECT_TRUE(animator->IsTriggerSet("Glow"));
    // About 0.08 s of the glow has run, so 0.5 s more passes its end and leaves the next glow just
    // begun.
    world.Seconds(0.5); // back in Idle, the waiting trigger starts the next glow at once
    EXPECT_EQ(animator->currentStateName(), "Glow");
    EXPECT_FALSE(animator->IsTriggerSet("Glow"));
    animator->SetTrigger("Glow");
    animator->ResetTrigger("Glow");
    // The second glow ends within this time. If ResetTrigger had not cleared the trigger, a third
    // would be running now and the state would still be Glow.
    world.Seconds(0.6);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolTransitionsPlayTheStateClip) {
    animator->SetBool("Open", true);
    world.Seconds(0.3);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2.0f);
    world.Frames(5); // the any-state transition does not re-enter the state it leads to
    // Five frames on, the time should be near 0.3 + 5/60 = 0.38 s; re-entering Open each frame
    // would hold it near zero.
    EXPECT_LT(animator->stateTime(), 0.3f + 5.5f / 60.0f);
    EXPECT_GT(animator->stateTime(), 0.25f);
    animator->SetBool("Open", false);
    world.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTimes) {
    auto c = std::make_shared<AnimatorController>();
    // The events are listed out of time order on purpose: the expected calls below are in order of
    // time.
    c->AddState({.name = "Rattle",
                 .clip = ScaleTo(1.1f, 1.0f),
                 .loop = true,
                 .events = {{0.75f, "ANIM_B"}, {0.0f, "ANIM_A"}, {0.5f, "ANIM_B"}}});
    animator->controller = c;
    double t0 = Time::time();
    world.Seconds(2.1);
    ASSERT_EQ(animator->currentStateName(), "Rattle");
    // Loops at 0, 1, 2 s: A at each start, B at 0.5 and 0.75 of the first two loops.
    EXPECT_EQ(recorder->Count("ANIM_A"), 3);
    EXPECT_EQ(recorder->Count("ANIM_B"), 4);
    std::vector<double> expected{0.0, 0.5, 0.75, 1.0, 1.5, 1.75, 2.0};
    ASSERT_EQ(recorder->calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(recorder->calls[i].at - t0, expected[i], 1.5 / 60.0) << i;
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReported) {
    auto c = std::make_shared<AnimatorController>();
    // With no clip to take a duration from, the state gives its length itself. The recorder
    // registers just ANIM_A and ANIM_B, so this event finds no receiver.
    c->AddState({.name = "S", .length = 1.0f, .events = {{0.1f, "ANIM_Missing"}}});
    animator->controller = c;
    LogCapture log;
    world.Seconds(0.2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ANIM_Missing"));
}

TEST_F(AnimatorTest, PlayJumpsAndReEnablingStartsOver) {
    EXPECT_TRUE(animator->Play("Glow"));
    EXPECT_EQ(animator->currentStateName(), "Glow");
    animator->SetBool("Open", true);
    animator->SetEnabled(false);
    float frozen = object->transform().localScale().x;
    // Half a second is the whole length of the glow clip, so a tween still running would have
    // reached 1.5 by now.
    world.Seconds(0.5);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, frozen); // disabled: the clip stops where it is
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Open"));

    // Set before the object is switched off, this flag makes the state survive; without it, as
    // shown above, the animator would return to Idle.
    animator->keepStateOnDisable = true;
    animator->Play("Glow");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Glow");
}

} // namespace
