// The lobby view: the room wall, the cushion and the lobby cat with its glow, plus the title panel.
#include "game/core/WorldGeometry.h"
#include "game/presentation/AudioButton.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/LobbyCat.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/LobbyViewFollower.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
// From each side of the screen to Play: the sofa and coin buttons (40 from the edge, 190 wide) and a gap.
constexpr float kPlayInset = 40 + 190 + 30;
} // namespace

void GameScene::BuildLobby(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const Vector3 lobby{WorldGeometry::kLobbyX, 0, 0};

    SceneObject* wall = s.CreateObject("LobbyRoom");
    wall->transform().SetPosition(lobby);
    auto* wr = wall->AddComponent<SpriteRenderer>();
    wr->sprite = art.Get("world/lobby_room");
    wr->sortingOrder = -10;
    // The wall's end between the room and the garden, over the ends of the run's floor and hills, so
    // gliding to the tower reads as stepping out of the room.
    SceneObject* edge = s.CreateObject("LobbyWallEdge");
    edge->transform().SetPosition({WorldGeometry::kLobbyWallEdgeX, 0, 0});
    auto* er = edge->AddComponent<SpriteRenderer>();
    er->sprite = art.Get("world/lobby_wall_edge");
    er->sortingOrder = -1;

    SceneObject* cushion = s.CreateObject("LobbyCushion");
    cushion->transform().SetPosition(lobby + Vector3{0, -3.05f, 0});
    cushion->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto* cr = cushion->AddComponent<SpriteRenderer>();
    cr->sprite = art.Get("world/cushion");
    cr->sortingOrder = 1;

    SceneObject* cat = s.CreateObject("LobbyCat");
    cat->transform().SetPosition(lobby + Vector3{0, -2.15f, 0});
    cat->transform().SetLocalScale({1.6f, 1.6f, 1});
    cat->AddComponent<BoxCollider2D>()->size = {1.4f, 1.0f};
    auto* lobbyCat = cat->AddComponent<LobbyCat>();
    SceneObject* glow = s.CreateObject("LobbyCatGlow", cat);
    glow->transform().SetLocalScale({1.05f, 0.85f, 1});
    auto* gr = glow->AddComponent<SpriteRenderer>();
    gr->sprite = art.Get("ui/glow");
    gr->sortingOrder = 2;
    gr->color = Color::FromHex(0xFFE28A, 0);
    SceneObject* body = s.CreateObject("LobbyCatBody", cat);
    auto* skin = body->AddComponent<SpriteRenderer>();
    skin->sprite = art.Skin(0);
    skin->sortingOrder = 3;
    SceneObject* faceObj = s.CreateObject("LobbyCatFace", body);
    auto* face = faceObj->AddComponent<SpriteRenderer>();
    face->sprite = art.Face(0);
    face->sortingOrder = 4;
    lobbyCat->body = &body->transform();
    lobbyCat->glowHalo = gr;

    RoomHandler* rh = ctx.roomHandler;
    rh->catBreathingAnimator = lobbyCat;
    rh->roomCatSkin = skin;
    rh->roomCatFace = face;
    rh->glowEffects = {&glow->transform()};
    rh->transGameButton = &cat->transform();
    cat->AddComponent<TapReceiver>()->onTap = [rh] { rh->GUI_OnCatTapped(); };
    ctx.gameHandler->roomSkin = skin;
    ctx.gameHandler->roomFace = face;

    // The title panel: the game's name at the top, the play button at the bottom.
    SceneObject* title = gameui::Stretch(s, "titleScreen_UI", ctx.canvas);
    ctx.gameHandler->titleScreen_UI = title;
    // Everything on it leaves with the lobby when the camera glides to the tower or the room.
    title->AddComponent<LobbyViewFollower>()->cameraMovement = ctx.cameraMovement;
    title->AddComponent<CanvasGroup>(); // the follower lets taps through while the panel slides
    SceneObject* logo = gameui::Rect(s, "GameTitle", title, 0.5f, 1, 0, -200, 960, 220);
    auto* ll = logo->AddComponent<Label>();
    ll->SetText("Mewstack");
    ll->fontSize = 160;
    ll->bold = true;
    ll->color = Color::White();
    ll->outlineColor = Color::FromHex(0xE0708A);
    ll->outlineWidth = 12;
    ll->autoSize = true; // large text must not push the logo out of its box

    // Play spans the room between the sofa and the coin buttons at every width (the canvas is narrower
    // on tall screens, where a fixed width ran 30 px over both): 560 wide on a 9:16 screen.
    SceneObject* play = gameui::Rect(s, "btnToGameplay", title, 0.5f, 0, 0, 70, 560, 190);
    RectTransform* playRect = play->GetComponent<RectTransform>();
    playRect->anchorMin.x = 0;
    playRect->anchorMax.x = 1;
    playRect->sizeDelta.x = -2 * kPlayInset;
    auto* pi = play->AddComponent<Image>();
    pi->sprite = art.Get("ui/button_green");
    pi->type = Image::Type::Sliced;
    play->AddComponent<AudioButton>()->AddOnClick([rh] { rh->GUI_OnCatTapped(); });
    constexpr float kIconLeft = 40, kIconSize = 100, kIconGap = 10, kCaptionRight = 30;
    SceneObject* playIcon = gameui::Rect(s, "PlayIcon", play, 0, 0.5f, kIconLeft, 6, kIconSize, kIconSize);
    auto* icon = playIcon->AddComponent<Image>();
    icon->sprite = art.Get("icon/play");
    icon->preserveAspect = true;
    // The caption takes the rest of the button right of the icon: on a tall phone the button is
    // narrower, and a caption box reaching under the icon ran "Jugar" into it.
    constexpr float kCaptionLeft = kIconLeft + kIconSize + kIconGap;
    SceneObject* playText =
        gameui::Rect(s, "Lbl_Menu_Game", play, 0.5f, 0.5f, (kCaptionLeft - kCaptionRight) / 2, 6, 360, 150);
    RectTransform* textRect = playText->GetComponent<RectTransform>();
    textRect->anchorMin.x = 0;
    textRect->anchorMax.x = 1;
    textRect->sizeDelta.x = -(kCaptionLeft + kCaptionRight);
    auto* pl = playText->AddComponent<Label>();
    pl->autoSize = true;
    pl->fontSize = 92;
    pl->bold = true;
    pl->outlineColor = Color::FromHex(0x4E8A48);
    pl->outlineWidth = 6;
    ctx.guiHandler->btnToGameplay = play;
    ctx.labelsHandler->Lbl_Menu_Game = pl;
}
