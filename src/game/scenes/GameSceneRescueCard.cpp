// What the lobby's window opens until the rescue garden exists: a small card saying a stray will come
// by soon, and a button home.
#include "game/presentation/AudioButton.h"
#include "game/presentation/LabelsHandler.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
const Color kInk = Color::FromHex(0x6B4A6E);
const Color kPink = Color::FromHex(0xE0708A);
}

// Makes its own CatRescueHandler and hands it to the context and the room handler, so
// ctx.roomHandler must be set before this runs. The labels handler may be missing and is checked
// at each use.
void GameScene::BuildRescueCard(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    auto* rescue = s.CreateObject("CatRescueHandler")->AddComponent<CatRescueHandler>();
    rescue->gameHandler = ctx.gameHandler;
    ctx.catRescueHandler = rescue;
    ctx.roomHandler->catRescueHandler = rescue;

    SceneObject* card = gameui::Stretch(s, "RescueComingSoon", ctx.canvas);
    // A white sprite tinted dark at half opacity and stretched over the canvas, so the lobby shows
    // through dimmed.
    auto* dim = card->AddComponent<Image>();
    dim->sprite = art.Get("ui/white");
    dim->color = Color::FromHex(0x3A2A4A, 0.5f);
    SceneObject* panel = gameui::Rect(s, "RescueComingSoonCard", card, 0.5f, 0.5f, 0, 0, 860, 720);
    auto* pi = panel->AddComponent<Image>();
    pi->sprite = art.Get("ui/panel");
    pi->type = Image::Type::Sliced;
    SceneObject* title = gameui::Rect(s, "Lbl_Menu_Rescue", panel, 0.5f, 1, 0, -50, 760, 130);
    auto* tl = title->AddComponent<Label>();
    tl->SetText(gameui::Text("MAIN_MENU_RESCUE"));
    tl->fontSize = 84;
    tl->bold = true;
    tl->color = kPink;
    // Registered so that the text can follow a language change; otherwise the label keeps what was
    // set above.
    if (ctx.labelsHandler) ctx.labelsHandler->Lbl_Menu_Rescue = tl;
    SceneObject* text = gameui::Rect(s, "Lbl_Rescue_Cooldown", panel, 0.5f, 0.5f, 0, 20, 720, 220);
    auto* bl = text->AddComponent<Label>();
    bl->SetText(gameui::Text("RESCUE_COOLDOWN"));
    bl->fontSize = 60;
    bl->color = kInk;
    if (ctx.labelsHandler) ctx.labelsHandler->Lbl_Rescue_Cooldown = bl;
    SceneObject* home = gameui::Rect(s, "RescueHomeButton", panel, 0.5f, 0, 0, 50, 190, 190);
    home->AddComponent<Image>()->sprite = art.Get("ui/button_round_orange");
    gameui::Rect(s, "RescueHomeIcon", home, 0.5f, 0.5f, 0, 6, 104, 104)->AddComponent<Image>()->sprite =
        art.Get("icon/home");
    // Captures the handler pointer and not ctx, which is only a reference to the caller's object
    // and may be gone when the button is tapped.
    home->AddComponent<AudioButton>()->AddOnClick([rescue] { rescue->GUI_ReturnToLobby(); });
    rescue->comingSoonCard = card;
    // Hidden once it is complete. The handler reaches it through comingSoonCard to show it.
    card->SetActive(false);
}
