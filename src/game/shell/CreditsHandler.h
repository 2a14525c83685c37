#pragma once
// The credits screen's two movements: the text rolls down at a constant speed and starts again at the
// top when it reaches the end, and the tiled background drifts diagonally. Both run from
// OnEnteredCredits until OnExitedCredits. The background keeps its offset between visits; the text
// starts at the top on every entry. Lives on an object that stays active, so hiding the credits
// screen does not end its routines behind its back.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

namespace mew {
class ScrollRect;
class RawImage;
} // namespace mew

// The scene objects shell::BuildCredits wires into the handler.
struct CreditsHandlerRefs {
    mew::ScrollRect* creditsScrollRect = nullptr;
    mew::RawImage* bgTexture = nullptr;
    MEW_REFS("shell::BuildCredits", creditsScrollRect, bgTexture)
};

class CreditsHandler : public mew::Component, public CreditsHandlerRefs {
public:
    float scrollVelocity = 100;                     // content units per second
    float scrollSpeedX = 0.2f, scrollSpeedY = 0.2f; // texture units per second
    float SCROLL_END_ERROR = 0.01f;                 // vertical position (1 top, 0 bottom) that ends a roll

    void CheckWiring() const override { mew::CheckRefs(*this, "CreditsHandler"); }
    void OnEnteredCredits();
    void OnExitedCredits();

    bool rolling() const { return IsRoutineRunning(scrollDownRoutine); }
    bool drifting() const { return IsRoutineRunning(scrollBGRoutine); }
    int rollsStarted() const { return m_rollsStarted; }

private:
    mew::Routine ScrollDown();
    mew::Routine ScrollBackground();
    mew::RoutineHandle scrollDownRoutine;
    mew::RoutineHandle scrollBGRoutine;
    int m_rollsStarted = 0;
};
