#pragma once
// Taps on the lobby's objects: the lobby cat starts a run after its punch, under a shared tap lock.
// Also dresses the lobby cat and keeps it glowing every few seconds. The room and rescue parts of the
// lobby come with those screens.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace mew {
class SpriteRenderer;
}
class CameraMovement;
class GameHandler;
class SkinHandler;
class LobbyCat;

class RoomHandler : public mew::Component {
public:
    static constexpr const char* glowBool = "Glow";

    CameraMovement* cameraMovement = nullptr;
    GameHandler* gameHandler = nullptr;
    SkinHandler* skinHandler = nullptr;
    LobbyCat* catBreathingAnimator = nullptr;
    mew::Vector3 buttonScale{0.2f, 0.2f, 0};
    float buttonScaleDuration = 0.25f;
    int buttonScaleVibrato = 1;
    float buttonScaleElasticity = 0.5f;
    mew::SpriteRenderer* roomCatSkin = nullptr;
    mew::SpriteRenderer* roomCatFace = nullptr;
    std::vector<mew::Transform*> glowEffects;
    mew::Vector3 glowScale{0.15f, 0.15f, 0};
    float glowScaleDuration = 0.25f;
    int glowScaleVibrato = 1;
    float glowScaleElasticity = 0.5f;
    mew::Transform* transRoomButton = nullptr;
    mew::Transform* transGameButton = nullptr;
    mew::Transform* transLobbyButton = nullptr;
    mew::Vector3 windowScale{};
    mew::Vector3 catScale{};
    float m_timeBetweenGlow = 3.0f;
    bool m_roomButtonLock = false;

    void Start() override;
    // The animator is switched off for a run; back in the lobby the cat breathes again.
    void Update() override;
    void GUI_OnCatTapped();
    void SetRoomCatSprites();

private:
    mew::Routine GlowRoutine();
};
