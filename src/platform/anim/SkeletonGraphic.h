#pragma once
// A skeleton drawn on the UI canvas at its place in the hierarchy, inside its RectTransform: the
// skeleton's origin sits on the rect's pivot and one skeleton unit is `canvasUnitsPerUnit` reference
// pixels. Its colour takes the enclosing canvas groups' alpha like any UI graphic.
#include "platform/anim/SkeletonInstance.h"
#include "platform/ui/Graphic.h"

namespace mew {

class SkeletonGraphic : public Graphic, public QuadSource {
public:
    SkeletonGraphic() { raycastTarget = false; }

    SkeletonDataPtr skeletonData;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;
    float canvasUnitsPerUnit = 100.0f;
    float timeScale = 1.0f;

    void Initialize();
    Skeleton* skeleton();
    SkeletonAnimationState* AnimationState();
    const std::string& AnimationName() const;

    void Update() override;
    void AppendQuads(std::vector<DrawQuad>& out) const override;
    bool onCanvas() const override { return true; }
    void AppendCanvasQuads(std::vector<DrawQuad>& out, Color color) const override;

private:
    void EnsureBuilt();
    SkeletonInstance m_instance;
    SkeletonDataPtr m_builtFrom;
};

} // namespace mew
