/*
 * Holds the chosen option and builds or destroys the list that changes it. A tap on the control
 * toggles between Show and Hide; Show creates one row per option under the canvas, and a row's
 * click calls SetValue and then Hide. A non-null m_list is the open state that both test first.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace mew {

int Dropdown::Clamp(int index) const {
    // std::clamp needs its lower bound not above its upper one, and an empty list would give -1 as
    // the upper.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
    m_value = Clamp(index);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = m_value;
    SetValueWithoutNotify(index);
    if (m_value != before) {
        // Iterates over a copy, so a handler may register further handlers without invalidating
        // the loop.
        auto handlers = m_onValueChanged;
        for (auto& fn : handlers)
            fn(m_value);
    }
}

void Dropdown::RefreshShownValue() {
    if (captionText)
        captionText->SetText(options.empty() ? std::string() : options[static_cast<size_t>(m_value)]);
}

void Dropdown::OnPointerUpAsButton(const PointerEventData&) {
    if (expanded())
        Hide();
    else if (interactable)
        Show();
}

void Dropdown::Show() {
    if (m_list || options.empty()) return;
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    Canvas* canvas = own->canvas();
    if (!canvas) return;
    // The list hangs from the canvas itself, drawn last: above every sibling and outside any mask.
    Scene* scene = gameObject().scene();
    m_list = scene->CreateObject("Dropdown List", &canvas->gameObject());
    Rect at = own->CanvasRect();
    auto* lr = EnsureRect(m_list);
    lr->anchorMin = lr->anchorMax = {0, 0};
    // The pivot is the list's top-left corner, placed 8 units below the control's lower edge, so
    // the list grows downwards.
    lr->pivot = {0, 1};
    lr->anchoredPosition = {at.x, at.y - 8};
    lr->sizeDelta = {at.width, rowHeight * static_cast<float>(options.size())};
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* row = scene->CreateObject("Item " + std::to_string(i), m_list);
        auto* rr = EnsureRect(row);
        rr->anchorMin = {0, 1};
        rr->anchorMax = {1, 1};
        rr->pivot = {0.5f, 1};
        // Rows stack down from the top edge: at a height of 90, row 2 sits at -180.
        rr->anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        rr->sizeDelta = {0, rowHeight};
        auto* img = row->AddComponent<Image>();
        img->sprite = rowSprite;
        if (rowSprite) img->type = Image::Type::Sliced;
        img->color = static_cast<int>(i) == m_value ? selectedRowColor : rowColor;
        auto* button = row->AddComponent<Button>();
        int index = static_cast<int>(i);
        button->AddOnClick([this, index] {
            // Handlers run before Hide, so they still see the dropdown expanded.
            SetValue(index);
            Hide();
        });
        SceneObject* text = scene->CreateObject("Item Label", row);
        EnsureRect(text)->Stretch(20, 0, 20, 0);
        auto* l = text->AddComponent<Label>();
        l->SetText(options[i]);
        l->fontSize = rowFontSize;
        l->color = rowTextColor;
        l->alignment = TextAlign::Left;
    }
}

void Dropdown::Hide() {
    if (!m_list) return;
    Destroy(m_list);
    // Lets Show build a new list and makes a repeated Hide, as from OnDisable and then OnDestroy,
    // do nothing.
    m_list = nullptr;
}

} // namespace mew
