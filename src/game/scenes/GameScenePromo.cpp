// The promo-code panel: the entry page (title, code field, invalid-code message, waiting spinner,
// cancel and redeem) and, over it, the rewards page with its reward slots and the collect button.
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/Rotator.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/store/PromoCodesHandler.h"
#include "game/store/Redeemable.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

#include <string_view>

using namespace mew;
using widgets::Box;

namespace {
// The entry page is as tall as what it holds: the title, the field, the message (or the spinner) and
// the buttons. The rewards page, over it, is taller for its two rows of slots.
constexpr float kPromoCardW = 900, kPromoCardH = 800, kRewardsCardH = 1100;
constexpr float kFieldW = 760, kFieldH = 150, kFieldY = -230;
constexpr float kMessageY = -395, kMessageH = 160;
constexpr float kPromoButtonW = 360, kPromoButtonH = 160, kPromoButtonX = 200, kPromoButtonBottom = 70;
constexpr int kCodeLimit = 64; // characters; the server's codes are far shorter
// Reward slots: enough for every demo code (the largest gives five rewards).
constexpr int kSlotColumns = 4, kSlotRows = 2;
constexpr float kPromoSlotW = 190, kPromoSlotH = 250, kSlotGapX = 20, kPromoSlotGapY = 40;

// A wide button that is also a canvas group, so the panel can dim and lock it while it waits.
CanvasGroup* GroupButton(Scene& s, GameSprites& art, SceneObject* parent, const std::string& name, Box box,
                         const char* colour, const char* captionName, Label*& caption,
                         std::function<void()> onClick) {
    Button* b = widgets::Pressable(s, name, parent, box, art.Get(std::string("ui/button_") + colour),
                                   std::move(onClick), true);
    caption = widgets::Text(s, captionName, &b->gameObject(), {0.5f, 0.5f, 0, 6, box.w - 50, box.h - 40}, 64,
                            Color::White(), true);
    // White alone on the pale buttons reads at 1.6:1; a dark rim in the button's hue carries it.
    caption->outlineColor = Color::FromHex(std::string_view(colour) == "green" ? 0x3F7A3A : 0x5E5866);
    caption->outlineWidth = 6;
    return b->gameObject().AddComponent<CanvasGroup>();
}

void BuildCodeField(GameSceneContext& ctx, SceneObject* page) {
    Scene& s = *ctx.scene;
    Image* box = widgets::Picture(s, "codeField", page, {0.5f, 1, 0, kFieldY, kFieldW, kFieldH},
                                  ctx.sprites->Get("ui/slot"), true);
    auto* field = box->gameObject().AddComponent<InputField>();
    field->characterLimit = kCodeLimit;
    Label* text = widgets::Text(s, "codeFieldText", &box->gameObject(),
                                {0.5f, 0.5f, 0, 0, kFieldW - 60, kFieldH - 40}, 64, widgets::kInk, true);
    text->richText = false; // a typed "<" is a character, not a tag
    Label* hint = widgets::Text(s, "codeFieldPlaceholder", &box->gameObject(),
                                {0.5f, 0.5f, 0, 0, kFieldW - 60, kFieldH - 40}, 56, Color::FromHex(0x7A6A88));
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
    labels->Lbl_Promo_Title =
        widgets::Text(s, "Lbl_Promo_Title", page, {0.5f, 1, 0, -60, 760, 130}, 84, widgets::kPink, true);
    BuildCodeField(ctx, page);

    Label* message = widgets::Text(s, "invalidMessage", page, {0.5f, 1, 0, kMessageY, 780, kMessageH}, 50,
                                   Color::FromHex(0xD0506E));
    message->gameObject().AddComponent<LocalizedText>()->key = "PROMO_INVALID";
    gui->invalidMessage = &message->gameObject();
    gui->lbl_invalidMessage = message;
    message->gameObject().SetActive(false);

    Image* spinner =
        widgets::Picture(s, "waiter", page, {0.5f, 1, 0, kMessageY - 20, 130, 130}, art.Get("icon/yarn"));
    spinner->gameObject().AddComponent<Rotator>()->speed = -300; // clockwise
    gui->waiter = &spinner->gameObject();
    spinner->gameObject().SetActive(false);

    gui->btn_cancel =
        GroupButton(s, art, page, "btn_cancel",
                    {0.5f, 0, -kPromoButtonX, kPromoButtonBottom, kPromoButtonW, kPromoButtonH}, "grey",
                    "Lbl_Promo_Cancel", labels->Lbl_Promo_Cancel, [gui] { gui->GUI_ClosePromoCodes(); });
    gui->btn_redeem =
        GroupButton(s, art, page, "btn_redeem",
                    {0.5f, 0, kPromoButtonX, kPromoButtonBottom, kPromoButtonW, kPromoButtonH}, "green",
                    "Lbl_Promo_Redeem", labels->Lbl_Promo_Redeem, [gui] { gui->GUI_TryPromoCode(); });
    // Typing again hides the last verdict.
    gui->codeField->AddOnValueChanged([gui](const std::string&) { gui->GUI_HideInvalidCode(); });
}

Redeemable* BuildSlot(GameSceneContext& ctx, SceneObject* grid, int i) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const int col = i % kSlotColumns, row = i / kSlotColumns;
    const float x = (col - (kSlotColumns - 1) / 2.0f) * (kPromoSlotW + kSlotGapX);
    const float y = ((kSlotRows - 1) / 2.0f - row) * (kPromoSlotH + kPromoSlotGapY);
    Image* frame = widgets::Picture(s, "Redeemable_" + std::to_string(i), grid,
                                    {0.5f, 0.5f, x, y, kPromoSlotW, kPromoSlotH}, art.Get("ui/slot"), true);
    SceneObject* slot = &frame->gameObject();
    auto* r = slot->AddComponent<Redeemable>();
    r->imgAuxSkin = widgets::Picture(s, slot->name() + "/AuxSkin", slot, {0.5f, 0.5f, 0, 20, 200, 200},
                                     art.Get("ui/glow"));
    r->imgSkin = widgets::Picture(s, slot->name() + "/Skin", slot, {0.5f, 0.5f, 0, 20, 160, 115}, nullptr);
    r->imgAuxFace = widgets::Picture(s, slot->name() + "/AuxFace", slot, {0.5f, 0.5f, 0, 20, 200, 200},
                                     art.Get("ui/glow_pink"));
    r->imgFace = widgets::Picture(s, slot->name() + "/Face", slot, {0.5f, 0.5f, 0, 20, 160, 115}, nullptr);
    r->imgProduct =
        widgets::Picture(s, slot->name() + "/Product", slot, {0.5f, 0.5f, 0, 30, 120, 120}, nullptr);
    r->gobAuxSkin = &r->imgAuxSkin->gameObject();
    r->gobSkin = &r->imgSkin->gameObject();
    r->gobAuxFace = &r->imgAuxFace->gameObject();
    r->gobFace = &r->imgFace->gameObject();
    r->gobProduct = &r->imgProduct->gameObject();
    Image* pill = widgets::Picture(s, slot->name() + "/QuantityContainer", slot, {0.5f, 0, 0, 16, 160, 64},
                                   art.Get("ui/panel_pink"), true);
    r->quantityContainer = &pill->gameObject();
    r->lbl_quantity = widgets::Text(s, slot->name() + "/Quantity", r->quantityContainer,
                                    {0.5f, 0.5f, 0, 0, 140, 54}, 44, widgets::kInk, true);
    r->gobQuantity = &r->lbl_quantity->gameObject();
    slot->SetActive(false);
    return r;
}

