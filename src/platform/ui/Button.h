#pragma once
// A tappable UI element: click handlers run when a press is released over it (a tap), while it and
// every enclosing canvas group are interactable. The target graphic is tinted while pressed.
// A button that shows up right after a tap (a new page, a dialog) ignores presses for its first
// kTapGuard seconds: the finger still tapping is meant for what was there before. Likewise for
// kTapGuard seconds after a tap that hid its own button (a popup's close), no button takes a press:
// the second tap of a double tap on a close button would land on whatever lay under the popup.
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"

#include <functional>
#include <vector>

namespace mew {

class Button : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr; // defaults to the Graphic on the same object
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabledTint{0.7f, 0.7f, 0.7f, 0.6f};

    void AddOnClick(std::function<void()> fn) { m_onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { m_onClick.clear(); }
    // Runs the click handlers as a tap would (if interactable).
    void Click();
    bool IsInteractable() const;
    bool pressed() const { return m_pressed; }
    // The tint the renderer multiplies into the target graphic now.
    Color CurrentTint() const;

    void Awake() override;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerUpAsButton(const PointerEventData&) override;
    void OnDisable() override { m_pressed = false; }
    void OnEnable() override;
    double SecondsUntilTappable() const override;

    static constexpr double kTapGuard = 0.3;
    // Seconds left of the guard after a tap that hid its button (0 when none runs); world objects
    // that answer taps honour it too.
    static double SecondsUntilUncoveredTappable();
    // The same guard for a popup the game closed by itself (not a tap): a tap meant for it, landing
    // just after it went, does not reach what lay under it.
    static void GuardUncovered();
    // A tap answered by something other than a button (a world object): the buttons it brings up wait
    // out the guard as after a button's tap.
    static void NoteTap();

private:
    bool m_shownAfterTap = false;
    bool m_guardedPress = false;
    double m_shownAt = 0;
    std::vector<std::function<void()>> m_onClick;
    bool m_pressed = false;
};

} // namespace mew
