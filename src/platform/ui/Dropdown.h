#pragma once
// A minimal dropdown: a list of option texts and the chosen index. A tap opens a list of the options
// under the control, on top of the whole canvas (one row each, the chosen one highlighted); tapping a row
// chooses it and closes the list, tapping the control again closes it unchanged. `captionText` shows the
// chosen option.
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace mew {

class Label;
class SceneObject;

class Dropdown : public Component {
public:
    std::vector<std::string> options;
    Label* captionText = nullptr;
    bool interactable = true;
    // Look of the opened list.
    SpritePtr rowSprite; // null: plain colour rows
    Color rowColor = Color::White();
    Color selectedRowColor = Color::FromHex(0xffd9e6);
    Color rowTextColor = Color::FromHex(0x4b3a5a);
    float rowHeight = 90.0f; // canvas units
    float rowFontSize = 40.0f;

    int value() const { return m_value; }
    // Chooses an option (clamped to the list) and tells onValueChanged when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();
    void AddOnValueChanged(std::function<void(int)> fn) { m_onValueChanged.push_back(std::move(fn)); }

    void Show();
    void Hide();
    bool expanded() const { return m_list != nullptr; }
    SceneObject* list() const { return m_list; }

    void Start() override { RefreshShownValue(); }
    bool ReceivesPointer() const override { return true; }
    void OnPointerUpAsButton(const PointerEventData&) override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }

private:
    int Clamp(int index) const;
    int m_value = 0;
    SceneObject* m_list = nullptr;
    std::vector<std::function<void(int)>> m_onValueChanged;
};

} // namespace mew
