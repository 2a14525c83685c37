/*
 * Switches a toy between held and bobbing and tells its listeners of both changes. Pointer events
 * set the hold and raise the grab and drop events at once, while Update does the motion, following
 * the finger or starting the bob routine. A lifted finger and a hidden toy both end the hold
 * through Release, so listeners hear of the drop either way.
 */
#include "game/rescue/CatToy.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/routine/Yielders.h"

#include <algorithm>

using namespace mew;

// Ids count up from 1 and are not reused, so a stale one removes nothing.
CatToy::Event::Subscription CatToy::Event::Add(Handler handler) {
    m_handlers.emplace_back(m_next, std::move(handler));
    return m_next++;
}

void CatToy::Event::Remove(Subscription subscription) {
    std::erase_if(m_handlers, [subscription](const auto& h) { return h.first == subscription; });
}

void CatToy::Event::Raise() const {
    // A copy: a listener may subscribe or unsubscribe while it runs.
    auto handlers = m_handlers;
    // A listener removed during this loop still runs this once, since the copy holds it.
    for (auto& [id, handler] : handlers)
        if (handler) handler();
}

void CatToy::Start() {
    m_transform = &transform();
}

void CatToy::Update() {
    if (isPressed) {
        if (isFloating) {
            isFloating = false;
            // Tween and routine both stop before the toy moves, or the bob would pull y off the
            // finger.
            floatSequence.Kill();
            StopRoutine(doFloatingRoutine);
        }
        Engine* engine = Engine::Current();
        if (!engine) return;
        const Touch* touch = engine->input().GetTouch(m_finger);
        Vector2 screen = touch ? touch->position : engine->input().mousePosition();
        Vector3 w = mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
        m_transform->SetPosition({w.x, w.y, 0});
    } else if (!isFloating) {
        isFloating = true;
        doFloatingRoutine = StartRoutine(DoFloatingRoutine());
    }
}

Routine CatToy::DoFloatingRoutine() {
    while (true) {
        float y = m_transform->position().y;
        floatSequence = DOSequence()
                            .Append(DOMoveY(*m_transform, y + floatDistance, floatDuration))
                            .Append(DOMoveY(*m_transform, y, floatDuration))
                            .SetLink(this);
        co_await Yielders::WaitForSeconds(2 * floatDuration);
    }
}

void CatToy::OnPointerDown(const PointerEventData& e) {
    if (isPressed) return; // already held by another finger
    m_finger = e.fingerId;
    isPressed = true;
    onPlayerGrabbedToy.Raise();
}

void CatToy::OnPointerUp(const PointerEventData& e) {
    if (!isPressed || e.fingerId != m_finger) return;
    Release();
}

void CatToy::OnDisable() {
    // Hidden while held: nothing will report the release, so the hold ends here. Hiding also ended
    // the bobbing routine; the next Update after showing starts a fresh one.
    floatSequence.Kill();
    isFloating = false;
    if (isPressed) Release();
}

void CatToy::Release() {
    // Cleared before the event, so a listener that hides the toy causes no second drop through
    // OnDisable.
    isPressed = false;
    m_finger = -1;
    onPlayerDroppedToy.Raise();
}
