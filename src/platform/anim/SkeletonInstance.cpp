/*
 * Ties a skeleton to its animation state and turns the resulting pose into quads. The two are
 * created and dropped together, so checking the skeleton covers both.
 */
#include "platform/anim/SkeletonInstance.h"

#include <cmath>

namespace mew {

bool SkeletonInstance::Initialize(const SkeletonDataPtr& data, const std::string& skin,
                                  const std::string& animation, bool loop) {
    if (!data) {
        m_skeleton.reset();
        m_state.reset();
        return false;
    }
    m_skeleton = std::make_unique<Skeleton>(data);
    m_state = std::make_unique<SkeletonAnimationState>(data);
    if (!skin.empty()) m_skeleton->SetSkin(skin);
    if (!animation.empty()) m_state->SetAnimation(0, animation, loop);
    // A zero step poses the skeleton at once, so it can be drawn before the first real update.
    Update(0);
    return true;
}

void SkeletonInstance::Update(float dt) {
    if (!m_skeleton) return;
    m_state->Update(dt);
    // Bone transforms come last because they are computed from the pose Apply has just written.
    m_state->Apply(*m_skeleton);
    m_skeleton->UpdateWorldTransform();
}

void SkeletonInstance::AppendQuads(std::vector<DrawQuad>& out, const std::function<Vector2(Vector2)>& map,
                                   Color tint) const {
    if (!m_skeleton) return;
    const auto& bones = m_skeleton->bones();
    Color base = tint * m_skeleton->color;
    for (const Slot& slot : m_skeleton->slots()) {
        const RegionAttachment* a = slot.attachment;
        if (!a || !a->sprite || !a->sprite->texture) continue;
        Color c = base * slot.color * a->color;
        // Fully transparent slots would add quads that show nothing.
        if (c.a <= 0) continue;
        const Bone& bone = bones[static_cast<size_t>(slot.data->bone)];
        Vector2 size = a->Size();
        // The sprite rect around its pivot, placed and turned in the bone's space.
        DrawQuad q = SpriteQuad(*a->sprite, {a->x, a->y}, size, a->rotation, c);
        // Corners go from the bone's space to the skeleton's, then through the caller's map.
        for (Vector2& corner : q.corners)
            corner = map(bone.LocalToWorld(corner));
        out.push_back(q);
    }
}

} // namespace mew
