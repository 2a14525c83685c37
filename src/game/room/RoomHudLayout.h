#pragma once
// Moves the HUD buttons that stay on screen in the room (the daily wheel's, the coin store's) to the
// top band while the room shows: the room pans under them, and at their lobby places the wheel's sat
// on the wall's frames and clock and the store's on the cats and toys along the floor. Nothing of
// the room reaches the band beside the home button.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

class GameHandler;
class GUI_Handler;
namespace mew {
class RectTransform;
}

struct RoomHudLayoutRefs {
    GameHandler* gameHandler = nullptr; // the room mode
    GUI_Handler* guiHandler = nullptr;  // the buttons it moves
    MEW_REFS("GameScene::BuildRoomUi", gameHandler, guiHandler)
};

class RoomHudLayout : public mew::Component, public RoomHudLayoutRefs {
public:
    // How far the wheel's holder moves in the room (canvas units), and the store button's place there
    // (anchored to the top right).
    mew::Vector2 wheelShift{0, 0};
    mew::Vector2 storeAt{-40, -60};

    void CheckWiring() const override { mew::CheckRefs(*this, "RoomHudLayout"); }
    void Start() override;
    void LateUpdate() override;

private:
    struct Place {
        mew::Vector2 anchorMin, anchorMax, pivot, position;
    };
    static Place PlaceOf(const mew::RectTransform& r);
    static void Apply(mew::RectTransform& r, const Place& p);

    mew::RectTransform* m_wheel = nullptr;
    mew::RectTransform* m_store = nullptr;
    Place m_wheelLobby{}, m_storeLobby{};
    bool m_inRoom = false;
};
