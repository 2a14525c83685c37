#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace mew {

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
    m_pressed = IsInteractable();
}
void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
}
void Button::OnPointerUpAsButton(const PointerEventData&) {
    Click();
}

} // namespace mew
