/*
 * Edits one line of UTF-8 text in the field that the shared focus pointer names. Each frame Update
 * first looks for a press outside, then hands the engine's typing to ApplyTyping, which goes
 * through SetText, so the limit and the change handlers apply to typed text too. Refresh pushes
 * text, caret and placeholder to the labels. Ending an edit reports the text to the end handlers,
 * while OnDestroy drops the focus silently.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace mew {
namespace {
constexpr float kBlinkSeconds = 0.53f;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void PopLastCharacter(std::string& s) {
    // Continuation bytes go first and the lead byte last, so a three-byte character such as €
    // disappears whole.
    while (!s.empty() && IsContinuation(s.back()))
        s.pop_back();
    if (!s.empty()) s.pop_back();
}
} // namespace

std::string InputField::Limited(const std::string& text) const {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes. A byte that fits no
        // pattern counts as one character.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Control characters (a pasted line break, a tab) have no place in a one-line field.
        if (c < 0x20 || c == 0x7f) {
            ++i;
            continue;
        }
        if (characterLimit > 0 && count >= characterLimit) break;
        out.append(text, i, len);
        i += len;
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    m_text = Limited(text);
    Refresh();
}

void InputField::SetText(const std::string& text) {
    std::string before = m_text;
    SetTextWithoutNotify(text);
    if (m_text != before) {
        // The handlers run from a copy, so one that adds another handler does not upset the loop.
        auto handlers = m_onValueChanged;
        for (auto& fn : handlers)
            fn(m_text);
    }
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    // The old field ends its edit, handlers included, before this one takes the focus.
    if (s_focused && s_focused != this) s_focused->DeactivateInputField();
    s_focused = this;
    m_caretTime = 0;
    m_focusFrame = Time::frameCount();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (s_focused != this) return;
    // Focus is cleared before the handlers run, so a handler that deactivates this field again
    // returns at once.
    s_focused = nullptr;
    Refresh();
    auto handlers = m_onEndEdit;
    for (auto& fn : handlers)
        fn(m_text);
}

void InputField::OnPointerUpAsButton(const PointerEventData&) {
    ActivateInputField();
}

void InputField::ApplyTyping(const std::string& typed, bool backspace, bool submit) {
    if (!isFocused()) return;
    std::string next = m_text;
    // Backspace acts on the old text, so together with typed text it replaces the last character.
    if (backspace) PopLastCharacter(next);
    next += typed;
    SetText(next);
    if (submit) DeactivateInputField();
}

void InputField::Update() {
    if (!isFocused()) {
        return;
    }
    Engine* e = Engine::Current();
    if (!e) return;
    const Input& in = e->input();
    // A press anywhere else ends the edit (not in the frame the focusing tap ended).
    if (Time::frameCount() != m_focusFrame && in.GetMouseButtonDown()) {
        auto* r = gameObject().GetComponent<RectTransform>();
        Canvas* c = r ? r->canvas() : nullptr;
        if (r && c && !r->ContainsCanvasPoint(c->ScreenToCanvas(in.mousePosition()))) {
            DeactivateInputField();
            return;
        }
    }
    ApplyTyping(in.textInput(), in.GetKeyDown(Key::Backspace), in.GetKeyDown(Key::Return));
    m_caretTime += Time::unscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    // The caret shows for the first 0.53 s of each 1.06 s cycle.
    bool caret = isFocused() && std::fmod(m_caretTime, 2 * kBlinkSeconds) < kBlinkSeconds;
    if (textComponent) {
        textComponent->richText = false;
        textComponent->SetText(caret ? m_text + "|" : m_text);
    }
    if (placeholder) placeholder->gameObject().SetActive(m_text.empty() && !isFocused());
}

void InputField::OnDisable() {
    if (isFocused()) DeactivateInputField();
}

void InputField::OnDestroy() {
    if (s_focused == this) s_focused = nullptr;
}

} // namespace mew
