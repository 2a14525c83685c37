#pragma once
// The game's facade over skeletal animation: tracks of named animations that can be set, queued,
// cleared and asked whether they completed. Cats use it for their landing puff, treats for theirs.
// Until the skeleton runtime arrives it plays the one-shot "cloud" animation itself on a sprite
// renderer (a puff that swells and fades); every other animation name is a resting pose.
#include "platform/core/Component.h"

#include <string>

namespace mew {
class SpriteRenderer;
}

class SkeletonHandler : public mew::Component {
public:
    enum class SkeletonType { ANIMATION = 0, GRAPHIC = 1 };

    SkeletonType skeletonType = SkeletonType::ANIMATION;
    std::string idleAnimationName = "idle";
    std::string cloudAnimationName = "cloud";
    // Drawn puff; set in the scene.
    mew::SpriteRenderer* puffRenderer = nullptr;
    float puffDuration = 0.45f;

    void Start() override;
    void Update() override;

    void SetAnimation(int track, const std::string& animationName, bool loop);
    void AddAnimation(int track, const std::string& animationName, bool loop, float delay);
    void AddEmptyAnimation();
    void ClearTrack(int track);
    void FlipSkeleton(bool flag);
    void EnableSkin(const std::string& skin);
    bool isAnimationComplete(int trackIndex);

    const std::string& currentAnimation() const { return m_current; }

private:
    float DurationOf(const std::string& name) const;
    void Apply();

    std::string m_current;
    bool m_loop = false;
    float m_elapsed = 0;
    std::string m_queued;
    bool m_queuedLoop = false;
    float m_queuedDelay = 0;
    bool m_hasQueued = false;
    bool m_flip = false;
    std::string m_skin;
};
