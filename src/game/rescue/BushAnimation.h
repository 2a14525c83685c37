#pragma once
// Receiver of the bush's rattle animation: each shake of the bush (it rattles while a toy is held)
// plays the rattle sound.
#include "platform/core/Component.h"

class BushAnimation : public mew::Component {
public:
    BushAnimation();
    void ANIM_PlayRattleSound();
};
