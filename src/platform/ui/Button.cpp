#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace mew {

namespace {
double g_lastTapAt = -1e9;     // when any button was last tapped
double g_hiddenByTapAt = -1e9; // when a tap last hid the button it landed on

// Each engine starts its clock at 0 (tests run many in one process): a mark later than now was made
// on an engine that is gone and guards nothing here.
void ForgetTapsOfAnEarlierClock(double now) {
    if (g_lastTapAt > now) g_lastTapAt = -1e9;
    if (g_hiddenByTapAt > now) g_hiddenByTapAt = -1e9;
}
} // namespace

void Button::OnEnable() {
    ForgetTapsOfAnEarlierClock(Time::time());
    m_shownAt = Time::time();
    m_shownAfterTap = m_shownAt - g_lastTapAt < kTapGuard;
    m_guardedPress = false;
}

double Button::SecondsUntilUncoveredTappable() {
    ForgetTapsOfAnEarlierClock(Time::time());
    return std::max(0.0, g_hiddenByTapAt + kTapGuard - Time::time());
}

void Button::NoteTap() {
    g_lastTapAt = Time::time();
}

void Button::GuardUncovered() {
    g_hiddenByTapAt = Time::time();
}

double Button::SecondsUntilTappable() const {
    const double shown = m_shownAfterTap ? std::max(0.0, m_shownAt + kTapGuard - Time::time()) : 0.0;
    return std::max(shown, SecondsUntilUncoveredTappable());
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Copy: a handler may change the listeners (or hide this button).
    auto handlers = m_onClick;
    for (auto& fn : handlers)
        fn();
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledTint;
    return m_pressed ? pressedTint : Color::White();
}

void Button::OnPointerDown(const PointerEventData&) {
    m_guardedPress = SecondsUntilTappable() > 0;
    m_pressed = IsInteractable() && !m_guardedPress;
}
void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
}
void Button::OnPointerUpAsButton(const PointerEventData&) {
    if (m_guardedPress) return;
    NoteTap();
    Click();
    if (!gameObject().activeInHierarchy()) g_hiddenByTapAt = Time::time();
}

} // namespace mew
