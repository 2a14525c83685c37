// The credits screen: a drifting tiled background, the credits text rolling in a masked scroll view on
// a card, and a close button under it.
#include "game/presentation/LabelsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/CreditsHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using namespace mew;

namespace {
constexpr float kCreditsCardW = 900, kCreditsCardH = 1420, kCreditsCardY = 90;
constexpr float kViewW = 820, kViewH = 1320;
constexpr float kCreditsTile = 320; // canvas units per background tile
constexpr float kTextSize = 54;
} // namespace

namespace shell {

void BuildCredits(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    SceneObject* content = gameui::Stretch(s, "creditsContent", ctx.canvas);
    gui->creditsContent = content;
    auto* bg = content->AddComponent<RawImage>();
    bg->sprite = art.Get("bg/paws");
    bg->uvRect = {0, 0, 1080 / kCreditsTile, 1920 / kCreditsTile};

    SceneObject* card = widgets::Card(s, "CreditsCard", content, art,
                                      {0.5f, 0.5f, 0, kCreditsCardY, kCreditsCardW, kCreditsCardH});
    SceneObject* view = gameui::Rect(s, "creditsScrollRect", card, 0.5f, 0.5f, 0, 0, kViewW, kViewH);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Label* text = widgets::Text(s, "Lbl_Credits", view, {0.5f, 1, 0, 0, kViewW - 40, kViewH}, kTextSize);
    text->autoSize = false; // it rolls instead of shrinking
    text->gameObject().AddComponent<ContentSizeFitter>()->padding = kViewH * 0.5f;
    scroll->content = text->gameObject().GetComponent<RectTransform>();
    ctx.labelsHandler->Lbl_Credits = text;

    Button* close = widgets::Pressable(s, "btnCloseCredits", content, {0.5f, 0, 0, 70, 190, 190},
                                       art.Get("ui/button_round_pink"), [gui] { gui->GUI_CloseCredits(); });
    widgets::Picture(s, "CloseCreditsIcon", &close->gameObject(), {0.5f, 0.5f, 0, 6, 100, 100},
                     art.Get("icon/close"));
    content->AddComponent<Popup>()->closeButton = close;

    // The handler sits outside the screen so hiding the screen never ends its routines unseen.
    auto* handler = s.CreateObject("CreditsHandler")->AddComponent<CreditsHandler>();
    handler->creditsScrollRect = scroll;
    handler->bgTexture = bg;
    gui->creditsHandler = handler;
    ctx.creditsHandler = handler;
    content->SetActive(false);
}

} // namespace shell
