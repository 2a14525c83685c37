#pragma once
// The first-time tutorial. For now only its end: tapping the lobby cat (or taking the room button)
// finishes it, so a fresh install plays as a player still inside the tutorial until then.
#include "platform/core/Component.h"

#include <array>

class CameraMovement;

class TutorialHelper : public mew::Component {
public:
    static inline TutorialHelper* Instance = nullptr;

    // Objects the tutorial hides until it ends; [3] and [6] come back when it finishes.
    std::array<mew::SceneObject*, 7> thingsToHide{};

    void Awake() override;
    void OnDestroy() override;
    void FinishTutorial();

    // The room tutorial's entry points. Until that tutorial is written the first visit records
    // nothing and glides into the room like any later visit, so no player is stuck at the door.
    CameraMovement* cameraMovement = nullptr;
    void GUI_FirstRoomVisit();
    void GoToNextStage() {}
    void TM_OnPannedCameraToRoomEdge() {}
};
