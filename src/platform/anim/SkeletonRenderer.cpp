#include "platform/anim/SkeletonRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace mew {

namespace {
const std::string kNone;
}

void SkeletonRenderer::Initialize() {
    m_builtFrom = skeletonData;
    m_instance.Initialize(skeletonData, initialSkinName, startingAnimation, startingLoop);
}

void SkeletonRenderer::EnsureBuilt() {
    if (!m_instance.valid() || m_builtFrom != skeletonData) Initialize();
}

Skeleton* SkeletonRenderer::skeleton() {
    EnsureBuilt();
    return m_instance.skeleton();
}

SkeletonAnimationState* SkeletonRenderer::AnimationState() {
    EnsureBuilt();
    return m_instance.state();
}

const std::string& SkeletonRenderer::AnimationName() const {
    return m_instance.state() ? m_instance.state()->CurrentAnimationName(0) : kNone;
}

void SkeletonRenderer::Update() {
    EnsureBuilt();
    m_instance.Update(Time::deltaTime() * timeScale);
}

void SkeletonRenderer::AppendQuads(std::vector<DrawQuad>& out) const {
    const Transform& t = transform();
    m_instance.AppendQuads(
        out, [&t](Vector2 p) { return t.TransformPoint(Vector3{p}).xy(); }, color);
}

} // namespace mew
