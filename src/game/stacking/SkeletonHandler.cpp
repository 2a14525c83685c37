/*
 * Finds the skeletal component that skeletonType calls for, caches its animation state, and passes
 * track commands on to it. The lookup runs at Start and again from most calls while the cached
 * pointers are null, so a command may arrive before Start or before the component is ready. If
 * nothing is found, the commands are dropped. Flipping is the exception: it waits in a routine,
 * frame by frame, until a skeleton exists.
 */
#include "game/stacking/SkeletonHandler.h"

#include "platform/anim/SkeletonAnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Yielders.h"

using namespace mew;

void SkeletonHandler::initialize() {
    if (skeletonType == SkeletonType::GRAPHIC) {
        // A component assigned beforehand wins over the lookup on this object. This branch leaves
        // skeleton as it was; only the world-drawn branch below fills it.
        if (!skeletonGraphic) skeletonGraphic = gameObject().GetComponent<SkeletonGraphic>();
        animationState = skeletonGraphic ? skeletonGraphic->AnimationState() : nullptr;
        return;
    }
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<SkeletonRenderer>();
    animationState = skeletonAnimation ? skeletonAnimation->AnimationState() : nullptr;
    skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
}

void SkeletonHandler::SetAnimation(int track, const std::string& animationName, bool loop) {
    if (!animationState) initialize();
    if (skeletonType == SkeletonType::GRAPHIC) {
        if (skeletonGraphic && animationState) animationState->SetAnimation(track, animationName, loop);
        return;
    }
    if (!animationState) return;
    // An animation that is already current is not restarted.
    const std::string& current = animationState->CurrentAnimationName(track);
    // Lets callers ask for the same animation every frame without it jumping back to its first
    // pose. The canvas branch above has no such test, so there each call sets the animation anew.
    if (!current.empty() && current == animationName) return;
    animationState->SetAnimation(track, animationName, loop);
}

void SkeletonHandler::AddAnimation(int track, const std::string& animationName, bool loop, float delay) {
    if (!animationState) initialize();
    if (animationState) animationState->AddAnimation(track, animationName, loop, delay);
}

void SkeletonHandler::AddEmptyAnimation() {
    if (!animationState) initialize();
    if (animationState) animationState->AddEmptyAnimation(0, 0.5f, 0);
}

void SkeletonHandler::ClearTrack(int track) {
    // No lookup is needed here: without a state there is no track to clear.
    if (animationState) animationState->ClearTrack(track);
}

void SkeletonHandler::FlipSkeleton(bool flag) {
    StartRoutine(FlipSkeletonRoutine(flag));
}

Routine SkeletonHandler::FlipSkeletonRoutine(bool flag) {
    while (true) {
        // The wait comes before the first try as well, so a flip takes effect at the end of the
        // frame at the earliest, never inside the call.
        co_await Yielders::EndOfFrame();
        if (!skeleton) initialize();
        if (skeleton) {
            skeleton->SetFlipX(flag);
            co_return;
        }
    }
}

void SkeletonHandler::EnableSkin(const std::string& skin) {
    if (!skeleton || !animationState) initialize();
    if (!skeleton) return;
    skeleton->SetSkin(skin);
    // The order matters: the slots take their setup attachments from the skin just set, and Apply
    // then lays the running animation over that pose, so the setup pose does not show in between.
    skeleton->SetSlotsToSetupPose();
    if (animationState) animationState->Apply(*skeleton);
}

bool SkeletonHandler::isAnimationComplete(int trackIndex) {
    if (!animationState) initialize();
    TrackEntry* entry = animationState ? animationState->GetCurrent(trackIndex) : nullptr;
    if (!entry) {
        Log::Warning("SkeletonHandler: nothing plays on track " + std::to_string(trackIndex));
        // An empty track counts as complete, so code that polls for the end of an animation does
        // not wait for one that was never started.
        return true;
    }
    return entry->IsComplete();
}
