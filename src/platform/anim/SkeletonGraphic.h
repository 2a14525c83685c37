#pragma once
// A skeleton drawn on the UI canvas at its place in the hierarchy, inside its RectTransform: the
// skeleton's origin sits on the rect's pivot and one skeleton unit is `canvasUnitsPerUnit` reference
// pixels. Its colour takes the enclosing canvas groups' alpha like any UI graphic.
#include "platform/anim/SkeletonHolder.h"
#include "platform/ui/Graphic.h"

namespace mew {

class SkeletonGraphic : public Graphic, public QuadSource, public SkeletonHolder {
public:
    SkeletonGraphic() { raycastTarget = false; }

    float canvasUnitsPerUnit = 100.0f;

    void Update() override;
    void AppendQuads(std::vector<DrawQuad>& out) const override;
    bool onCanvas() const override { return true; }
    void AppendCanvasQuads(std::vector<DrawQuad>& out, Color color) const override;
};

} // namespace mew
