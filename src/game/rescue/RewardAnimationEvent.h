#pragma once
// Receiver of the reward panel's opening animation: when the panel has grown in, its buttons follow.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

class CatRescueHandler;

struct RewardAnimationEventRefs {
    CatRescueHandler* rescueHandler = nullptr;
    MEW_REFS("GameSceneRescue::Build", rescueHandler)
};

class RewardAnimationEvent : public mew::Component, public RewardAnimationEventRefs {
public:
    RewardAnimationEvent();
    void CheckWiring() const override { mew::CheckRefs(*this, "RewardAnimationEvent"); }
    void ANIM_ShowButtons();
};
