/*
 * Enabling starts an endless routine that waits for the end of the frame and then turns the object
 * by one step; disabling stops it.
 */
#include "platform/ui/RotatingShine.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"

namespace mew {

void RotatingShine::Start() {
    m_defaultRotation = transform().rotation();
    m_recorded = true;
}

void RotatingShine::OnEnable() {
    m_routine = StartRoutine(Spin());
}

void RotatingShine::OnDisable() {
    StopRoutine(m_routine);
}

void RotatingShine::Step(float dt) {
    // Step is public and may run before Start, yet the reset below needs a recorded rotation.
    if (!m_recorded) Start();
    transform().Rotate(speed * dt);
    if (transform().rotation().z < 0) transform().SetRotation(m_defaultRotation);
}

Routine RotatingShine::Spin() {
    while (true) {
        co_await Yielders::EndOfFrame();
        Step(Time::deltaTime());
    }
}

} // namespace mew
