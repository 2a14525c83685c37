#include "game/presentation/StatRow.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void StatRow::Layout() {
    if (!icon || !value) return;
    auto* row = gameObject().GetComponent<mew::RectTransform>();
    auto* number = value->gameObject().GetComponent<mew::RectTransform>();
    if (!row || !number) return;
    const float iconWidth = icon->sizeDelta.x;
    const float room = std::max(0.0f, row->sizeDelta.x - iconWidth - gap);
    // The number's box is exactly as wide as its text, so the group's centre is the row's.
    const float width = std::min(value->PreferredSize().x, room);
    const float left = -(iconWidth + gap + width) / 2;
    icon->anchoredPosition.x = left + iconWidth / 2;
    number->sizeDelta.x = width;
    number->anchoredPosition.x = left + iconWidth + gap + width / 2;
}
