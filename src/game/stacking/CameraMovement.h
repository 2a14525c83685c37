#pragma once
// Where the one camera looks: the lobby, the gameplay view, the room and a climbing target that rises
// with the tower. Every move is a routine gliding linearly over a fixed time; some call the next step
// of the game only on arrival. After a run the camera glides back down the tower over a time that
// grows with the score, and only then opens the settlement.
#include "game/core/WorldGeometry.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

namespace mew {
class Camera;
}
class GameHandler;
class GameOverHandler;
class GUI_Handler;

struct CameraMovementLinks {
    mew::Camera* cameraMain = nullptr;
    GameHandler* gameHandler = nullptr;
    GameOverHandler* gameOverHandler = nullptr;
    MEW_REFS("GameScene::BuildObjects", cameraMain, gameHandler, gameOverHandler)
};
struct CameraMovementRefs {
    mew::SceneObject* target = nullptr; // climbs with the tower
    MEW_REFS("GameScene::BuildGameplayWorld", target)
};

class CameraMovement : public mew::Component, public CameraMovementLinks, public CameraMovementRefs {
public:
    float transitionDurationUp = 0.333333f;
    float transitionDurationDown = 2.0f;
    mew::Vector3 moveSteps{0, WorldGeometry::kCatHeight, 0};
    mew::Transform* m_transform = nullptr;
    mew::Vector3 gameplayPosition{};
    mew::Vector3 actualPosition{};
    bool GameOverLookState = false;
    mew::Vector3 lobbyPosition{};
    mew::Vector3 roomPosition{};
    mew::RoutineHandle gameOverLookRoutine;

    void CheckWiring() const override {
        mew::CheckRefs(static_cast<const CameraMovementLinks&>(*this), "CameraMovement");
        mew::CheckRefs(static_cast<const CameraMovementRefs&>(*this), "CameraMovement");
    }
    void Start() override;

    mew::Vector3 Position() const;
    void OnCatCollided();
    void StartGameOverLook();
    void RestartCameraPosition();
    void MoveToGameplayPosition();
    void MoveToLobbyPosition();
    void MoveToRoomPosition();
    void ReturnFromRoomPosition();

    // The look's duration for a score: 1 s below 20, then one second per whole ten.
    static float GameOverLookDuration(int score);
    int runningTransitions() const { return m_transitions; }
    // True when no glide between the views runs and the camera stands at the lobby: the only moment a
    // tap in the lobby may start a run (during a glide the title can still be on screen).
    bool RestsAtLobby() const;
    // A glide between the lobby, the gameplay view and the room is under way.
    bool Gliding() const { return m_viewGlides > 0; }

private:
    mew::Routine Transition();
    mew::Routine MoveToGameplayPositionRoutine();
    mew::Routine MoveToLobbyPositionRoutine();
    mew::Routine MoveToRoomPositionRoutine();
    mew::Routine ReturnFromRoomPositionRoutine();
    mew::Routine GameOverLook();
    void Place(mew::Vector3 from, mew::Vector3 to, float t);
    int m_transitions = 0;
    int m_viewGlides = 0; // glides between lobby, gameplay and room that are running
};
