#pragma once
// The game's facade over skeletal animation: a skeleton on the same object, drawn in the world
// (ANIMATION, a SkeletonRenderer) or on the UI canvas (GRAPHIC, a SkeletonGraphic), with tracks of
// named animations that can be set, queued, cleared and asked whether they completed. Cats use it for
// their landing puff, treats for theirs. The builder puts the handler beside its skeleton; the check of
// the wiring says so when one is missing. The skeleton's state exists only once its data is there: a
// puff whose art failed to load is nothing to animate, and the handler then does nothing.
#include "platform/core/Component.h"

#include <string>

namespace mew {
class SkeletonRenderer;
class SkeletonGraphic;
class SkeletonAnimationState;
class Skeleton;
} // namespace mew

class SkeletonHandler : public mew::Component {
public:
    enum class SkeletonType { ANIMATION = 0, GRAPHIC = 1 };

    SkeletonType skeletonType = SkeletonType::ANIMATION;
    std::string idleAnimationName = "idle";
    std::string cloudAnimationName = "cloud";
    mew::SkeletonRenderer* skeletonAnimation = nullptr;
    mew::SkeletonGraphic* skeletonGraphic = nullptr;
    mew::SkeletonAnimationState* animationState = nullptr;
    mew::Skeleton* skeleton = nullptr;

    void CheckWiring() const override;
    void Start() override { initialize(); }

    void SetAnimation(int track, const std::string& animationName, bool loop);
    void AddAnimation(int track, const std::string& animationName, bool loop, float delay);
    void AddEmptyAnimation();
    void ClearTrack(int track);
    void FlipSkeleton(bool flag);
    void EnableSkin(const std::string& skin);
    bool isAnimationComplete(int trackIndex);

private:
    void initialize();
    // The animation state, looked up again while it is missing; null while the skeleton has no data.
    mew::SkeletonAnimationState* State();
    mew::Routine FlipSkeletonRoutine(bool flag);
};
