/*
 * Forwards animation calls to the state of a skeleton on the same object, found on demand and then
 * cached. Start makes the first lookup, and State() repeats it while the result is null, so a set,
 * queue or completion call works before Start too. Without a state, set and queue requests are
 * dropped, not kept for later; a flip instead waits in a routine until there is a skeleton.
 */
#include "game/stacking/SkeletonHandler.h"

#include "platform/anim/SkeletonAnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Yielders.h"

using namespace mew;

void SkeletonHandler::CheckWiring() const {
    const bool graphic = skeletonType == SkeletonType::GRAPHIC;
    // Accepts the same two sources as initialize(): a pointer assigned beforehand, or else a
    // component on this object.
    const bool found = graphic ? skeletonGraphic || gameObject().GetComponent<SkeletonGraphic>()
                               : skeletonAnimation || gameObject().GetComponent<SkeletonRenderer>();
    MEW_CHECK(found, "SkeletonHandler on " + gameObject().name() + " has no " +
                         (graphic ? "SkeletonGraphic" : "SkeletonRenderer") +
                         " beside it: the builder that adds the handler adds its skeleton first");
}

// Can run repeatedly: a component pointer already set is kept, while the state is read afresh from
// it. Only the world kind fills `skeleton` here.
void SkeletonHandler::initialize() {
    if (skeletonType == SkeletonType::GRAPHIC) {
        if (!skeletonGraphic) skeletonGraphic = gameObject().GetComponent<SkeletonGraphic>();
        animationState = skeletonGraphic ? skeletonGraphic->AnimationState() : nullptr;
        return;
    }
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<SkeletonRenderer>();
    animationState = skeletonAnimation ? skeletonAnimation->AnimationState() : nullptr;
    skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
}

SkeletonAnimationState* SkeletonHandler::State() {
    if (!animationState) initialize();
    return animationState;
}

void SkeletonHandler::SetAnimation(int track, const std::string& animationName, bool loop) {
    SkeletonAnimationState* state = State();
    if (!state) return;
    // An animation that is already current is not restarted (a world skeleton's; a UI one restarts).
    if (skeletonType == SkeletonType::ANIMATION) {
        const std::string& current = state->CurrentAnimationName(track);
        if (!current.empty() && current == animationName) return;
    }
    state->SetAnimation(track, animationName, loop);
}

void SkeletonHandler::AddAnimation(int track, const std::string& animationName, bool loop, float delay) {
    if (SkeletonAnimationState* state = State()) state->AddAnimation(track, animationName, loop, delay);
}

void SkeletonHandler::AddEmptyAnimation() {
    if (SkeletonAnimationState* state = State()) state->AddEmptyAnimation(0, 0.5f, 0);
}

void SkeletonHandler::ClearTrack(int track) {
    // Only a state already found: clearing never builds one.
    if (animationState) animationState->ClearTrack(track);
}

// The flip takes effect at the end of a frame, not before this call returns.
void SkeletonHandler::FlipSkeleton(bool flag) {
    StartRoutine(FlipSkeletonRoutine(flag));
}

Routine SkeletonHandler::FlipSkeletonRoutine(bool flag) {
    while (true) {
        co_await Yielders::EndOfFrame();
        // Looked up again each frame until the skeleton exists; the routine ends after one flip.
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
    // The slots go back to the setup pose so that they show the new skin's attachments. Applying
    // the state afterwards puts the current animation's pose back on top, so the order matters.
    skeleton->SetSlotsToSetupPose();
    if (animationState) animationState->Apply(*skeleton);
}

bool SkeletonHandler::isAnimationComplete(int trackIndex) {
    SkeletonAnimationState* state = State();
    TrackEntry* entry = state ? state->GetCurrent(trackIndex) : nullptr;
    // An empty track counts as complete, so a caller waiting for the end is not held up by an
    // animation that never started.
    if (!entry) {
        Log::Warning("SkeletonHandler: nothing plays on track " + std::to_string(trackIndex));
        return true;
    }
    return entry->IsComplete();
}
