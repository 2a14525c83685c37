// The room's heads-up display: the button back to the lobby, top left. Its holder `RoomLobbyButton`
// (the room panning's `goLobbyButton`; that name is the run's back button) follows the view, shown
// near the lobby end; the button itself `btnToLobby` follows the navigation.
#include "game/room/CameraPanning.h"
#include "game/room/RoomHandler.h"
#include "game/room/RoomHudLayout.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/KeyboardShortcuts.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

using namespace mew;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace room_hud {
constexpr float kButtonTop = -60, kButtonLeft = 40, kButtonSize = 170;
constexpr kit::Place kHolder{0, 1, kButtonLeft, kButtonTop, kButtonSize, kButtonSize};
constexpr kit::Place kButton{0.5f, 0.5f, 0, 0, kButtonSize, kButtonSize}; // the whole holder
constexpr kit::Place kLobbyIcon{0.5f, 0.5f, 0, 6, 104, 104};

void Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    RoomHandler* rh = ctx.roomHandler;

    SceneObject* holder = kit::Holder(s, "RoomLobbyButton", ctx.canvas, kHolder);
    Button* lobby = kit::Spawn(s, kit::ButtonDef{.name = "btnToLobby",
                                                 .parent = holder,
                                                 .place = kButton,
                                                 .sprite = art.Get("ui/button_round_orange"),
                                                 .onClick = [rh] { rh->GUI_GoToLobby(); }});
    SceneObject* button = &lobby->gameObject();
    kit::Spawn(s, kit::ImageDef{.name = "LobbyButtonIcon",
                                .parent = button,
                                .place = kLobbyIcon,
                                .sprite = art.Get("icon/home")});
    rh->transLobbyButton = &button->transform();
    ctx.guiHandler->btnToLobby = button;
    ctx.cameraPanning->goLobbyButton = holder;
    button->SetActive(false); // shown when the player walks into the room

    // In the room the wheel's button moves up beside this one (its top-left from the lobby's
    // (28, -432) to right of the home button) and the store's to the top right.
    auto* hud = s.CreateObject("RoomHudLayout")->AddComponent<RoomHudLayout>();
    hud->gameHandler = ctx.gameHandler;
    hud->guiHandler = ctx.guiHandler;
    hud->wheelShift = {kButtonLeft + kButtonSize + 24 - 28, kButtonTop + 7 + 432};

    // Escape closes the catalog first, then leaves the room.
    if (auto* keys = ctx.canvas->GetComponent<KeyboardShortcuts>()) {
        auto& names = keys->backButtonNames;
        names.insert(names.begin(), "FurnitureCatalogClose");
        names.push_back("btnToLobby");
    }
}
} // namespace room_hud
} // namespace

void GameScene::BuildRoomUi(GameSceneContext& ctx) {
    room_hud::Build(ctx);
}
