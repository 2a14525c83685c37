#pragma once
// Looking along the room: in the room mode one finger drags the view sideways (the point under the
// finger stays under it) and, once lifted, the view glides on and slows down. The view stays between
// the far end and the lobby end of the room (WorldGeometry); the button back to the lobby shows only near the
// lobby end. The open catalogs freeze the view, and the room tutorial drives it with its own sweeps.
// Lives on the camera object, next to the camera rig.
#include "game/core/WorldGeometry.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

namespace mew {
class Camera;
}
class GameHandler;

struct CameraPanningRefs {
    GameHandler* gameHandler = nullptr;        // the room mode
    mew::SceneObject* goLobbyButton = nullptr; // the holder of the button back to the lobby
    MEW_REFS("GameScene::BuildRoom (the lobby button: GameScene::BuildRoomUi)", gameHandler, goLobbyButton)
};

class CameraPanning : public mew::Component, public CameraPanningRefs {
public:
    static constexpr float kMinX = WorldGeometry::kRoomViewMinX;
    static constexpr float kMaxX = WorldGeometry::kRoomViewMaxX;
    static constexpr float kLobbyButtonX = -14.5f;

    float speedMultiplier = 15.0f;
    float speedDivider = 100.0f;
    mew::Vector2 _prevPosition{};
    mew::Transform* _transform = nullptr;
    mew::Camera* m_Camera = nullptr;
    mew::Vector2 deltaV{};
    bool touched = false;
    bool isInFurnitureGallery = false;
    bool isInCatGallery = false;
    bool isInTutorial = false;

    CameraPanning();
    void CheckWiring() const override { mew::CheckRefs(*this, "CameraPanning"); }
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // x held inside the room, y 0, z kept.
    void SetPosition(mew::Vector3 position);
    void OnEnteredFurnitureGallery() { isInFurnitureGallery = true; }
    void OnExitedFurnitureGallery() { isInFurnitureGallery = false; }
    void OnEnteredCatGallery() { isInCatGallery = true; }
    void OnExitedCatGallery() { isInCatGallery = false; }
    void TM_OnStartedTutorial();
    void TM_GoToPhone();
    void TM_OnExitedTutorial() { isInTutorial = false; }

private:
    bool InRoom() const;
    void HandleTouch();
    void MoveWithFinger(mew::Vector2 from, mew::Vector2 to);
    void OnPannedCameraToRoomEdge();
};
