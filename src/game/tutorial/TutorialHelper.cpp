#include "game/tutorial/TutorialHelper.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/room/CameraMovement.h"
#include "platform/core/SceneObject.h"

void TutorialHelper::Awake() {
    Instance = this;
}

void TutorialHelper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TutorialHelper::FinishTutorial() {
    if (PlayerPrefsManager::hasPlayerFinishedTutorial()) return;
    PlayerPrefsManager::SetPlayerFinishedTutorial();
    for (size_t i : {size_t{3}, size_t{6}})
        if (thingsToHide[i]) thingsToHide[i]->SetActive(true);
}

void TutorialHelper::GUI_FirstRoomVisit() {
    if (cameraMovement) cameraMovement->MoveToRoomPosition();
}
