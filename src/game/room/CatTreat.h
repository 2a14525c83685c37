#pragma once
// The treat the lobby cat is fed. Shown by the jar, it bobs in the air; pressed, it follows the finger
// (stopping the bob at once); let go, it bobs where it was dropped. When it touches the lobby cat
// (the collider tagged "RoomCat") the cat chews it bite by bite, a cloud puffs, and the cat comes out
// wearing a newly unlocked face. The stock drops and the face is unlocked together, in one commit, so
// a game killed during the chewing loses no treat and grants no face.
//
// Once eaten the treat waits at home with no picture until the jar shows it again; an invisible or
// chewing treat cannot be picked up. Hidden mid-chew (the player left the lobby), the cat gets its
// own face back and nothing is spent.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

#include <array>

namespace mew {
class Camera;
class SpriteRenderer;
} // namespace mew
class PettableCat;
class SkeletonHandler;
class SkinHandler;
class TreatsHandler;

// The handlers it answers to, the lobby cat it feeds and its own pictures.
struct CatTreatRefs {
    TreatsHandler* treatsHandler = nullptr;
    mew::Transform* roomCatMouth = nullptr;
    mew::SpriteRenderer* roomCatRenderer = nullptr; // the lobby cat's face
    mew::SpriteRenderer* treatRenderer = nullptr;
    SkeletonHandler* cloudSkeletonHandler = nullptr;
    SkinHandler* skinHandler = nullptr;
    PettableCat* lobbyCat = nullptr;
    MEW_REFS("GameScene::BuildTreats", treatsHandler, roomCatMouth, roomCatRenderer, treatRenderer,
             cloudSkeletonHandler, skinHandler, lobbyCat)
};

class CatTreat : public mew::Component, public CatTreatRefs {
public:
    static constexpr const char* kCatTag = "RoomCat";
    static constexpr float kBiteSeconds = 0.25f;
    static constexpr float kLastBiteSeconds = 0.4f;
    static constexpr float kRewardSeconds = 1.0f;

    bool isPressed = false;
    bool isFloating = false;
    float floatDistance = 1.0f;
    float floatDuration = 1.0f;
    std::array<mew::SpritePtr, 2> eatingSprites; // [1] at each bite, [0] between bites
    std::array<mew::SpritePtr, 4> treatSprites;  // whole, then after one, two and three bites
    bool m_isEating = false;
    mew::Transform* m_transform = nullptr;
    mew::Vector3 m_initialPosition{};
    mew::RoutineHandle doFloatingRoutine;
    mew::TweenHandle floatSequence;
    // Turns the finger's screen position into the world; the main camera when unset.
    mew::Camera* mainCamera = nullptr;

    void CheckWiring() const override { mew::CheckRefs(*this, "CatTreat"); }
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const mew::PointerEventData& e) override;
    void OnPointerUp(const mew::PointerEventData& e) override;
    void OnTriggerEnter2D(mew::Collider2D* other) override;

    // Back home, whole.
    void OnPlayerBoughtTreat();
    void ReturnTreatToCenter();
    bool isEating() const { return m_isEating; }
    // The puff after the last bite is up: it covers the jar's stock badge, which waits until it is gone.
    bool cloudShown() const { return m_cloudShown; }
    // The face the last feeding unlocked (null before any).
    const mew::SpritePtr& lastFace() const { return m_lastFace; }

private:
    mew::Routine DoFloatingRoutine();
    mew::Routine EatingRoutine();
    void StopFloating();
    bool Visible() const;
    // The treat's picture (null: eaten); an eaten treat catches no taps, so what lies behind it where it
    // waits at home (the window's sill) takes them.
    void ShowTreat(mew::SpritePtr sprite);
    void Bite(int eatingSprite, int treatSprite);
    void ShowCloud(bool shown);

    int m_finger = -1;
    mew::SpritePtr m_faceBeforeEating;
    mew::SpritePtr m_lastFace;
    mew::RoutineHandle m_eating;
    bool m_cloudShown = false;
};
