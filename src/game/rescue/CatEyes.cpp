/*
 * Two routines move one transform: BlinkRoutine squeezes its vertical scale and FollowToyRoutine
 * shifts its position, so they can run together. Grabbing or dropping either toy starts or stops
 * the following, and both loops end when m_isRescueComplete is set.
 */
#include "game/rescue/CatEyes.h"

#include "game/rescue/CatToy.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/routine/Yielders.h"

using namespace mew;

void CatEyes::Start() {
    for (CatToy* toy : {catToy, catToyPremium}) {
        toy->onPlayerGrabbedToy.Add([this] { OnPlayerGrabbedToy(); });
        toy->onPlayerDroppedToy.Add([this] { OnPlayerDroppedToy(); });
    }
    m_transform = &transform();
    m_initialPosition = m_transform->position();
    StartRoutine(BlinkRoutine());
    m_started = true;
}

void CatEyes::OnEnable() {
    // The first enabling comes before Start has set m_transform; Start begins that blink itself.
    if (m_started && !m_isRescueComplete) StartRoutine(BlinkRoutine());
}

void CatEyes::OnPlayerGrabbedToy() {
    shouldFollowToy = true;
    // Stops an earlier follow loop, so a second grab does not leave two of them writing the
    // position.
    StopRoutine(followRoutine);
    if (isActiveAndEnabled()) followRoutine = StartRoutine(FollowToyRoutine());
}

void CatEyes::OnPlayerDroppedToy() {
    shouldFollowToy = false;
    StopRoutine(followRoutine);
}

Routine CatEyes::FollowToyRoutine() {
    while (shouldFollowToy && !m_isRescueComplete) {
        Engine* engine = Engine::Current();
        if (engine) {
            const auto& touches = engine->input().touches();
            Vector2 screen = touches.empty() ? engine->input().mousePosition() : touches.front().position;
            Vector3 w = mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
            Vector3 offset = Vector3{w.x - kLookFromX, w.y, 0} * eyeFollowFactor;
            float length = offset.Length();
            // Keeps the direction and shortens the length. At the default values a pointer 0.2
            // units away shifts the eyes 0.05, while one a unit away gives 0.25, cut to 0.08.
            if (length > eyeFollowLimit) offset = offset * (eyeFollowLimit / length);
            m_transform->SetPosition(m_initialPosition + offset);
        }
        co_await Yielders::EndOfFrame();
    }
}

Routine CatEyes::BlinkRoutine() {
    while (!m_isRescueComplete) {
        float wait = Random::Range(blinkRate.x, blinkRate.y);
        // The open height is read afresh for each blink, so the previous one must be over. By
        // default it takes 0.16 seconds against a wait of at least 1.5.
        float openY = m_transform->localScale().y;
        DOSequence()
            .Append(DOScaleY(*m_transform, blinkScale, blinkSpeed))
            .Append(DOScaleY(*m_transform, openY, blinkSpeed))
            .SetLink(this);
        co_await Yielders::WaitForSeconds(wait);
    }
}
