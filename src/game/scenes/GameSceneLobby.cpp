// The lobby view: the room wall, the cushion and the lobby cat with its glow, plus the title panel.
#include "game/core/GUI_Handler.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/LobbyCat.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

void GameScene::BuildLobby(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const Vector3 lobby{-7.3f, 0, 0};

    SceneObject* wall = s.CreateObject("LobbyWall");
    wall->transform().SetPosition(lobby + Vector3{0, 0.6f, 0});
    wall->transform().SetLocalScale({0.8f, 1.2f, 1});
    auto* wr = wall->AddComponent<SpriteRenderer>();
    wr->sprite = art.Get("world/lobby_wall");
    wr->sortingOrder = -10;

    SceneObject* cushion = s.CreateObject("LobbyCushion");
    cushion->transform().SetPosition(lobby + Vector3{0, -2.55f, 0});
    cushion->transform().SetLocalScale({1.15f, 1.1f, 1});
    auto* cr = cushion->AddComponent<SpriteRenderer>();
    cr->sprite = art.Get("world/cushion");
    cr->sortingOrder = 1;

    SceneObject* cat = s.CreateObject("LobbyCat");
    cat->transform().SetPosition(lobby + Vector3{0, -1.45f, 0});
    cat->transform().SetLocalScale({1.6f, 1.6f, 1});
    cat->AddComponent<BoxCollider2D>()->size = {1.5f, 1.3f};
    auto* lobbyCat = cat->AddComponent<LobbyCat>();
    SceneObject* glow = s.CreateObject("LobbyCatGlow", cat);
    glow->transform().SetLocalScale({1.1f, 0.9f, 1});
    auto* gr = glow->AddComponent<SpriteRenderer>();
    gr->sprite = art.Get("world/glow");
    gr->sortingOrder = 2;
    gr->color.a = 0;
    SceneObject* body = s.CreateObject("LobbyCatBody", cat);
    auto* skin = body->AddComponent<SpriteRenderer>();
    skin->sprite = art.Skin(0);
    skin->sortingOrder = 3;
    SceneObject* faceObj = s.CreateObject("LobbyCatFace", body);
    faceObj->transform().SetLocalPosition({0, -0.06f, 0});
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

    // The title panel.
    SceneObject* title = gameui::Stretch(s, "titleScreen_UI", ctx.canvas);
    ctx.gameHandler->titleScreen_UI = title;
    SceneObject* logo = gameui::Rect(s, "GameTitle", title, 0.5f, 1, 0, -210, 960, 220);
    auto* ll = logo->AddComponent<Label>();
    ll->SetText("Mewstack");
    ll->fontSize = 150;
    ll->bold = true;
    ll->color = Color::FromHex(0xFFFFFF);
    ll->outlineColor = Color::FromHex(0xE0708A);
    ll->outlineWidth = 10;
    SceneObject* sub = gameui::Rect(s, "GameSubtitle", title, 0.5f, 1, 0, -400, 900, 90);
    auto* sl = sub->AddComponent<Label>();
    sl->SetText("How high can your cats go?");
    sl->fontSize = 56;
    sl->color = Color::FromHex(0x8A5A6A);

    SceneObject* play = gameui::Rect(s, "btnToGameplay", title, 0.5f, 0, 0, 230, 560, 170);
    auto* pi = play->AddComponent<Image>();
    pi->sprite = art.Get("ui/button_green");
    play->AddComponent<Button>()->AddOnClick([rh] { rh->GUI_OnCatTapped(); });
    SceneObject* playText = gameui::Stretch(s, "PlayLabel", play);
    auto* pl = playText->AddComponent<Label>();
    pl->SetText("Play");
    pl->fontSize = 84;
    pl->bold = true;
    pl->outlineColor = Color::FromHex(0x3C8C36);
    pl->outlineWidth = 6;
    ctx.guiHandler->btnToGameplay = play;

    SceneObject* hint = gameui::Rect(s, "LobbyHint", title, 0.5f, 0, 0, 450, 900, 80);
    auto* hl = hint->AddComponent<Label>();
    hl->SetText("Tap your cat to start stacking!");
    hl->fontSize = 52;
    hl->color = Color::FromHex(0x7A4E5C);
}
