// The promo-code panel: the entry page (title, code field, invalid-code message, waiting spinner,
// cancel and redeem) and, over it, the rewards page with its reward slots and the collect button.
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/Rotator.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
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
using kit::ButtonDef;
using kit::ImageDef;
using kit::LabelDef;
using Box = kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace promo_screen {
// Layout, canvas units of the 1080×1920 reference. The entry page is as tall as what it holds: the
// title, the field, the message (or the spinner) and the buttons. The rewards page, over it, is taller
// for its two rows of slots.
constexpr Box kPromoCard{0.5f, 0.5f, 0, 60, 900, 800};
constexpr Box kPromoTitle{0.5f, 1, 0, -60, 760, 130}; // on either page
constexpr Box kCodeField{0.5f, 1, 0, -230, 760, 150};
constexpr Box kCodeText{0.5f, 0.5f, 0, 0, kCodeField.w - 60, kCodeField.h - 40}; // the typed code or the hint
constexpr Box kMessage{0.5f, 1, 0, -395, 780, 160};
constexpr Box kWaiter{0.5f, 1, 0, kMessage.y - 20, 130, 130};
constexpr Box kCancel{0.5f, 0, -200, 70, 360, 160};
constexpr Box kRedeem{0.5f, 0, 200, 70, 360, 160};
constexpr Box kRewardsPage{0.5f, 0.5f, 0, 0, kPromoCard.w, 1100};
constexpr Box kRewardSlots{0.5f, 0.5f, 0, 40, 820, 620};
constexpr Box kGet{0.5f, 0, 0, kCancel.y, 440, kCancel.h};
// A reward slot: the cat (skin and face, each over its glow) or the product, and the quantity's pill.
constexpr Box kSlotGlow{0.5f, 0.5f, 0, 20, 200, 200};
constexpr Box kSlotCat{0.5f, 0.5f, 0, 20, 160, 115};
constexpr Box kSlotProduct{0.5f, 0.5f, 0, 30, 120, 120};
constexpr Box kSlotPill{0.5f, 0, 0, 16, 160, 64};
constexpr Box kSlotQuantity{0.5f, 0.5f, 0, 0, 140, 54};
constexpr int kCodeLimit = 64; // characters; the server's codes are far shorter
// Reward slots: enough for every demo code (the largest gives five rewards).
constexpr int kSlotColumns = 4, kSlotRows = 2;
// With the gaps, four columns take 4 x 190 + 3 x 20 = 820, the full width of the RewardSlots area,
// and two rows take 2 x 250 + 40 = 540 of its 620 height. A fifth column would need narrower
// slots.
constexpr float kPromoSlotW = 190, kPromoSlotH = 250, kSlotGapX = 20, kPromoSlotGapY = 40;

const Color kHint = Color::FromHex(0x7A6A88);
const Color kInvalid = Color::FromHex(0xD0506E);

// A wide button's caption: its box less a margin, a little above the middle (the lip is below).
constexpr Box Inside(const Box& b) {
    return {0.5f, 0.5f, 0, 6, b.w - 50, b.h - 40};
}
constexpr Box SlotAt(int i) {
    const int col = i % kSlotColumns, row = i / kSlotColumns;
    return {0.5f,
            0.5f,
            (col - (kSlotColumns - 1) / 2.0f) * (kPromoSlotW + kSlotGapX),
            ((kSlotRows - 1) / 2.0f - row) * (kPromoSlotH + kPromoSlotGapY),
            kPromoSlotW,
            kPromoSlotH};
}

Label* Title(Scene& s, const std::string& name, SceneObject* page) {
    return kit::Spawn(s, LabelDef{.name = name,
                                  .parent = page,
                                  .place = kPromoTitle,
                                  .size = 84,
                                  .color = kit::kPink,
                                  .bold = true});
}

// A wide button that is also a canvas group, so the panel can dim and lock it while it waits.
CanvasGroup* GroupButton(Scene& s, GameSprites& art, SceneObject* parent, const std::string& name, Box box,
                         const char* colour, const char* captionName, Label*& caption,
                         std::function<void()> onClick) {
    Button* b = kit::Spawn(s, ButtonDef{.name = name,
                                        .parent = parent,
                                        .place = box,
                                        .sprite = art.Get(std::string("ui/button_") + colour),
                                        .sliced = true,
                                        .onClick = std::move(onClick)});
    // White alone on the pale buttons reads at 1.6:1; a dark rim in the button's hue carries it.
    caption = kit::Spawn(
        s, LabelDef{.name = captionName,
                    .parent = &b->gameObject(),
                    .place = Inside(box),
                    .size = 64,
                    .color = Color::White(),
                    .bold = true,
                    .outline = Color::FromHex(std::string_view(colour) == "green" ? 0x3F7A3A : 0x5E5866),
                    .outlineWidth = 6});
    return b->gameObject().AddComponent<CanvasGroup>();
}

void BuildCodeField(GameSceneContext& ctx, SceneObject* page) {
    Scene& s = *ctx.scene;
    Image* box = kit::Spawn(s, ImageDef{.name = "codeField",
                                        .parent = page,
                                        .place = kCodeField,
                                        .sprite = ctx.sprites->Get("ui/slot"),
                                        .sliced = true});
    auto* field = box->gameObject().AddComponent<InputField>();
    field->characterLimit = kCodeLimit;
    Label* text = kit::Spawn(s, LabelDef{.name = "codeFieldText",
                                         .parent = &box->gameObject(),
                                         .place = kCodeText,
                                         .size = 64,
                                         .bold = true});
    text->richText = false; // a typed "<" is a character, not a tag
    Label* hint = kit::Spawn(s, LabelDef{.name = "codeFieldPlaceholder",
                                         .parent = &box->gameObject(),
                                         .place = kCodeText,
                                         .size = 56,
                                         .color = kHint});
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

    SceneObject* page = kit::Holder(s, "codesContainer", card);
    gui->codesContainer = page;
    labels->Lbl_Promo_Title = Title(s, "Lbl_Promo_Title", page);
    BuildCodeField(ctx, page);

    Label* message = kit::Spawn(
        s,
        LabelDef{.name = "invalidMessage", .parent = page, .place = kMessage, .size = 50, .color = kInvalid});
    message->gameObject().AddComponent<LocalizedText>()->key = "PROMO_INVALID";
    gui->invalidMessage = &message->gameObject();
    gui->lbl_invalidMessage = message;
    message->gameObject().SetActive(false);

    Image* spinner = kit::Spawn(
        s, ImageDef{.name = "waiter", .parent = page, .place = kWaiter, .sprite = art.Get("icon/yarn")});
    spinner->gameObject().AddComponent<Rotator>()->speed = -300; // clockwise
    gui->waiter = &spinner->gameObject();
    spinner->gameObject().SetActive(false);

    gui->btn_cancel = GroupButton(s, art, page, "btn_cancel", kCancel, "grey", "Lbl_Promo_Cancel",
                                  labels->Lbl_Promo_Cancel, [gui] { gui->GUI_ClosePromoCodes(); });
    gui->btn_redeem = GroupButton(s, art, page, "btn_redeem", kRedeem, "green", "Lbl_Promo_Redeem",
                                  labels->Lbl_Promo_Redeem, [gui] { gui->GUI_TryPromoCode(); });
    // Typing again hides the last verdict.
    gui->codeField->AddOnValueChanged([gui](const std::string&) { gui->GUI_HideInvalidCode(); });
}

Image* SlotPicture(Scene& s, SceneObject* slot, const char* part, Box place, SpritePtr sprite) {
    return kit::Spawn(
        s,
        ImageDef{.name = slot->name() + part, .parent = slot, .place = place, .sprite = std::move(sprite)});
}

Redeemable* BuildSlot(GameSceneContext& ctx, SceneObject* grid, int i) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* frame = kit::Spawn(s, ImageDef{.name = "Redeemable_" + std::to_string(i),
                                          .parent = grid,
                                          .place = SlotAt(i),
                                          .sprite = art.Get("ui/slot"),
                                          .sliced = true});
    SceneObject* slot = &frame->gameObject();
    auto* r = slot->AddComponent<Redeemable>();
    r->imgAuxSkin = SlotPicture(s, slot, "/AuxSkin", kSlotGlow, art.Get("ui/glow"));
    r->imgSkin = SlotPicture(s, slot, "/Skin", kSlotCat, nullptr);
    r->imgAuxFace = SlotPicture(s, slot, "/AuxFace", kSlotGlow, art.Get("ui/glow_pink"));
    r->imgFace = SlotPicture(s, slot, "/Face", kSlotCat, nullptr);
    r->imgProduct = SlotPicture(s, slot, "/Product", kSlotProduct, nullptr);
    r->gobAuxSkin = &r->imgAuxSkin->gameObject();
    r->gobSkin = &r->imgSkin->gameObject();
    r->gobAuxFace = &r->imgAuxFace->gameObject();
    r->gobFace = &r->imgFace->gameObject();
    r->gobProduct = &r->imgProduct->gameObject();
    Image* pill = kit::Spawn(s, ImageDef{.name = slot->name() + "/QuantityContainer",
                                         .parent = slot,
                                         .place = kSlotPill,
                                         .sprite = art.Get("ui/panel_pink"),
                                         .sliced = true});
    r->quantityContainer = &pill->gameObject();
    r->lbl_quantity = kit::Spawn(s, LabelDef{.name = slot->name() + "/Quantity",
                                             .parent = r->quantityContainer,
                                             .place = kSlotQuantity,
                                             .size = 44,
                                             .bold = true});
    r->gobQuantity = &r->lbl_quantity->gameObject();
    slot->SetActive(false);
    return r;
}

