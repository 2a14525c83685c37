/*
 * Drives one cat through its turn: it patrols sideways until launched, falls to
 * currentLandingHeight, then reports the landing to CatHandler. The flags isActive, wasLaunched
 * and wasCollision select the phase, and ResetActive clears all three before reuse. CatHandler
 * sets the launch flag and the landing height together when the player drops the cat. After
 * landing, landingPosition is the centre that Swing moves the cat around.
 */
#include "game/stacking/Cat.h"

#include "game/collection/SkinHandler.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/LandingFeedback.h"
#include "game/stacking/SkeletonHandler.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"

using namespace mew;

void Cat::Awake() {
    m_transform = &transform();
}

void Cat::Start() {
    // Picks a starting direction, giving -5 or 5 with the default multiplier. ResetActive leaves
    // speed alone.
    speed = multiplierSpeed * static_cast<float>(initialVelocity[static_cast<size_t>(Random::Range(0, 2))]);
}

void Cat::FixedUpdate() {
    if (!isActive || wasCollision) return;
    float dt = Time::fixedDeltaTime();
    Vector3 p = transform().position();
    if (!wasLaunched) {
        Camera* cam = Camera::main(); // looked up at run time: none while no camera is tagged main
        if (!cam) return;
        // Tests the next position in viewport units, so the turning points follow the screen's
        // width: a step to 0.93 is held at 0.9 and reverses the speed.
        Vector3 vp = cam->WorldToViewportPoint({p.x + speed * dt, p.y, p.z});
        float clamped = std::clamp(vp.x, lim_min_x, lim_max_x);
        vp.x = clamped;
        Vector3 w = cam->ViewportToWorldPoint(vp);
        transform().SetPosition({w.x, p.y, p.z});
        if (clamped == lim_min_x || clamped == lim_max_x) speed = -speed;
        return;
    }
    p.y += gravityMagnitude * dt;
    p.z = 0;
    transform().SetPosition(p);
    landingPosition = p;
    if (p.y > currentLandingHeight) return;
    // A step can end below the landing height, so the cat is put back exactly on it before anyone
    // reads its position.
    p.y = currentLandingHeight;
    transform().SetPosition(p);
    landingPosition = p;
    wasCollision = true;
    if (currentLandingHeight == firstLanding) {
        // The first cat has none below to be measured against, so it earns the PERFECT coins
        // outright.
        catHandler->OnCatCollided(true);
        gameHandler->IncreaseCoins(GameHandler::COIN_VALUE::PERFECT);
    } else if (currentLandingHeight > firstLanding) {
        // Must precede OnCatCollided, which moves on to the next cat and checks whether this
        // landing toppled the tower.
        catHandler->FallingSim();
        catHandler->OnCatCollided(false);
    }
}

void Cat::Update() {
    if (isActive && gameHandler->FlagKindOfGame == GameHandler::GAMETYPE::LOBBY) {
        // Clears isActive, so this branch runs once for each cat put away.
        ResetActive();
        gameObject().SetActive(false);
    }
}

void Cat::OnTriggerEnter2D(Collider2D*) {
    catHandler->catFellOffScreen();
}

void Cat::changeActive() {
    // A toggle, so it activates only a cat that was reset first; CatHandler resets each one before
    // bringing it in.
    isActive = !isActive;
    skinsRenderer->sprite = skinsHandler->GetRandomSkin();
    GetRandomFace();
}

void Cat::GetRandomFace() {
    // Slot 0 keeps the chosen face so that the blink and ResetActive can restore it.
    sprFaces[0] = skinsHandler->GetRandomFace();
    faceRenderer->sprite = sprFaces[0];
}

void Cat::ResetActive() {
    wasCollision = false;
    isActive = false;
    wasLaunched = false;
    // Undoes what physics did to a toppled cat: it stands upright again and is frozen until
    // SetRigidbody releases it.
    transform().SetRotation(Quaternion::Identity());
    rigidbody2d->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    StopRoutine(m_closeEyes);
    faceRenderer->sprite = sprFaces[0];
}

void Cat::TowerFalling() {
    faceRenderer->sprite = sprFaces[2];
}

void Cat::SetRigidbody() {
    rigidbody2d->SetConstraints(RigidbodyConstraints2D::None);
}

void Cat::ShowParticles() {
    landingFeedback->Landed(*this);
    skeletonHandler->SetAnimation(0, skeletonHandler->cloudAnimationName, false);
    skeletonHandler->AddAnimation(0, skeletonHandler->idleAnimationName, false, 0);
}

void Cat::ReactToCollision() {
    // A cat can be hit again while still blinking; stopping the old routine gives the new blink
    // its full half second.
    StopRoutine(m_closeEyes);
    m_closeEyes = StartRoutine(CloseEyesRoutine());
}

Routine Cat::CloseEyesRoutine() {
    faceRenderer->sprite = sprFaces[1];
    co_await Yielders::WaitForSeconds(0.5f);
    // A topple during the blink keeps the frightened face.
    if (faceRenderer->sprite == sprFaces[1]) faceRenderer->sprite = sprFaces[0];
}

void Cat::Swing(Vector3 direction, float progress, int index) {
    // Higher cats sway wider: with the default 0.5, index 10 moves 0.25 units to each side and
    // index 40 a full unit.
    float g = (static_cast<float>(index) / 20.0f) * maxSwingDistance;
    Vector3 left = landingPosition + Vector3{-g, 0, 0};
    Vector3 right = landingPosition + Vector3{g, 0, 0};
    bool toRight = direction.x > 0;
    Vector3 from = toRight ? left : right;
    Vector3 to = toRight ? right : left;
    // BalanceTower turns around only after the half period has passed, so progress can slightly
    // exceed 1.
    float t = std::clamp(progress, 0.0f, 1.0f);
    transform().SetPosition(from + (to - from) * t);
}
