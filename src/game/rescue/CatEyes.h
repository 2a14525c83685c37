#pragma once
// The stray's eyes in the bush: they blink at random intervals and, while a toy is held, look
// towards the pointer from the bush's centre (-7.3, 0), never more than eyeFollowLimit from their
// rest position. The rescue controller fades them in and out through their colour and writes
// m_isRescueComplete, which ends blinking and following.
#include "game/core/WorldGeometry.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/tween/Tween.h"

namespace mew {
class Camera;
class SpriteRenderer;
} // namespace mew
class CatToy;

struct CatEyesRefs {
    mew::Camera* mainCamera = nullptr;
    CatToy* catToy = nullptr;
    CatToy* catToyPremium = nullptr;
    mew::SpriteRenderer* sprRenderer = nullptr;
    MEW_REFS("GameSceneRescue::Build", mainCamera, catToy, catToyPremium, sprRenderer)
};

class CatEyes : public mew::Component, public CatEyesRefs {
public:
    // Where the eyes look from: the middle of the lobby view, behind which the garden opens.
    static constexpr float kLookFromX = WorldGeometry::kLobbyX;

    float blinkSpeed = 0.08f;
    mew::Vector2 blinkRate{1.5f, 4.0f};
    float blinkScale = 0.07f;
    float eyeFollowFactor = 0.25f;
    float eyeFollowLimit = 0.08f;
    bool m_isRescueComplete = false;
    bool shouldFollowToy = false;
    mew::Vector3 m_initialPosition{};
    mew::Transform* m_transform = nullptr;
    mew::RoutineHandle followRoutine;

    void CheckWiring() const override { mew::CheckRefs(*this, "CatEyes"); }
    void Start() override;
    // Hiding the garden ends the blinking; showing it again starts a fresh one.
    void OnEnable() override;
    void OnRescueStarted() { m_isRescueComplete = false; }
    void OnRescueComplete() { m_isRescueComplete = true; }

private:
    void OnPlayerGrabbedToy();
    void OnPlayerDroppedToy();
    mew::Routine FollowToyRoutine();
    mew::Routine BlinkRoutine();
    bool m_started = false;
};
