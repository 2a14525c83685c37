#pragma once
// The end-of-run panel's card. Each time the panel shows it tells a completed level from a topple
// (the title and the caption of the ▶ button: "Next level" or "Play again"; the binder keeps every
// caption in the player's language), eases the card in (a short rise and scale with a fade), and
// keeps the run's coin pill hidden while the panel is up, so the HUD never pokes out beside the card.
// Looks only: the panel shows, and its buttons work, exactly when they did without it.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/tween/Tween.h"

namespace mew {
class CanvasGroup;
class Label;
class SceneObject;
class Transform;
} // namespace mew
class GameHandler;

struct EndOfRunCardRefs {
    GameHandler* gameHandler = nullptr;
    mew::Transform* card = nullptr;
    mew::CanvasGroup* cardGroup = nullptr;
    // One of each pair shows: the first after a completed level, the second after a topple.
    mew::SceneObject* levelCompleteTitle = nullptr;
    mew::SceneObject* toppleTitle = nullptr;
    mew::SceneObject* nextLevelCaption = nullptr;
    mew::SceneObject* playAgainCaption = nullptr;
    mew::SceneObject* hudCoinPill = nullptr;
    MEW_REFS("GameScene::BuildEndOfRunUi", gameHandler, card, cardGroup, levelCompleteTitle, toppleTitle,
             nextLevelCaption, playAgainCaption, hudCoinPill)
};

class EndOfRunCard : public mew::Component, public EndOfRunCardRefs {
public:
    static constexpr float kDuration = 0.32f; // the rise and the scale
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kStartScale = 0.86f;
    static constexpr float kRise = 90; // canvas units the card rises on its way in

    void CheckWiring() const override { mew::CheckRefs(*this, "EndOfRunCard"); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void KillTweens();
    mew::TweenHandle m_scale, m_rise, m_fade;
    bool m_pillWasShown = false;
};
