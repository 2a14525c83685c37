#include "game/stacking/SkeletonHandler.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

void SkeletonHandler::Start() { Apply(); }

float SkeletonHandler::DurationOf(const std::string& name) const {
    return name == cloudAnimationName ? puffDuration : 0.0f;
}

void SkeletonHandler::SetAnimation(int track, const std::string& animationName, bool loop) {
    if (track != 0) return;
    if (skeletonType == SkeletonType::ANIMATION && m_current == animationName && !m_current.empty()) return;
    m_current = animationName;
    m_loop = loop;
    m_elapsed = 0;
    m_hasQueued = false;
    Apply();
}

void SkeletonHandler::AddAnimation(int track, const std::string& animationName, bool loop, float delay) {
    if (track != 0) return;
    if (m_current.empty()) {
        SetAnimation(track, animationName, loop);
        return;
    }
    m_queued = animationName;
    m_queuedLoop = loop;
    m_queuedDelay = delay;
    m_hasQueued = true;
}

void SkeletonHandler::AddEmptyAnimation() { AddAnimation(0, "", false, 0); }

void SkeletonHandler::ClearTrack(int track) {
    if (track != 0) return;
    m_current.clear();
    m_hasQueued = false;
    Apply();
}

void SkeletonHandler::FlipSkeleton(bool flag) {
    m_flip = flag;
    if (puffRenderer) puffRenderer->flipX = flag;
}

void SkeletonHandler::EnableSkin(const std::string& skin) { m_skin = skin; }

bool SkeletonHandler::isAnimationComplete(int trackIndex) {
    if (trackIndex != 0 || m_current.empty()) {
        mew::Log::Warning("SkeletonHandler: no animation on track " + std::to_string(trackIndex));
        return true;
    }
    return !m_loop && m_elapsed >= DurationOf(m_current);
}

void SkeletonHandler::Update() {
    if (m_current.empty() && !m_hasQueued) return;
    m_elapsed += mew::Time::deltaTime();
    float d = DurationOf(m_current);
    if (m_hasQueued && m_elapsed >= d + m_queuedDelay) {
        m_current = m_queued;
        m_loop = m_queuedLoop;
        m_elapsed = 0;
        m_hasQueued = false;
    } else if (m_loop && d > 0 && m_elapsed >= d) {
        m_elapsed -= d;
    }
    Apply();
}

void SkeletonHandler::Apply() {
    if (!puffRenderer) return;
    bool puffing = m_current == cloudAnimationName && m_elapsed < puffDuration;
    puffRenderer->SetEnabled(puffing);
    if (!puffing) return;
    float t = std::clamp(m_elapsed / puffDuration, 0.0f, 1.0f);
    if (!puffFrames.empty()) {
        size_t frame = std::min(puffFrames.size() - 1, static_cast<size_t>(t * static_cast<float>(puffFrames.size())));
        puffRenderer->sprite = puffFrames[frame];
    }
    float s = 0.75f + 0.35f * (1 - (1 - t) * (1 - t));
    puffRenderer->transform().SetLocalScale({s, s, 1});
    puffRenderer->color.a = 1.0f - t * t * t;
}
