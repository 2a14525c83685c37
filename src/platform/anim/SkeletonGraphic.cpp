/*
 * Steps a UI skeleton by the frame's time and emits its quads in canvas space through its
 * RectTransform.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace mew {

void SkeletonGraphic::Update() {
    Advance(Time::deltaTime());
}

void SkeletonGraphic::AppendQuads(std::vector<DrawQuad>& out) const {
    AppendCanvasQuads(out, EffectiveColor());
}

void SkeletonGraphic::AppendCanvasQuads(std::vector<DrawQuad>& out, Color color) const {
    const RectTransform* rt = rectTransform();
    float k = canvasUnitsPerUnit;
    // Scaled before the rect places it: at 100 per unit, x = 0.5 becomes 50.
    auto map = [rt, k](Vector2 p) { return rt ? rt->LocalToCanvas(p * k) : p * k; };
    instance().AppendQuads(out, map, color);
}

} // namespace mew
