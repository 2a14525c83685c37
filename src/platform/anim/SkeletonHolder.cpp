/*
 * Builds the skeleton on first use and rebuilds it when the data pointer changes.
 */
#include "platform/anim/SkeletonHolder.h"

namespace mew {

namespace {
const std::string kNone;
}

void SkeletonHolder::Initialize() {
    m_builtFrom = skeletonData;
    m_instance.Initialize(skeletonData, initialSkinName, startingAnimation, startingLoop);
}

void SkeletonHolder::EnsureBuilt() {
    // A changed skin or starting animation does not trigger a rebuild; call Initialize for that.
    if (!m_instance.valid() || m_builtFrom != skeletonData) Initialize();
}

Skeleton* SkeletonHolder::skeleton() {
    EnsureBuilt();
    return m_instance.skeleton();
}

SkeletonAnimationState* SkeletonHolder::AnimationState() {
    EnsureBuilt();
    return m_instance.state();
}

const std::string& SkeletonHolder::AnimationName() const {
    // Does not build anything; kNone gives the returned reference something lasting to point to.
    return m_instance.state() ? m_instance.state()->CurrentAnimationName(0) : kNone;
}

void SkeletonHolder::Advance(float dt) {
    EnsureBuilt();
    m_instance.Update(dt * timeScale);
}

} // namespace mew
