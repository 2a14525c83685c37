#pragma once
// The lobby shell: which navigation buttons show in each state of the game. The popups it also
// switches come with their own screens.
#include "platform/core/Component.h"

class GUI_Handler : public mew::Component {
public:
    static inline GUI_Handler* Instance = nullptr;

    mew::SceneObject* btnToGameplay = nullptr;
    mew::SceneObject* btnToRoom = nullptr;
    mew::SceneObject* btnToLobby = nullptr;
    mew::SceneObject* btnAchievements = nullptr;
    mew::SceneObject* btnDailyWheel = nullptr;
    mew::SceneObject* btnStore = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void GoToLobby();
    void GoToGameplay();
    void GoToRoom();
    void GoToRescue();
};
