#pragma once
// A one-line text box. A tap focuses it (one field at a time); while focused it takes the typed text
// of each frame (Input::textInput), Backspace removes the last character, Return or a tap elsewhere
// ends the edit. The text shows in `textComponent` with a blinking caret (tags are not interpreted);
// `placeholder` shows while the text is empty and the field is not focused.
#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace mew {

class Label;

class InputField : public Component {
public:
    Label* textComponent = nullptr;
    Label* placeholder = nullptr;
    int characterLimit = 0; // characters (not bytes); 0 = no limit
    bool interactable = true;

    const std::string& text() const { return m_text; }
    // Sets the text (cut to the limit) and tells onValueChanged.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return s_focused == this; }
    void ActivateInputField();
    // Ends the edit: onEndEdit gets the text.
    void DeactivateInputField();
    static InputField* focused() { return s_focused; }

    void AddOnValueChanged(std::function<void(const std::string&)> fn) {
        m_onValueChanged.push_back(std::move(fn));
    }
    void AddOnEndEdit(std::function<void(const std::string&)> fn) { m_onEndEdit.push_back(std::move(fn)); }

    // Applies one frame of typing (what Update does with the engine's input).
    void ApplyTyping(const std::string& typed, bool backspace, bool submit);

    bool ReceivesPointer() const override { return true; }
    void OnPointerUpAsButton(const PointerEventData&) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    std::string Limited(const std::string& text) const;
    static inline InputField* s_focused = nullptr;
    std::string m_text;
    float m_caretTime = 0;
    uint64_t m_focusFrame = 0;
    std::vector<std::function<void(const std::string&)>> m_onValueChanged, m_onEndEdit;
};

} // namespace mew
