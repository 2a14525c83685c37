#pragma once
// The rescue behind the lobby's window. Until the garden is built, entering it shows a small card
// ("another stray will wander by soon") with a way back to the lobby, so the road can be walked.
#include "platform/core/Component.h"

class GameHandler;

class CatRescueHandler : public mew::Component {
public:
    GameHandler* gameHandler = nullptr;
    mew::SceneObject* comingSoonCard = nullptr;

    void OnEnterRescue();
    void GUI_ReturnToLobby();
};
