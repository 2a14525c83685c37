#pragma once
// A cat that talks when tapped: it meows (the game-over sound) with a talking face for exactly the
// clip's length, then takes its own face back. On the room cats and on the lobby cat. Only in the
// lobby and the room, after the first-time tutorial, and never while it eats a treat.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"

namespace mew {
class SpriteRenderer;
}
class GameHandler;

// The cat's pictures and the run's mode (it talks only in the lobby and the room).
struct PettableCatRefs {
    mew::SpriteRenderer* skinRenderer = nullptr;
    mew::SpriteRenderer* faceRenderer = nullptr;
    GameHandler* gameHandler = nullptr;
    MEW_REFS("GameScene::BuildRoom (the lobby cat: GameScene::BuildLobbyProps)", skinRenderer, faceRenderer,
             gameHandler)
};

class PettableCat : public mew::Component, public PettableCatRefs {
public:
    mew::SpritePtr spr_talkFace;
    bool canCatTalk = true;
    mew::SpritePtr originalSprite;

    void CheckWiring() const override { mew::CheckRefs(*this, "PettableCat"); }
    bool ReceivesPointer() const override { return true; }
    void OnPointerUpAsButton(const mew::PointerEventData&) override { Tap(); }
    // What a tap on the cat does; true when the cat starts talking.
    bool Tap();
    void OnTreatEnabled() { canCatTalk = false; }
    void OnTreatConsumed() { canCatTalk = true; }
    void SetSkin(mew::SpritePtr newSkin);
    void SetFace(mew::SpritePtr newFace);

    // Hidden cats (a room slot whose furniture is gone) end their talk: they start afresh.
    void OnDisable() override;

private:
    mew::Routine TalkRoutine();
    bool m_talking = false;
};
