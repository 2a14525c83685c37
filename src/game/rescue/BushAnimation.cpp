/*
 * Registers the rattle method by name so it can be invoked as an animation event.
 */
#include "game/rescue/BushAnimation.h"

#include "game/presentation/SFXHandler.h"

BushAnimation::BushAnimation() {
    RegisterInvokable("ANIM_PlayRattleSound", [this] { ANIM_PlayRattleSound(); });
}

void BushAnimation::ANIM_PlayRattleSound() {
    if (SFXHandler::Instance) SFXHandler::Instance->PlayRattleSFX();
}
