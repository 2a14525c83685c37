#pragma once
// What the world and the UI skeleton components share: a skeleton built from data, its animation
// state, the per-frame update, and the quads of its attachments in skeleton space.
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimationState.h"
#include "platform/render/QuadSource.h"

#include <functional>
#include <memory>
#include <string>

namespace mew {

class SkeletonInstance {
public:
    // (Re)builds the skeleton and state from `data`, with a skin and a first looping animation when
    // named. False when there is no data.
    bool Initialize(const SkeletonDataPtr& data, const std::string& skin, const std::string& animation,
                    bool loop);
    bool valid() const { return m_skeleton != nullptr; }

    Skeleton* skeleton() const { return m_skeleton.get(); }
    SkeletonAnimationState* state() const { return m_state.get(); }

    // Advances the animations and poses the skeleton.
    void Update(float dt);
    // Appends one quad per visible attachment in draw order; `map` takes skeleton-space points to the
    // output space; `tint` multiplies every colour.
    void AppendQuads(std::vector<DrawQuad>& out, const std::function<Vector2(Vector2)>& map,
                     Color tint) const;

private:
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<SkeletonAnimationState> m_state;
};

} // namespace mew
