#pragma once
// The settings and the lazily built skeleton that the world and the UI skeleton components share;
// each component adds only where its quads go.
#include "platform/anim/SkeletonInstance.h"

#include <string>

namespace mew {

class SkeletonHolder {
public:
    SkeletonDataPtr skeletonData;
    std::string initialSkinName;   // empty = the default skin
    std::string startingAnimation; // played on track 0 when the skeleton is built
    bool startingLoop = true;
    float timeScale = 1.0f;

    // Builds the skeleton from skeletonData (again, when called after a change of data).
    void Initialize();
    // Built on first use; null without data.
    Skeleton* skeleton();
    SkeletonAnimationState* AnimationState();
    // The animation current on track 0, "" when none.
    const std::string& AnimationName() const;

protected:
    // Builds when needed, then advances the animations by dt scaled by timeScale.
    void Advance(float dt);
    const SkeletonInstance& instance() const { return m_instance; }

private:
    void EnsureBuilt();
    SkeletonInstance m_instance;
    SkeletonDataPtr m_builtFrom;
};

} // namespace mew
