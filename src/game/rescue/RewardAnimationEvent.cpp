/*
 * Registers a by-name callback that passes the reward animation's cue on to the rescue handler.
 */
#include "game/rescue/RewardAnimationEvent.h"

#include "game/rescue/CatRescueHandler.h"

RewardAnimationEvent::RewardAnimationEvent() {
    RegisterInvokable("ANIM_ShowButtons", [this] { ANIM_ShowButtons(); });
}

void RewardAnimationEvent::ANIM_ShowButtons() {
    rescueHandler->showRewardButtons();
}
