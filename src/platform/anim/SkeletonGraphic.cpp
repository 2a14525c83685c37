#include "platform/anim/SkeletonGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace mew {

namespace {
const std::string kNone;
}

void SkeletonGraphic::Initialize() {
    m_builtFrom = skeletonData;
    m_instance.Initialize(skeletonData, initialSkinName, startingAnimation, startingLoop);
}

void SkeletonGraphic::EnsureBuilt() {
    if (!m_instance.valid() || m_builtFrom != skeletonData) Initialize();
}

Skeleton* SkeletonGraphic::skeleton() {
    EnsureBuilt();
    return m_instance.skeleton();
}

SkeletonAnimationState* SkeletonGraphic::AnimationState() {
    EnsureBuilt();
    return m_instance.state();
}

const std::string& SkeletonGraphic::AnimationName() const {
    return m_instance.state() ? m_instance.state()->CurrentAnimationName(0) : kNone;
}

void SkeletonGraphic::Update() {
    EnsureBuilt();
    m_instance.Update(Time::deltaTime() * timeScale);
}

void SkeletonGraphic::AppendQuads(std::vector<DrawQuad>& out) const {
    AppendCanvasQuads(out, EffectiveColor());
}

void SkeletonGraphic::AppendCanvasQuads(std::vector<DrawQuad>& out, Color color) const {
    const RectTransform* rt = rectTransform();
    float k = canvasUnitsPerUnit;
    auto map = [rt, k](Vector2 p) { return rt ? rt->LocalToCanvas(p * k) : p * k; };
    m_instance.AppendQuads(out, map, color);
}

} // namespace mew
