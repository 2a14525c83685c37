#pragma once
// The lobby cat's own life: a slow breathing (its body swells and settles) and the glow the lobby
// fires every few seconds, which stands in for the breathing animator's "Glow" trigger.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

namespace mew {
class SpriteRenderer;
}

struct LobbyCatRefs {
    mew::Transform* body = nullptr; // breathes
    mew::SpriteRenderer* glowHalo = nullptr;
    MEW_REFS("GameScene::BuildLobby", body, glowHalo)
};

class LobbyCat : public mew::Component, public LobbyCatRefs {
public:
    float breathPeriod = 2.6f;
    float breathDepth = 0.035f;
    float glowDuration = 0.9f;

    void CheckWiring() const override { mew::CheckRefs(*this, "LobbyCat"); }
    void Update() override;
    void OnDisable() override;
    void SetTrigger(const char* name);
    int glowsFired() const { return m_glows; }

private:
    double m_phase = 0;
    float m_glowTime = 1e9f;
    int m_glows = 0;
};
