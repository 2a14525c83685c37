#pragma once
// Marks a popup's root object and names the button that closes it. Escape presses the close button of
// the topmost open popup (the last one drawn); while that button cannot be pressed (a request is
// running) Escape does nothing, and only with no popup open does it act as back.
#include "platform/core/Component.h"

namespace mew {
class Button;
}

class Popup : public mew::Component {
public:
    mew::Button* closeButton = nullptr;

    // Shown and taking taps: a card kept in place but faded out of reach (its canvas group lets taps
    // through) is closed.
    static bool IsOpen(const Popup& popup);
    // The topmost open popup under `root`, or null.
    static Popup* Topmost(mew::SceneObject& root);
};
