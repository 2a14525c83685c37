#pragma once
// The game's facade over skeletal animation: tracks of named animations that can be set, queued,
// cleared and asked whether they completed. Cats use it for their landing puff, treats for theirs.
// Until the skeleton runtime arrives it plays the one-shot "cloud" animation itself on a sprite
// renderer (the puff's frames in turn, swelling a little); every other animation name is a resting
// pose. The skeleton runtime would replace Apply with a skeleton and its animation state.
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

#include <string>
#include <vector>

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
    // The puff's frames, shown in turn over its duration.
    std::vector<mew::SpritePtr> puffFrames;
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
