#pragma once
// A UI button that also plays the UI click effect whenever it is clicked. Its own click handlers
// run whether or not the sound-effects handler is there; a missing handler is logged.
#include "platform/ui/Button.h"

class AudioButton : public mew::Button {
public:
    // The name is fixed by the game's design.
    static constexpr const char* _SFX_NOT_PRESENT = "SFX Handler is not present";

    void Start() override;
};
