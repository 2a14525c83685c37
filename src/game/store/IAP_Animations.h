#pragma once
// Turns a store panel's shine images about the view axis while the panel is enabled. The rotation of
// the first shine when the scene starts is the rest for all of them: a shine whose quaternion z turns
// negative goes back to it, so no whole turns pile up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

#include <vector>

// The shines of the bundle-overflow popup, the one store panel built so far.
struct IAP_AnimationsRefs {
    std::vector<mew::Transform*> shineTransforms;
    MEW_REFS("shell::BuildOverflowPopup", shineTransforms)
};

class IAP_Animations : public mew::Component, public IAP_AnimationsRefs {
public:
    float shineRotationSpeed = 30.0f; // degrees per second
    mew::Quaternion defaultShineRotation{};

    void CheckWiring() const override { mew::CheckRefs(*this, "IAP_Animations"); }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // One turn of `dt` seconds for every shine (what the routine does at the end of each frame).
    void Step(float dt);

private:
    mew::Routine ShineRoutine();
    mew::RoutineHandle shineRoutine;
    bool m_recorded = false;
};
