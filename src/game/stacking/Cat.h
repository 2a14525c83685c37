#pragma once
// One cat of the tower's pool of 50. In play it moves from side to side at the top of the screen; once
// dropped it falls straight down at a fixed speed to the height CatHandler computed, reports the
// landing, and from then on is moved only by the tower's sway or, after a topple, by physics.
// Reset and reused when the pool wraps around, when a run ends and when the game returns to the lobby.
#include "game/core/WorldGeometry.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"

#include <array>

namespace mew {
class Rigidbody2D;
class SpriteRenderer;
} // namespace mew

class CameraMovement;
class GameOverHandler;
class CatHandler;
class GameHandler;
class SkinHandler;
class SkeletonHandler;
class LandingFeedback;

// What the builder of the cat pool wires into each cat (the pool is made with the scene, hidden; a run
// shows its cats in turn), and what the landing feedback's builder adds.
struct CatRefs {
    CameraMovement* cameraMovement = nullptr;
    GameOverHandler* gameOverHandler = nullptr;
    CatHandler* catHandler = nullptr;
    GameHandler* gameHandler = nullptr;
    SkinHandler* skinsHandler = nullptr;
    mew::Rigidbody2D* rigidbody2d = nullptr;
    mew::SpriteRenderer* skinsRenderer = nullptr;
    mew::SpriteRenderer* faceRenderer = nullptr;
    SkeletonHandler* skeletonHandler = nullptr; // the landing puff
    MEW_REFS("GameScene::BuildGameplayWorld", cameraMovement, gameOverHandler, catHandler, gameHandler,
             skinsHandler, rigidbody2d, skinsRenderer, faceRenderer, skeletonHandler)
};
struct CatFeedbackRefs {
    LandingFeedback* landingFeedback = nullptr; // squash and "+1" on each scoring landing
    MEW_REFS("GameScene::BuildLandingFeedback", landingFeedback)
};

class Cat : public mew::Component, public CatRefs, public CatFeedbackRefs {
public:
    static constexpr float firstLanding = WorldGeometry::kFirstLanding;
    static constexpr float catHeight = WorldGeometry::kCatHeight;

    float gravityMagnitude = -5.0f;
    float multiplierSpeed = 5.0f;
    float lim_min_x = 0.1f;
    float lim_max_x = 0.9f;
    std::array<mew::SpritePtr, 3> sprFaces{};
    float speed = 0;
    std::array<int, 2> initialVelocity{-1, 1};
    float maxSwingDistance = 0.5f;
    float currentLandingHeight = 0;
    bool wasCollision = false;
    bool isActive = false;
    bool wasLaunched = false;
    mew::Transform* m_transform = nullptr;
    mew::Vector3 landingPosition{};

    void CheckWiring() const override {
        mew::CheckRefs(static_cast<const CatRefs&>(*this), "Cat");
        mew::CheckRefs(static_cast<const CatFeedbackRefs&>(*this), "Cat");
    }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(mew::Collider2D* other) override;

    void changeActive();
    void ResetActive();
    void TowerFalling();
    void SetRigidbody();
    void ShowParticles();
    void ReactToCollision();
    void Swing(mew::Vector3 direction, float progress, int index);

private:
    void GetRandomFace();
    mew::Routine CloseEyesRoutine();
    mew::RoutineHandle m_closeEyes;
};
