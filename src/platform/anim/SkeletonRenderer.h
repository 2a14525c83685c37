#pragma once
// A skeleton drawn in the world at its object's transform (one skeleton unit = one world unit),
// among the sprite renderers by its sorting order. Animations advance every frame.
//
//   auto* puff = obj->AddComponent<SkeletonRenderer>();
//   puff->skeletonData = LoadSkeletonJson(text, sprites).data;
//   puff->startingAnimation = "idle";
//   puff->AnimationState()->SetAnimation(0, "puff", false);
#include "platform/anim/SkeletonHolder.h"
#include "platform/core/Component.h"

namespace mew {

class SkeletonRenderer : public Component, public QuadSource, public SkeletonHolder {
public:
    int sortingOrder = 0;
    Color color = Color::White();

    void Update() override;
    void AppendQuads(std::vector<DrawQuad>& out) const override;
    int quadSortingOrder() const override { return sortingOrder; }
};

} // namespace mew
