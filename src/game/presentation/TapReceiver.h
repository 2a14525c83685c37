#pragma once
// Makes a world object tappable (it needs a collider): a tap calls the bound action.
#include "platform/core/Component.h"

#include <functional>

class TapReceiver : public mew::Component {
public:
    std::function<void()> onTap;
    bool ReceivesPointer() const override { return true; }
    void OnPointerUpAsButton(const mew::PointerEventData&) override {
        if (onTap) onTap();
    }
};
