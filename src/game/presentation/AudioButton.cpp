/*
 * Looks up the sound-effects handler at each click rather than once in Start, so a handler that
 * appears later is still used.
 */
#include "game/presentation/AudioButton.h"

#include "game/presentation/SFXHandler.h"
#include "platform/core/Log.h"

#include <string>

void AudioButton::Start() {
    AddOnClick([] {
        if (!SFXHandler::Instance) {
            mew::Log::Error(std::string(_SFX_NOT_PRESENT) + " " + "(no sound-effects handler in this scene)");
            return;
        }
        SFXHandler::Instance->SoundsUIPlay();
    });
}
