#pragma once
// An icon and a number side by side, kept centred as one group in the row's rectangle whatever the
// number's width ("5" or "1234"), so the pair never sits off to one side of its card.
#include "platform/core/Component.h"

namespace mew {
class Label;
class RectTransform;
} // namespace mew

class StatRow : public mew::Component {
public:
    mew::RectTransform* icon = nullptr;
    mew::Label* value = nullptr;
    float gap = 24; // canvas units between the icon and the number

    void Layout();
    void Start() override { Layout(); }
    void LateUpdate() override { Layout(); }
};
