#include "game/shell/CreditsHandler.h"

#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>

void CreditsHandler::OnEnteredCredits() {
    StopRoutine(scrollDownRoutine);
    scrollDownRoutine = StartRoutine(ScrollDown());
    StopRoutine(scrollBGRoutine);
    scrollBGRoutine = StartRoutine(ScrollBackground());
}

void CreditsHandler::OnExitedCredits() {
    StopRoutine(scrollDownRoutine);
    StopRoutine(scrollBGRoutine);
    creditsScrollRect->StopMovement();
}

mew::Routine CreditsHandler::ScrollDown() {
    // Each pass is one roll from the top; reaching the end starts the next pass at once, which is
    // the same as restarting the routine without a frame in between.
    while (true) {
        ++m_rollsStarted;
        creditsScrollRect->SetVerticalNormalizedPosition(1);
        do {
            // Set every frame, so the scroll view's own deceleration never slows the roll.
            creditsScrollRect->velocity = {0, scrollVelocity};
            co_await mew::NextFrame{};
        } while (creditsScrollRect->verticalNormalizedPosition() > SCROLL_END_ERROR);
    }
}

mew::Routine CreditsHandler::ScrollBackground() {
    while (true) {
        co_await mew::Yielders::EndOfFrame();
        const float dt = mew::Time::deltaTime();
        mew::Rect& uv = bgTexture->uvRect;
        // The tile repeats, so the offset stays within one tile without a visible jump.
        uv.x = std::fmod(uv.x - scrollSpeedX * dt, 1.0f);
        uv.y = std::fmod(uv.y - scrollSpeedY * dt, 1.0f);
    }
}
