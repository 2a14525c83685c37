#include "game/room/CatTreat.h"

#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/room/PettableCat.h"
#include "game/room/TreatsHandler.h"
#include "game/stacking/LandingPuff.h"
#include "game/stacking/SkeletonHandler.h"
#include "game/time/InternetChecker.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"

using namespace mew;

void CatTreat::Awake() {
    m_transform = &transform();
}

bool CatTreat::Visible() const {
    return treatRenderer->sprite != nullptr;
}

void CatTreat::Update() {
    if (isPressed) {
        StopFloating();
        if (m_isEating) return;
        Engine* engine = Engine::Current();
        Camera* cam = mainCamera ? mainCamera : Camera::main();
        if (!engine || !cam) return;
        const Touch* touch = engine->input().GetTouch(m_finger);
        const Vector2 screen = touch ? touch->position : engine->input().mousePosition();
        const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        transform().SetPosition({w.x, w.y, 0});
    } else if (!isFloating && !m_isEating) {
        isFloating = true;
        doFloatingRoutine = StartRoutine(DoFloatingRoutine());
    }
}

void CatTreat::StopFloating() {
    if (!isFloating) return;
    isFloating = false;
    floatSequence.Kill();
    StopRoutine(doFloatingRoutine);
}

Routine CatTreat::DoFloatingRoutine() {
    while (true) {
        const float y = transform().position().y;
        floatSequence = DOSequence()
                            .Append(DOMoveY(transform(), y + floatDistance, floatDuration))
                            .Append(DOMoveY(transform(), y, floatDuration))
                            .SetLink(this);
        co_await Yielders::WaitForSeconds(2 * floatDuration);
    }
}

void CatTreat::OnPointerDown(const PointerEventData& e) {
    // One finger at a time, and never an eaten (invisible) or chewing treat.
    if (isPressed || m_isEating || !Visible()) return;
    m_finger = e.fingerId;
    isPressed = true;
}

void CatTreat::OnPointerUp(const PointerEventData& e) {
    if (!isPressed || e.fingerId != m_finger) return;
    isPressed = false;
    m_finger = -1;
}

void CatTreat::OnTriggerEnter2D(Collider2D* other) {
    if (!other || other->gameObject().tag() != kCatTag) return;
    if (m_isEating || !Visible()) return;
    lobbyCat->OnTreatEnabled();
    StopFloating();
    m_isEating = true;
    isPressed = false;
    m_finger = -1;
    transform().SetPosition(roomCatMouth->position());
    m_faceBeforeEating = roomCatRenderer->sprite;
    m_eating = StartRoutine(EatingRoutine());
}

void CatTreat::Bite(int eatingSprite, int treatSprite) {
    roomCatRenderer->sprite = eatingSprites[static_cast<size_t>(eatingSprite)];
    if (treatSprite >= 0)
        ShowTreat(treatSprite < 4 ? treatSprites[static_cast<size_t>(treatSprite)] : nullptr);
    if (treatSprite >= 0 && SFXHandler::Instance) SFXHandler::Instance->PlayBiteSfx();
}

Routine CatTreat::EatingRoutine() {
    // Steps 1 to 6: three bites, each followed by a chew with the mouth closed.
    for (int bite = 1; bite <= 3; ++bite) {
        Bite(1, bite);
        co_await Yielders::WaitForSeconds(kBiteSeconds);
        Bite(0, -1);
        co_await Yielders::WaitForSeconds(kBiteSeconds);
    }
    // Step 7: the last bite; the treat is gone in a puff and goes home unseen.
    Bite(1, 4);
    cloudSkeletonHandler->SetAnimation(0, cloudSkeletonHandler->cloudAnimationName, false);
    cloudSkeletonHandler->AddAnimation(0, cloudSkeletonHandler->idleAnimationName, false, 0);
    ShowCloud(true);
    ReturnTreatToCenter();
    co_await Yielders::WaitForSeconds(kLastBiteSeconds);
    // Step 8: the stock and the new face are committed together.
    {
        PreferenceStore::Batch batch(PlayerPrefsManager::Store());
        treatsHandler->OnTreatGivenToCat();
        m_lastFace = skinHandler->UnlockRandomFace();
    }
    roomCatRenderer->sprite = m_lastFace ? m_lastFace : m_faceBeforeEating;
    if (SFXHandler::Instance) SFXHandler::Instance->PlayFaceRewardSfx();
    m_isEating = false;
    lobbyCat->OnTreatConsumed();
    // The puff outlasts the last bite a little; the badge comes back once it is gone.
    constexpr float kCloudAfterBite = std::max(0.0f, LandingPuff::kDuration - kLastBiteSeconds);
    co_await Yielders::WaitForSeconds(kCloudAfterBite);
    ShowCloud(false);
    co_await Yielders::WaitForSeconds(kRewardSeconds - kCloudAfterBite);
    // Step 9.
    if (InternetChecker::Instance) InternetChecker::Instance->CheckReviewPopup();
}

void CatTreat::ShowCloud(bool shown) {
    if (m_cloudShown == shown) return;
    m_cloudShown = shown;
    treatsHandler->SetTreatsStock();
}

void CatTreat::OnDisable() {
    // Put away mid-puff: the jar's handler shows the badge again (OnExitedLobby), here nothing else
    // is reached, as the scene may be going.
    m_cloudShown = false;
    floatSequence.Kill();
    isFloating = false;
    isPressed = false;
    m_finger = -1;
    if (m_isEating) {
        // Put away before the cat finished (the lobby was left): nothing was spent, so the cat takes
        // its own face back and may be petted again.
        m_isEating = false;
        roomCatRenderer->sprite = m_faceBeforeEating;
        lobbyCat->OnTreatConsumed();
    }
}

void CatTreat::OnPlayerBoughtTreat() {
    ReturnTreatToCenter();
    ShowTreat(treatSprites[0]);
}

void CatTreat::ShowTreat(SpritePtr sprite) {
    const bool shown = sprite != nullptr;
    treatRenderer->sprite = std::move(sprite);
    // Its own collider, found at run time: the builder puts it on the treat's object.
    if (auto* collider = gameObject().GetComponent<Collider2D>()) collider->SetEnabled(shown);
}

void CatTreat::ReturnTreatToCenter() {
    // A bob still running would pull y back to the old height. Update starts a new one from here
    // once the treat is neither held nor being eaten.
    StopFloating();
    transform().SetPosition(m_initialPosition);
}
