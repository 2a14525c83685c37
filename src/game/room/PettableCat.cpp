/*
 * Swaps a tapped cat's face for the length of a sound, with canCatTalk as the gate that keeps
 * talks from overlapping. Tap closes the gate and starts TalkRoutine, which reopens it at the end;
 * OnDisable does so instead when the cat is hidden mid-talk. The treat callbacks use the same
 * gate.
 */
#include "game/room/PettableCat.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/stacking/GameHandler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"

using namespace mew;

bool PettableCat::Tap() {
    if (!PlayerPrefsManager::hasPlayerFinishedTutorial() || !canCatTalk) return false;
    auto mode = gameHandler->FlagKindOfGame;
    if (mode != GameHandler::GAMETYPE::ROOM && mode != GameHandler::GAMETYPE::LOBBY) return false;
    canCatTalk = false;
    StartRoutine(TalkRoutine());
    return true;
}

Routine PettableCat::TalkRoutine() {
    m_talking = true;
    // Saved before the swap, because both the routine's end and OnDisable restore the face from
    // here.
    originalSprite = faceRenderer->sprite;
    float seconds = SFXHandler::Instance ? SFXHandler::Instance->GameOverPlay() : 0.0f;
    faceRenderer->sprite = spr_talkFace;
    co_await Yielders::WaitForSeconds(seconds);
    faceRenderer->sprite = originalSprite;
    canCatTalk = true;
    m_talking = false;
}

void PettableCat::OnDisable() {
    // Hiding ends the routine; without this the cat would keep the talking face and never talk again.
    if (!m_talking) return;
    m_talking = false;
    faceRenderer->sprite = originalSprite;
    canCatTalk = true;
}

void PettableCat::SetSkin(SpritePtr newSkin) {
    skinRenderer->sprite = std::move(newSkin);
}

void PettableCat::SetFace(SpritePtr newFace) {
    faceRenderer->sprite = std::move(newFace);
}
