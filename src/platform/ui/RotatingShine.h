#pragma once
// Turns its object about the view axis by `speed` degrees per second, once per frame at the end of
// the frame, while enabled. When the z component of the rotation quaternion turns negative (the
// turn has gone past a full circle) the rotation goes back to the one it had at Start, so the
// shine never accumulates whole turns.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mew {

class RotatingShine : public Component {
public:
    float speed = 10.0f; // degrees per second

    const Quaternion& defaultRotation() const { return m_defaultRotation; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // One turn step of `dt` seconds (what the routine does each frame).
    void Step(float dt);

private:
    Routine Spin();
    Quaternion m_defaultRotation;
    bool m_recorded = false;
    RoutineHandle m_routine;
};

} // namespace mew
