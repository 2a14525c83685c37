#pragma once
// Moves a full-screen panel (the lobby's title panel) with the lobby as the camera glides away from it
// and back: the panel is shifted by how far the camera stands from its lobby spot, so the title and
// the buttons over the lobby slide off with the room's wall instead of hanging over the sky. At rest
// at the lobby the shift is zero. The panel must span the whole canvas. While it slides its buttons
// (the gear, the album, Play) take no taps: a popup opened then would hang over the run.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

class CameraMovement;

struct LobbyViewFollowerRefs {
    CameraMovement* cameraMovement = nullptr;
    MEW_REFS("GameScene::BuildLobby", cameraMovement)
};

class LobbyViewFollower : public mew::Component, public LobbyViewFollowerRefs {
public:
    void CheckWiring() const override { mew::CheckRefs(*this, "LobbyViewFollower"); }

    void LateUpdate() override { Follow(); }
    void OnEnable() override { Follow(); }
    void Follow();
};
