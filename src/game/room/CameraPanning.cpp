/*
 * Turns one finger's drag into sideways camera movement and plays the tutorial's timed sweeps on
 * the same transform. Update reads touches only in the room mode with no catalog or tutorial
 * active. A drag leaves its last step in deltaV, which feeds the glide once the finger is up. The
 * sweeps write x through tweens, past SetPosition, so LateUpdate applies the limits again.
 */
#include "game/room/CameraPanning.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/stacking/GameHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

#include <algorithm>

using namespace mew;

CameraPanning::CameraPanning() {
    // The room tutorial's stages call these by name.
    RegisterInvokable("TM_OnStartedTutorial", [this] { TM_OnStartedTutorial(); });
    RegisterInvokable("TM_GoToPhone", [this] { TM_GoToPhone(); });
    RegisterInvokable("TM_OnExitedTutorial", [this] { TM_OnExitedTutorial(); });
}

void CameraPanning::Awake() {
    _transform = &transform();
}

void CameraPanning::Start() {
    m_Camera = Camera::main();
}

bool CameraPanning::InRoom() const {
    return gameHandler->FlagKindOfGame == GameHandler::GAMETYPE::ROOM;
}

void CameraPanning::SetPosition(Vector3 position) {
    _transform->SetPosition({std::clamp(position.x, kMinX, kMaxX), 0, _transform->position().z});
}

void CameraPanning::Update() {
    if (InRoom() && !isInFurnitureGallery && !isInCatGallery && !isInTutorial) {
        goLobbyButton->SetActive(_transform->position().x > kLobbyButtonX);
        HandleTouch();
    }
    // During the tutorial the button ignores the view's position and depends only on the saved
    // finished flag.
    if (isInTutorial) goLobbyButton->SetActive(PlayerPrefsManager::HasPlayerFinishedRoomTutorial());
}

void CameraPanning::LateUpdate() {
    // Whatever moved the view this frame (glide, tutorial sweep), it ends inside the room.
    if (InRoom()) SetPosition(_transform->position());
}

void CameraPanning::HandleTouch() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const Input& input = engine->input();
    if (input.touchCount() != 1) {
        // While a drag is open, a second finger freezes the view instead of starting the glide.
        if (touched) return;
        // With the default 15, a 0.02 s frame takes off 30%: a deltaV.x of 20 becomes 14 and moves
        // the view 0.14 units.
        deltaV = deltaV - deltaV * (Time::deltaTime() * speedMultiplier);
        Vector3 p = _transform->localPosition();
        _transform->SetLocalPosition({p.x + deltaV.x / speedDivider, p.y + deltaV.y / speedDivider, p.z});
        return;
    }
    const Touch& touch = input.touches()[0];
    switch (touch.phase) {
    case TouchPhase::Began:
        touched = true;
        deltaV = {0, 0};
        _prevPosition = touch.position;
        break;
    case TouchPhase::Moved:
        MoveWithFinger(_prevPosition, touch.position);
        // Previous minus current points the way the view travels, so the glide continues the drag;
        // it must be taken before _prevPosition is overwritten.
        deltaV = _prevPosition - touch.position;
        _prevPosition = touch.position;
        break;
    case TouchPhase::Ended:
        touched = false;
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
        break;
    }
}

// Both points are converted from the camera's present place, so a finger going from world x 2 to 3
// shifts the view by -1, before SetPosition clamps it.
void CameraPanning::MoveWithFinger(Vector2 from, Vector2 to) {
    Camera* cam = m_Camera ? m_Camera : Camera::main();
    if (!cam) return;
    Vector3 a = cam->ScreenToWorldPoint({from.x, from.y, 0});
    Vector3 b = cam->ScreenToWorldPoint({to.x, to.y, 0});
    SetPosition(_transform->localPosition() + (a - b));
}

void CameraPanning::TM_OnStartedTutorial() {
    isInTutorial = true;
    DOMoveX(*_transform, kMinX, 3.0f).SetLink(this);
    // A separate timer, not the tween's end, reports the arrival, so its 3 seconds must match the
    // sweep's.
    DOVirtualDelay(3.0f, [this] { OnPannedCameraToRoomEdge(); }).SetLink(this);
}

void CameraPanning::OnPannedCameraToRoomEdge() {
    gameHandler->OnEnteredRoom();
    if (TutorialHelper::Instance) TutorialHelper::Instance->TM_OnPannedCameraToRoomEdge();
}

void CameraPanning::TM_GoToPhone() {
    DOMoveX(*_transform, kMaxX, 2.0f).SetLink(this).OnComplete([] {
        if (TutorialHelper::Instance) TutorialHelper::Instance->GoToNextStage();
    });
}
