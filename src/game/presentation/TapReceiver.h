#pragma once
// Makes a world object tappable (it needs a collider): a tap calls the bound action. Like a button,
// it ignores a press just after a tap closed a popup over it, and the buttons its tap brings up ignore
// presses for a moment, as after a button's tap.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

#include <functional>

class TapReceiver : public mew::Component {
public:
    std::function<void()> onTap;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const mew::PointerEventData&) override {
        m_guardedPress = mew::Button::SecondsUntilUncoveredTappable() > 0;
    }
    void OnPointerUpAsButton(const mew::PointerEventData&) override {
        if (!onTap || m_guardedPress) return;
        mew::Button::NoteTap(); // what it opens (the catalog) does not take the double tap's second half
        onTap();
    }
    double SecondsUntilTappable() const override { return mew::Button::SecondsUntilUncoveredTappable(); }

private:
    bool m_guardedPress = false;
};
