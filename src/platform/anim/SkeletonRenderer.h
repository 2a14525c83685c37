#pragma once
// A skeleton drawn in the world at its object's transform (one skeleton unit = one world unit),
// among the sprite renderers by its sorting order. Animations advance every frame.
//
//   auto* puff = obj->AddComponent<SkeletonRenderer>();
//   puff->skeletonData = art.CloudSkeleton();
//   puff->startingAnimation = "idle";
//   puff->AnimationState()->SetAnimation(0, "puff", false);
#include "platform/anim/SkeletonInstance.h"
#include "platform/core/Component.h"

namespace mew {

class SkeletonRenderer : public Component, public QuadSource {
public:
    SkeletonDataPtr skeletonData;
    std::string initialSkinName;   // empty = the default skin
    std::string startingAnimation; // played on track 0 when the skeleton is built
    bool startingLoop = true;
    int sortingOrder = 0;
    Color color = Color::White();
    float timeScale = 1.0f;

    // Builds the skeleton from skeletonData (again, when called after a change of data).
    void Initialize();
    // Built on first use; null without data.
    Skeleton* skeleton();
    SkeletonAnimationState* AnimationState();
    // The animation current on track 0, "" when none.
    const std::string& AnimationName() const;

    void Update() override;
    void AppendQuads(std::vector<DrawQuad>& out) const override;
    int quadSortingOrder() const override { return sortingOrder; }

private:
    void EnsureBuilt();
    SkeletonInstance m_instance;
    SkeletonDataPtr m_builtFrom;
};

} // namespace mew
