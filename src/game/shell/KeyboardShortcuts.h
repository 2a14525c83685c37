#pragma once
// Keys for desktop play: Space presses the gameplay's tap area (drops the cat); Escape closes the
// topmost open popup (see Popup) and, with none open, presses the first visible back button (the
// end-of-run panel's home button, else the gameplay's back button). Lives on the canvas.
// Each press goes through the button itself, so its locks and interactable rules still apply, and a
// popup's close button is pressed only where a tap on it would reach it.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace mew {
class Button;
}

class KeyboardShortcuts : public mew::Component {
public:
    std::string dropButtonName = "TapArea";
    std::vector<std::string> backButtonNames{"HomeButton", "goLobbyButton"};

    void Start() override;
    void Update() override;

private:
    static bool Pressable(mew::Button* b);
    // A tap on the button's centre would reach it (nothing that catches taps lies over it).
    static bool Reachable(mew::Button* b);
    mew::Button* m_drop = nullptr;
    std::vector<mew::Button*> m_back;
};
