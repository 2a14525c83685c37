// The lobby view: the room wall, the cushion and the lobby cat with its glow, plus the title panel.
#include "game/core/WorldGeometry.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/LobbyCat.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/LobbyViewFollower.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace lobby_view {
constexpr Vector3 kLobby{WorldGeometry::kLobbyX, 0, 0};
// The world: the wall, its end towards the garden, the cushion and the cat on it (from the lobby's
// centre), with their drawing orders.
constexpr int kWallOrder = -10, kWallEdgeOrder = -1, kCushionOrder = 1;
constexpr int kGlowOrder = 2, kBodyOrder = 3, kFaceOrder = 4;
constexpr Vector3 kCushionAt{0, -3.05f, 0};
constexpr float kCushionScale = 1.5f;
constexpr Vector3 kCatAt{0, -2.15f, 0};
constexpr float kCatScale = 1.6f;
constexpr Vector2 kCatCollider{1.4f, 1.0f};
constexpr Vector3 kGlowScale{1.05f, 0.85f, 1};
constexpr Color kGlowColour = Color::FromHex(0xFFE28A, 0); // faded in by the cat's glow

// The title panel.
constexpr kit::Place kLogo{0.5f, 1, 0, -200, 960, 220};
constexpr Color kLogoOutline = Color::FromHex(0xE0708A);
constexpr Color kPlayOutline = Color::FromHex(0x4E8A48);
// Play spans the room between the sofa and the coin buttons at every width (the canvas is narrower
// on tall screens, where a fixed width ran 30 px over both): 560 wide on a 9:16 screen. Its width
// here is that of a 9:16 screen; SpanWidth makes it follow the panel.
constexpr float kPlayInset = 40 + 190 + 30; // the buttons 40 from the edge, 190 wide, and a gap
constexpr kit::Place kPlay{0.5f, 0, 0, 70, 560, 190};
constexpr float kIconLeft = 40, kIconSize = 100, kIconGap = 10, kCaptionRight = 30;
constexpr kit::Place kPlayIcon{0, 0.5f, kIconLeft, 6, kIconSize, kIconSize};
// The caption takes the rest of the button right of the icon: on a tall phone the button is
// narrower, and a caption box reaching under the icon ran "Jugar" into it.
constexpr float kCaptionLeft = kIconLeft + kIconSize + kIconGap;
constexpr kit::Place kPlayCaption{0.5f, 0.5f, (kCaptionLeft - kCaptionRight) / 2, 6, 360, 150};

// Stretches `o` across its parent's width, `left` and `right` in from its sides.
void SpanWidth(SceneObject& o, float left, float right) {
    RectTransform* r = o.GetComponent<RectTransform>();
    r->anchorMin.x = 0;
    r->anchorMax.x = 1;
    r->sizeDelta.x = -(left + right);
}

void BuildLobbyCat(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* cat = s.CreateObject("LobbyCat");
    cat->transform().SetPosition(kLobby + kCatAt);
    cat->transform().SetLocalScale({kCatScale, kCatScale, 1});
    cat->AddComponent<BoxCollider2D>()->size = kCatCollider;
    auto* lobbyCat = cat->AddComponent<LobbyCat>();
    SpriteRenderer* glow = kit::WorldSprite(s, "LobbyCatGlow", cat, art.Get("ui/glow"), kGlowOrder);
    glow->transform().SetLocalScale(kGlowScale);
    glow->color = kGlowColour;
    SpriteRenderer* skin = kit::WorldSprite(s, "LobbyCatBody", cat, art.Skin(0), kBodyOrder);
    SpriteRenderer* face = kit::WorldSprite(s, "LobbyCatFace", &skin->gameObject(), art.Face(0), kFaceOrder);
    lobbyCat->body = &skin->transform();
    lobbyCat->glowHalo = glow;

    RoomHandler* rh = ctx.roomHandler;
    rh->catBreathingAnimator = lobbyCat;
    rh->roomCatSkin = skin;
    rh->roomCatFace = face;
    rh->glowEffects = {&glow->transform()};
    rh->transGameButton = &cat->transform();
    cat->AddComponent<TapReceiver>()->onTap = [rh] { rh->GUI_OnCatTapped(); };
    ctx.gameHandler->roomSkin = skin;
    ctx.gameHandler->roomFace = face;
}

// The title panel: the game's name at the top, the play button at the bottom.
void BuildTitle(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    RoomHandler* rh = ctx.roomHandler;
    SceneObject* title = kit::Holder(s, "titleScreen_UI", ctx.canvas);
    ctx.gameHandler->titleScreen_UI = title;
    // Everything on it leaves with the lobby when the camera glides to the tower or the room.
    title->AddComponent<LobbyViewFollower>()->cameraMovement = ctx.cameraMovement;
    title->AddComponent<CanvasGroup>(); // the follower lets taps through while the panel slides
    kit::Spawn(s, kit::LabelDef{.name = "GameTitle",
                                .parent = title,
                                .place = kLogo,
                                .text = "Mewstack",
                                .size = 160,
                                .color = Color::White(),
                                .bold = true,
                                .outline = kLogoOutline,
                                .outlineWidth = 12});

    Button* play = kit::Spawn(s, kit::ButtonDef{.name = "btnToGameplay",
                                                .parent = title,
                                                .place = kPlay,
                                                .sprite = art.Get("ui/button_green"),
                                                .sliced = true,
                                                .onClick = [rh] { rh->GUI_OnCatTapped(); }});
    SceneObject* playObject = &play->gameObject();
    SpanWidth(*playObject, kPlayInset, kPlayInset);
    kit::Spawn(s, kit::ImageDef{.name = "PlayIcon",
                                .parent = playObject,
                                .place = kPlayIcon,
                                .sprite = art.Get("icon/play"),
                                .preserveAspect = true});
    Label* caption = kit::Spawn(s, kit::LabelDef{.name = "Lbl_Menu_Game",
                                                 .parent = playObject,
                                                 .place = kPlayCaption,
                                                 .size = 92,
                                                 .color = Color::White(),
                                                 .bold = true,
                                                 .outline = kPlayOutline,
                                                 .outlineWidth = 6});
    SpanWidth(caption->gameObject(), kCaptionLeft, kCaptionRight);
    ctx.guiHandler->btnToGameplay = playObject;
    ctx.labelsHandler->Lbl_Menu_Game = caption;
}

void Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    kit::WorldSprite(s, "LobbyRoom", nullptr, art.Get("world/lobby_room"), kWallOrder, kLobby);
    // The wall's end between the room and the garden, over the ends of the run's floor and hills, so
    // gliding to the tower reads as stepping out of the room.
    kit::WorldSprite(s, "LobbyWallEdge", nullptr, art.Get("world/lobby_wall_edge"), kWallEdgeOrder,
                     {WorldGeometry::kLobbyWallEdgeX, 0, 0});
    kit::WorldSprite(s, "LobbyCushion", nullptr, art.Get("world/cushion"), kCushionOrder, kLobby + kCushionAt,
                     kCushionScale);
    BuildLobbyCat(ctx);
    BuildTitle(ctx);
}
} // namespace lobby_view
} // namespace

void GameScene::BuildLobby(GameSceneContext& ctx) {
    lobby_view::Build(ctx);
}