// Builds the slots and registers them with the promo handler. BuildOnlineServices must have run on
// this scene first, and the name searched for must match the one it gives the object. Without a
// handler the slots exist but stay unregistered and hidden.
void BuildRewardSlots(GameSceneContext& ctx, SceneObject* grid) {
    // Made with the online services (it needs the settings); components wake when the scene does, so
    // it is found by name rather than through Instance.
    SceneObject* promoObject = ctx.scene->Find("PromoCodesHandler");
    PromoCodesHandler* promo = promoObject ? promoObject->GetComponent<PromoCodesHandler>() : nullptr;
    for (int i = 0; i < kSlotColumns * kSlotRows; ++i) {
        Redeemable* r = BuildSlot(ctx, grid, i);
        if (!promo) continue;
        // Both lists grow together, so one index means the same slot in each.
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
    // The panel knows the promo handler only through this callback, which holds a plain pointer:
    // the handler has to live as long as the callback can be called.
    ctx.guiHandler->promoCodes_PostCode = [promo](const std::string& code) { promo->PushCodeToDB(code); };
}

void BuildRewardsPage(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    SceneObject* page = &kit::Spawn(s, ImageDef{.name = "rewardsContainer",
                                                .parent = card,
                                                .place = kRewardsPage,
                                                .sprite = art.Get("ui/panel"),
                                                .sliced = true})
                             ->gameObject();
    gui->rewardsContainer = page;
    Title(s, "PromoRewardsTitle", page)->gameObject().AddComponent<LocalizedText>()->key = "PROMO_REWARDS";
    BuildRewardSlots(ctx, kit::Holder(s, "RewardSlots", page, kRewardSlots));

    Button* get = kit::Spawn(s, ButtonDef{.name = "btnPromoGet",
                                          .parent = page,
                                          .place = kGet,
                                          .sprite = art.Get("ui/button_green"),
                                          .sliced = true,
                                          .onClick = [gui] { gui->GUI_ClosePromoCodeRewards(); }});
    ctx.labelsHandler->Lbl_Promo_Get = kit::Spawn(s, LabelDef{.name = "Lbl_Promo_Get",
                                                              .parent = &get->gameObject(),
                                                              .place = Inside(kGet),
                                                              .size = 64,
                                                              .color = Color::White(),
                                                              .bold = true});
    page->AddComponent<Popup>()->closeButton = get;
    page->SetActive(false);
}
} // namespace promo_screen
} // namespace

namespace shell {

void BuildPromoPanel(GameSceneContext& ctx) {
    using namespace promo_screen;
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* popup = kit::Backdrop(s, "promoCodesUI", ctx.canvas, art);
    ctx.guiHandler->promoCodesUI = popup;
    SceneObject* card = kit::Card(s, "PromoCard", popup, art, kPromoCard);
    BuildEntryPage(ctx, card);
    BuildRewardsPage(ctx, card);
    popup->AddComponent<Popup>()->closeButton =
        ctx.guiHandler->btn_cancel->gameObject().GetComponent<Button>();
    popup->SetActive(false);
}

} // namespace shell
