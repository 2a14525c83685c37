/*
 * Dresses the end-of-run card on enable and undoes it on disable. OnEnable picks title and caption
 * from levelCompleted(), so that flag must still hold the ended run's result when the panel shows.
 */
#include "game/stacking/EndOfRunCard.h"

#include "game/stacking/GameHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

using namespace mew;

void EndOfRunCard::OnEnable() {
    const bool completed = gameHandler->levelCompleted();
    SetShown(levelCompleteTitle, completed);
    SetShown(toppleTitle, !completed);
    SetShown(nextLevelCaption, completed);
    SetShown(playAgainCaption, !completed);

    // Remembered so that OnDisable brings the pill back only if it was showing before the card hid
    // it.
    m_pillWasShown = hudCoinPill->activeSelf();
    SetShown(hudCoinPill, false);

    KillTweens();
    card->SetLocalScale({kStartScale, kStartScale, 1});
    card->SetLocalPosition({0, -kRise, 0});
    m_scale = DOScale(*card, 1.0f, kDuration).SetEase(Ease::OutBack).SetLink(this);
    m_rise = DOLocalMoveY(*card, 0, kDuration).SetEase(Ease::OutCubic).SetLink(this);
    cardGroup->alpha = 0;
    CanvasGroup* group = cardGroup;
    m_fade = DOFloat([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                     kFadeDuration, &group->gameObject())
                 .SetLink(this);
}

void EndOfRunCard::OnDisable() {
    // Killed first, so that no tween still running moves the card off the rest pose set below.
    KillTweens();
    card->SetLocalScale({1, 1, 1});
    card->SetLocalPosition({0, 0, 0});
    cardGroup->alpha = 1;
    if (m_pillWasShown) SetShown(hudCoinPill, true);
    m_pillWasShown = false;
}

void EndOfRunCard::KillTweens() {
    m_scale.Kill();
    m_rise.Kill();
    m_fade.Kill();
}
