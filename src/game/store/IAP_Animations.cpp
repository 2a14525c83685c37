/*
 * Runs a routine from enable to disable that hands each frame's delta time to Step, which does the
 * turning.
 */
#include "game/store/IAP_Animations.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"

void IAP_Animations::Start() {
    if (!shineTransforms.empty()) defaultShineRotation = shineTransforms[0]->rotation();
    m_recorded = true;
}

void IAP_Animations::OnEnable() {
    shineRoutine = StartRoutine(ShineRoutine());
}

void IAP_Animations::OnDisable() {
    StopRoutine(shineRoutine);
}

void IAP_Animations::Step(float dt) {
    // Step may come before Start, so the rest rotation is recorded before the first turn changes
    // it.
    if (!m_recorded) Start();
    for (mew::Transform* t : shineTransforms) {
        t->Rotate(shineRotationSpeed * dt);
        if (t->rotation().z < 0) t->SetRotation(defaultShineRotation);
    }
}

mew::Routine IAP_Animations::ShineRoutine() {
    while (true) {
        co_await mew::Yielders::EndOfFrame();
        Step(mew::Time::deltaTime());
    }
}
