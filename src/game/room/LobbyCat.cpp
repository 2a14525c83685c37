/*
 * Animates the cat each frame from two independent clocks: a wrapping breath phase that scales the
 * body, and a glow timer that SetTrigger restarts.
 */
#include "game/room/LobbyCat.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <cstring>

using namespace mew;

void LobbyCat::Update() {
    float dt = Time::deltaTime();
    m_phase += dt / breathPeriod;
    if (m_phase > 1) m_phase -= 1;
    // Phases 0, 0.5 and 1 give b = 0, 1 and 0, so the wrap makes no jump. At the peak a depth of
    // 0.035 scales the body to 0.986 by 1.035.
    float b = 0.5f - 0.5f * std::cos(static_cast<float>(m_phase) * 2 * kPi);
    body->SetLocalScale({1.0f - breathDepth * 0.4f * b, 1.0f + breathDepth * b, 1});
    m_glowTime += dt;
    float t = m_glowTime / glowDuration;
    glowHalo->color.a = t < 1 ? std::sin(t * kPi) : 0.0f;
}

void LobbyCat::OnDisable() {
    body->SetLocalScale({1, 1, 1});
}

void LobbyCat::SetTrigger(const char* name) {
    if (std::strcmp(name, "Glow") != 0) return;
    m_glowTime = 0;
    ++m_glows;
}