void BuildRewardSlots(GameSceneContext& ctx, SceneObject* grid) {
    // Made with the online services (it needs the settings); components wake when the scene does, so
    // it is found by name rather than through Instance.
    SceneObject* promoObject = ctx.scene->Find("PromoCodesHandler");
    PromoCodesHandler* promo = promoObject ? promoObject->GetComponent<PromoCodesHandler>() : nullptr;
    for (int i = 0; i < kSlotColumns * kSlotRows; ++i) {
        Redeemable* r = BuildSlot(ctx, grid, i);
        if (!promo) continue;
        promo->gobRedeemables.push_back(&r->gameObject());
        promo->redeemables.push_back(r);
    }
    if (!promo) return; // no promo client in this scene: a redeem shows the invalid message
    GameSprites& art = *ctx.sprites;
    promo->skinHandler = ctx.skinHandler;
    promo->toySprite = art.Get("icon/toy");
    promo->premiumToySprite = art.Get("icon/toy_premium");
    promo->treatSprite = art.Get("icon/treat");
    promo->coinSprite = art.Get("icon/coin");
    ctx.guiHandler->promoCodes_PostCode = [promo](const std::string& code) { promo->PushCodeToDB(code); };
}

void BuildRewardsPage(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    Image* page = widgets::Picture(s, "rewardsContainer", card,
                                   {0.5f, 0.5f, 0, 0, kPromoCardW, kRewardsCardH}, art.Get("ui/panel"), true);
    gui->rewardsContainer = &page->gameObject();
    Label* heading = widgets::Text(s, "PromoRewardsTitle", &page->gameObject(), {0.5f, 1, 0, -60, 760, 130},
                                   84, widgets::kPink, true);
    heading->gameObject().AddComponent<LocalizedText>()->key = "PROMO_REWARDS";
    BuildRewardSlots(ctx, gameui::Rect(s, "RewardSlots", &page->gameObject(), 0.5f, 0.5f, 0, 40, 820, 620));

    Label* caption = nullptr;
    Button* get = widgets::Pressable(
        s, "btnPromoGet", &page->gameObject(), {0.5f, 0, 0, kPromoButtonBottom, 440, kPromoButtonH},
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
    SceneObject* card =
        widgets::Card(s, "PromoCard", popup, art, {0.5f, 0.5f, 0, 60, kPromoCardW, kPromoCardH});
    BuildEntryPage(ctx, card);
    BuildRewardsPage(ctx, card);
    popup->AddComponent<Popup>()->closeButton =
        ctx.guiHandler->btn_cancel->gameObject().GetComponent<Button>();
    popup->SetActive(false);
}

} // namespace shell
