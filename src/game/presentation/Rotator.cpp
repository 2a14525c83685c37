/*
 * Turns the object a little at the end of each frame through a routine that OnEnable starts and
 * OnDisable stops.
 */
#include "game/presentation/Rotator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"

void Rotator::OnEnable() {
    m_transform = &transform();
    m_defaultRotation = m_transform->rotation();
    rotateRoutine = StartRoutine(Spin());
}

void Rotator::OnDisable() {
    StopRoutine(rotateRoutine);
    if (m_transform) m_transform->SetRotation(m_defaultRotation);
}

void Rotator::Step(float dt) {
    if (!m_transform) return;
    // At 350 degrees per second a frame of 0.02 s turns it by 7 degrees.
    m_transform->Rotate(speed * dt);
    if (m_transform->rotation().z < 0) m_transform->SetRotation(m_defaultRotation);
}

mew::Routine Rotator::Spin() {
    while (true) {
        // The loop has no exit of its own; it runs until OnDisable stops the routine.
        co_await mew::Yielders::EndOfFrame();
        Step(mew::Time::deltaTime());
    }
}
