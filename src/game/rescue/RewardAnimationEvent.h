#pragma once
// Receiver of the reward panel's opening animation: when the panel has grown in, its buttons follow.
#include "platform/core/Component.h"

class CatRescueHandler;

class RewardAnimationEvent : public mew::Component {
public:
    CatRescueHandler* rescueHandler = nullptr;

    RewardAnimationEvent();
    void ANIM_ShowButtons();
};
