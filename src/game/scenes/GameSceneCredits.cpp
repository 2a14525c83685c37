// The credits screen: a drifting tiled background, the credits text rolling in a masked scroll view on
// a card, and a close button under it.
#include "game/presentation/LabelsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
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

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace credits_screen {
// Layout, canvas units of the 1080×1920 reference.
constexpr kit::Place kCard{0.5f, 0.5f, 0, 90, 900, 1420};
constexpr kit::Place kView{0.5f, 0.5f, 0, 0, 820, 1320}; // the scroll view, centred on the card
constexpr kit::Place kText{0.5f, 1, 0, 0, kView.w - 40, kView.h};
constexpr kit::Place kClose{0.5f, 0, 0, 70, 190, 190};
constexpr kit::Place kCloseIcon{0.5f, 0.5f, 0, 6, 100, 100};
constexpr float kCreditsTile = 320; // canvas units per background tile
constexpr float kTextSize = 54;
} // namespace credits_screen
} // namespace

namespace shell {

void BuildCredits(GameSceneContext& ctx) {
    using namespace credits_screen;
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    SceneObject* content = kit::Holder(s, "creditsContent", ctx.canvas);
    gui->creditsContent = content;
    auto* bg = content->AddComponent<RawImage>();
    bg->sprite = art.Get("bg/paws");
    bg->uvRect = {0, 0, 1080 / kCreditsTile, 1920 / kCreditsTile};

    SceneObject* card = kit::Card(s, "CreditsCard", content, art, kCard);
    SceneObject* view = kit::Holder(s, "creditsScrollRect", card, kView);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Label* text = kit::Spawn(s, kit::LabelDef{.name = "Lbl_Credits",
                                              .parent = view,
                                              .place = kText,
                                              .size = kTextSize,
                                              .autoSize = false}); // it rolls
    text->gameObject().AddComponent<ContentSizeFitter>()->padding = kView.h * 0.5f;
    scroll->content = text->gameObject().GetComponent<RectTransform>();
    ctx.labelsHandler->Lbl_Credits = text;

    Button* close = kit::IconButton(s, "btnCloseCredits", content, kClose, art.Get("ui/button_round_pink"),
                                    "CloseCreditsIcon", kCloseIcon, art.Get("icon/close"),
                                    [gui] { gui->GUI_CloseCredits(); });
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
