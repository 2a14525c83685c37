#pragma once
// Spins its object (the shines behind rewards) about the axis into the screen while enabled. The
// rotation it has when enabled is taken as its rest: the spin returns to it whenever the quaternion's
// z turns negative (past a half turn's worth of quaternion, so no whole turns pile up), and disabling
// puts the object back at it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rotator : public mew::Component {
public:
    float speed = 350; // degrees per second

    const mew::Quaternion& defaultRotation() const { return m_defaultRotation; }

    void OnEnable() override;
    void OnDisable() override;
    // One spin step of `dt` seconds (what the routine does at the end of each frame).
    void Step(float dt);

private:
    mew::Routine Spin();
    mew::Transform* m_transform = nullptr;
    mew::Quaternion m_defaultRotation;
    mew::RoutineHandle rotateRoutine;
};
