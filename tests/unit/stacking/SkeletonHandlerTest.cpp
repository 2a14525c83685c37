/*
 * Plays the puff animation through a real landing and through direct calls on pool cats that no
 * run has brought into play. The landing case follows track 0 from cloud to idle as engine time
 * passes; the direct cases pin down a repeated request and an emptied track.
 */
#include "StackingFixture.h"

#include "game/stacking/SkeletonHandler.h"
#include "platform/anim/SkeletonAnimationState.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Log.h"

using namespace mew;

namespace {

TEST_F(StackingTest, LandingPlaysThePuffOnceThenRests) {
    StartRun();
    Cat* first = ch->catArray[0];
    SkeletonHandler* puff = first->skeletonHandler;
    DropAt(0);
    SkeletonAnimationState* state = puff->animationState;
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->CurrentAnimationName(0), "cloud");
    EXPECT_FALSE(puff->isAnimationComplete(0));
    engine->Advance(0.7);
    EXPECT_EQ(state->CurrentAnimationName(0), "idle");
}

TEST_F(StackingTest, SettingTheCurrentAnimationAgainDoesNotRestartIt) {
    SkeletonHandler* puff = ch->catArray[3]->skeletonHandler;
    ch->catArray[3]->gameObject().SetActive(true);
    engine->RunFrame();
    puff->SetAnimation(0, "cloud", false);
    engine->Advance(0.3);
    float elapsed = puff->animationState->GetCurrent(0)->trackTime();
    // No frame runs between the two readings, so the times must match exactly; a restart would put
    // the track back to 0.
    puff->SetAnimation(0, "cloud", false);
    EXPECT_EQ(puff->animationState->GetCurrent(0)->trackTime(), elapsed);
}

TEST_F(StackingTest, CompletionOfAnEmptyTrackIsLoggedAndTrue) {
    SkeletonHandler* puff = ch->catArray[4]->skeletonHandler;
    ch->catArray[4]->gameObject().SetActive(true);
    engine->RunFrame();
    puff->ClearTrack(0);
    // Capturing starts after the clear, so the warning has to come from the query itself.
    LogCapture log;
    EXPECT_TRUE(puff->isAnimationComplete(0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "track 0"));
}

} // namespace
