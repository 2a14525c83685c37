/*
 * Advances a skeleton by the engine's frame time and hands out its quads with every point taken
 * through the object's transform.
 */
#include "platform/anim/SkeletonRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace mew {

void SkeletonRenderer::Update() {
    Advance(Time::deltaTime());
}

void SkeletonRenderer::AppendQuads(std::vector<DrawQuad>& out) const {
    const Transform& t = transform();
    instance().AppendQuads(
        out, [&t](Vector2 p) { return t.TransformPoint(Vector3{p}).xy(); }, color);
}

} // namespace mew
