/*
 * Checks when routines resume, by having a component note the frame number and a word at each
 * step. Starting a routine runs its first step inside the call; later steps run as frames are
 * advanced by hand on the virtual clock. The tests compare those notes with exact frame numbers or
 * orders, so a wait that resumes one frame early or late fails.
 */
#include "EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/routine/Yielders.h"

using namespace mew;

// Records the frame and the phase in which each step of a routine runs.
class Stepper : public Component {
public:
    std::vector<std::pair<uint64_t, std::string>> steps;
    bool inRender = false;
    void Mark(const std::string& what) { steps.emplace_back(Time::frameCount(), what); }

    // Started at frame 0, this marks frames 0, 1, 1 and 31, covering a wait for the next frame,
    // for the end of the same frame and for a duration.
    Routine Waits() {
        Mark("first");
        co_await NextFrame{};
        Mark("next");
        co_await Yielders::EndOfFrame();
        Mark("eof");
        co_await Yielders::WaitForSeconds(0.5f);
        Mark("half");
    }
    Routine Child() {
        Mark("child-in");
        co_await NextFrame{};
        Mark("child-out");
    }
    Routine Parent() {
        Mark("parent-in");
        // The parent resumes in the same frame in which the child ends, without a frame of its own
        // in between.
        co_await Child();
        Mark("parent-out");
    }
    Routine EndsAtOnce() {
        Mark("at-once");
        co_return;
    }
    Routine StartsOneAndEnds() {
        Mark("starter");
        // The new routine's first step runs inside this call, so "first" is noted before this
        // routine ends.
        StartRoutine(Waits());
        co_return;
    }
    // The flag is read through the pointer at each check, so it must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark("until");
    }
};

TEST_F(EngineTest, WaitsResumeAtTheirPointsOfTheFrame) {
    auto* s = Make("S")->AddComponent<Stepper>();
    s->StartRoutine(s->Waits());
    ASSERT_EQ(s->steps.size(), 1u); // the first step runs at once
    EXPECT_EQ(s->steps[0].first, 0u);
    Frames(1);
    ASSERT_EQ(s->steps.size(), 3u);
    EXPECT_EQ(s->steps[1], std::make_pair(uint64_t{1}, std::string("next")));
    EXPECT_EQ(s->steps[2], std::make_pair(uint64_t{1}, std::string("eof"))); // same frame, after rendering
    // Stops at frame 30, one short of the 30 frames that 0.5 s takes counted from frame 1.
    Frames(29);
    EXPECT_EQ(s->steps.size(), 3u);
    Frames(1);
    ASSERT_EQ(s->steps.size(), 4u);
    EXPECT_EQ(s->steps[3].first, 31u); // 0.5 s of 1/60 s frames after frame 1
}

TEST_F(EngineTest, StopByHandleAndChildRoutines) {
    auto* s = Make("S")->AddComponent<Stepper>();
    RoutineHandle h = s->StartRoutine(s->Waits());
    s->StopRoutine(h);
    // Runs past frame 31, where the last step would have come, so a routine that was merely
    // delayed would show up.
    Frames(40);
    EXPECT_EQ(s->steps.size(), 1u);
    EXPECT_FALSE(h);

    s->steps.clear();
    s->StartRoutine(s->Parent());
    Frames(1);
    std::vector<std::string> names;
    for (auto& [f, n] : s->steps)
        names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"parent-in", "child-in", "child-out", "parent-out"}));
}

TEST_F(EngineTest, WaitUntilChecksFromTheNextFrame) {
    auto* s = Make("S")->AddComponent<Stepper>();
    bool flag = false;
    s->StartRoutine(s->Until(&flag));
    Frames(3);
    EXPECT_TRUE(s->steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(s->steps.size(), 1u);
}

TEST(Yielders, SharesOneWaitPerDuration) {
    const auto& a = Yielders::WaitForSeconds(0.5f);
    const auto& b = Yielders::WaitForSeconds(0.5f);
    const auto& c = Yielders::WaitForSeconds(0.25f);
    // Compares addresses, not values: equal durations must give the very same object.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
}

TEST_F(EngineTest, ManyRoutinesShareOneWaitObject) {
    std::vector<Stepper*> all;
    for (int i = 0; i < 10; ++i) {
        auto* s = Make("S" + std::to_string(i))->AddComponent<Stepper>();
        s->StartRoutine(s->Waits());
        all.push_back(s);
        Frames(1); // staggered starts: each keeps its own resume time
    }
    // The last routine starts at frame 9, begins its half second at frame 10 and ends it at 40;
    // the run reaches frame 50.
    Frames(40);
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i]->steps.size(), 4u);
        EXPECT_EQ(all[i]->steps[3].first - all[i]->steps[2].first, 30u) << i;
    }
}

// A routine that ends in its first step is gone before StartRoutine returns (the sanitizer build sees a
// read of its frame after that), also when that first step started another routine that lives on.
TEST_F(EngineTest, RoutinesThatEndInTheirFirstStep) {
    auto* s = Make("S")->AddComponent<Stepper>();
    RoutineHandle quick = s->StartRoutine(s->EndsAtOnce());
    EXPECT_FALSE(quick);
    RoutineHandle starter = s->StartRoutine(s->StartsOneAndEnds());
    // The handle follows the routine that ended, not the one it started, which goes on to note
    // "next" and "eof" below.
    EXPECT_FALSE(starter);
    Frames(1);
    std::vector<std::string> names;
    for (auto& [f, n] : s->steps)
        names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"at-once", "starter", "first", "next", "eof"}));
}
