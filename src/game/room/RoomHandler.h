#pragma once
// Taps on the lobby's and the room's objects. Each tapped object punches its scale; the lobby cat
// (a run), the room button and the lobby button act when their punch ends, under one shared tap lock
// so a double tap acts once. The window (rescue), album, jar and telephone act at once. Also dresses
// the lobby cat and keeps it glowing every few seconds.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <functional>
#include <string>
#include <vector>

namespace mew {
class SpriteRenderer;
}
class CameraMovement;
class GameHandler;
class SkinHandler;
class LobbyCat;
class CatRescueHandler;
class TreatsHandler;

// The handlers it calls and the objects it punches and dresses.
struct RoomHandlerRefs {
    CameraMovement* cameraMovement = nullptr;
    GameHandler* gameHandler = nullptr;
    CatRescueHandler* catRescueHandler = nullptr;
    SkinHandler* skinHandler = nullptr;
    TreatsHandler* treatsHandler = nullptr;
    mew::Transform* treatsTransform = nullptr;
    mew::Transform* windowTransform = nullptr;
    mew::Transform* albumTransform = nullptr;
    mew::Transform* telephoneTransform = nullptr;
    mew::Transform* roomAlbumTransform = nullptr; // the album on the room's table, punched in the room
    LobbyCat* catBreathingAnimator = nullptr;
    mew::SpriteRenderer* roomCatSkin = nullptr;
    mew::SpriteRenderer* roomCatFace = nullptr;
    std::vector<mew::Transform*> glowEffects;
    mew::Transform* transRoomButton = nullptr;
    mew::Transform* transGameButton = nullptr;
    mew::Transform* transLobbyButton = nullptr;
    MEW_REFS("GameScene::BuildLobby (the handlers: GameScene::BuildObjects; the window, jar, album and room "
             "button: BuildLobbyProps; the telephone and the room's album: BuildRoom; the lobby button: "
             "BuildRoomUi; the treats: BuildTreats)",
             cameraMovement, gameHandler, catRescueHandler, skinHandler, treatsHandler, treatsTransform,
             windowTransform, albumTransform, telephoneTransform, roomAlbumTransform, catBreathingAnimator,
             roomCatSkin, roomCatFace, glowEffects, transRoomButton, transGameButton, transLobbyButton)
};

class RoomHandler : public mew::Component, public RoomHandlerRefs {
public:
    static constexpr const char* glowBool = "Glow";

    mew::Vector3 buttonScale{0.2f, 0.2f, 0};
    float buttonScaleDuration = 0.25f;
    int buttonScaleVibrato = 1;
    float buttonScaleElasticity = 0.5f;
    mew::Vector3 glowScale{0.15f, 0.15f, 0};
    float glowScaleDuration = 0.25f;
    int glowScaleVibrato = 1;
    float glowScaleElasticity = 0.5f;
    mew::Vector3 windowScale{};
    mew::Vector3 catScale{};
    float m_timeBetweenGlow = 3.0f;
    bool m_roomButtonLock = false;

    void CheckWiring() const override { mew::CheckRefs(*this, "RoomHandler"); }
    void Start() override;
    // The animator is switched off for a run; back in the lobby the cat breathes again.
    void Update() override;
    void GUI_OnCatTapped();
    void GUI_GoToRoom();
    void GUI_GoToLobby();
    void GUI_OnTreatsTapped();
    void GUI_OnWindowTapped();
    void GUI_OnAlbumTapped();
    void GUI_OnTelephoneTapped();
    void SetRoomCatSprites();
    // The player is on the way between two views: a button's punch before leaving, or the camera's
    // glide. Nothing of the view being left opens then (it would hang over the one arrived in).
    bool BetweenViews() const;

private:
    mew::Routine GlowRoutine();
    // The lobby's own objects answer only while the camera rests at the lobby: during a glide to or
    // from the room (mode still LOBBY) a second glide would fight the first.
    bool LobbyAccepts() const;
    // A popup is open (over the lobby, or wherever the player went).
    bool PopupOverLobby() const;
    void ShowTitle(bool shown);
    void Punch(mew::Transform& target, mew::Vector3 by, std::function<void()> then);
};
