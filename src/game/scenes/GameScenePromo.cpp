// The promo-code panel: the entry page (title, code field, invalid-code message, waiting spinner,
// cancel and redeem) and, over it, the rewards page with its reward slots and the collect button.
#include "game/core/GUI_Handler.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/Popup.h"
#include "game/presentation/Rotator.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

using namespace mew;
using widgets::Box;

namespace {
constexpr float kCardW = 900, kCardH = 1100;
constexpr float kFieldW = 760, kFieldH = 150, kFieldY = -260;
constexpr float kMessageY = -470, kMessageH = 170;
constexpr float kButtonW = 360, kButtonH = 160, kButtonX = 200, kButtonBottom = 70;
constexpr int kCodeLimit = 64; // characters; the server's codes are far shorter

// A wide button that is also a canvas group, so the panel can dim and lock it while it waits.
CanvasGroup* GroupButton(Scene& s, GameSprites& art, SceneObject* parent, const std::string& name, Box box,
                         const char* colour, const char* captionName, Label*& caption,
                         std::function<void()> onClick) {
    Button* b = widgets::Pressable(s, name, parent, box, art.Get(std::string("ui/button_") + colour),
                                   std::move(onClick), true);
    caption = widgets::Text(s, captionName, &b->gameObject(), {0.5f, 0.5f, 0, 6, box.w - 50, box.h - 40}, 64,
                            Color::White(), true);
    return b->gameObject().AddComponent<CanvasGroup>();
}

void BuildCodeField(GameSceneContext& ctx, SceneObject* page) {
    Scene& s = *ctx.scene;
    Image* box = widgets::Picture(s, "codeField", page, {0.5f, 1, 0, kFieldY, kFieldW, kFieldH},
                                  ctx.sprites->Get("ui/slot"), true);
    auto* field = box->gameObject().AddComponent<InputField>();
    field->characterLimit = kCodeLimit;
    Label* text = widgets::Text(s, "codeFieldText", &box->gameObject(), {0.5f, 0.5f, 0, 0, kFieldW - 60, kFieldH - 40},
                                64, widgets::kInk, true);
    text->richText = false; // a typed "<" is a character, not a tag
    Label* hint = widgets::Text(s, "codeFieldPlaceholder", &box->gameObject(),
                                {0.5f, 0.5f, 0, 0, kFieldW - 60, kFieldH - 40}, 56, Color::FromHex(0xB9A3CC));
    hint->gameObject().AddComponent<LocalizedText>()->key = "PROMO_ENTER_CODE";
    field->textComponent = text;
    field->placeholder = hint;
    ctx.guiHandler->codeField = field;
}

void BuildEntryPage(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;
    LabelsHandler* labels = ctx.labelsHandler;

    SceneObject* page = gameui::Stretch(s, "codesContainer", card);
    gui->codesContainer = page;
    labels->Lbl_Promo_Title = widgets::Text(s, "Lbl_Promo_Title", page, {0.5f, 1, 0, -60, 760, 130}, 84,
                                            widgets::kPink, true);
    BuildCodeField(ctx, page);

    Label* message = widgets::Text(s, "invalidMessage", page, {0.5f, 1, 0, kMessageY, 780, kMessageH}, 50,
                                   Color::FromHex(0xD0506E));
    message->gameObject().AddComponent<LocalizedText>()->key = "PROMO_INVALID";
    gui->invalidMessage = &message->gameObject();
    gui->lbl_invalidMessage = message;
    message->gameObject().SetActive(false);

    Image* spinner = widgets::Picture(s, "waiter", page, {0.5f, 1, 0, kMessageY - 20, 130, 130}, art.Get("icon/yarn"));
    spinner->gameObject().AddComponent<Rotator>()->speed = -300; // clockwise
    gui->waiter = &spinner->gameObject();
    spinner->gameObject().SetActive(false);

    gui->btn_cancel = GroupButton(s, art, page, "btn_cancel", {0.5f, 0, -kButtonX, kButtonBottom, kButtonW, kButtonH},
                                  "grey", "Lbl_Promo_Cancel", labels->Lbl_Promo_Cancel, [gui] { gui->GUI_ClosePromoCodes(); });
    gui->btn_redeem = GroupButton(s, art, page, "btn_redeem", {0.5f, 0, kButtonX, kButtonBottom, kButtonW, kButtonH},
                                  "green", "Lbl_Promo_Redeem", labels->Lbl_Promo_Redeem, [gui] { gui->GUI_TryPromoCode(); });
    // Typing again hides the last verdict.
    gui->codeField->AddOnValueChanged([gui](const std::string&) { gui->GUI_HideInvalidCode(); });
}

void BuildRewardsPage(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    Image* page = widgets::Picture(s, "rewardsContainer", card, {0.5f, 0.5f, 0, 0, kCardW, kCardH},
                                   art.Get("ui/panel"), true);
    gui->rewardsContainer = &page->gameObject();
    Label* heading = widgets::Text(s, "PromoRewardsTitle", &page->gameObject(), {0.5f, 1, 0, -60, 760, 130}, 84,
                                   widgets::kPink, true);
    heading->gameObject().AddComponent<LocalizedText>()->key = "PROMO_REWARDS";
    // The reward slots go here (a grid filled by the promo client).
    gameui::Rect(s, "RewardSlots", &page->gameObject(), 0.5f, 0.5f, 0, 40, 820, 620);

    Label* caption = nullptr;
    Button* get = widgets::Pressable(s, "btnPromoGet", &page->gameObject(), {0.5f, 0, 0, kButtonBottom, 440, kButtonH},
                                     art.Get("ui/button_green"), [gui] { gui->GUI_ClosePromoCodeRewards(); }, true);
    caption = widgets::Text(s, "Lbl_Promo_Get", &get->gameObject(), {0.5f, 0.5f, 0, 6, 390, 120}, 64,
                            Color::White(), true);
    ctx.labelsHandler->Lbl_Promo_Get = caption;
    page->gameObject().AddComponent<Popup>()->closeButton = get;
    page->gameObject().SetActive(false);
}
} // namespace

namespace shell {

void BuildPromoPanel(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* popup = widgets::Backdrop(s, "promoCodesUI", ctx.canvas, art);
    ctx.guiHandler->promoCodesUI = popup;
    SceneObject* card = widgets::Card(s, "PromoCard", popup, art, {0.5f, 0.5f, 0, 120, kCardW, kCardH});
    BuildEntryPage(ctx, card);
    BuildRewardsPage(ctx, card);
    popup->AddComponent<Popup>()->closeButton = ctx.guiHandler->btn_cancel->gameObject().GetComponent<Button>();
    popup->SetActive(false);
}

} // namespace shell
