#pragma once
// Turns a store panel's shine images about the view axis while the panel is enabled. The rotation of
// the first shine when the scene starts is the rest for all of them: a shine whose quaternion z turns
// negative goes back to it, so no whole turns pile up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

class IAP_Animations : public mew::Component {
public:
    float shineRotationSpeed = 30.0f; // degrees per second
    std::vector<mew::Transform*> shineTransforms;
    mew::Quaternion defaultShineRotation{};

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
