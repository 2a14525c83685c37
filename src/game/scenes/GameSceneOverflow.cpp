// The bundle-overflow popup: what part of a bundle the player already has, its worth in coins over a
// turning shine, and the yes / no buttons.
#include "game/collection/SkinHandler.h"
#include "game/presentation/LabelsHandler.h"
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/Popup.h"
#include "game/store/IAP_Animations.h"
#include "game/store/PurchaseOverflowHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;
using kit::ButtonDef;
using kit::LabelDef;
using Box = kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace overflow_popup {
// Layout, canvas units of the 1080×1920 reference.
constexpr Box kOverflowCard{0.5f, 0.5f, 0, 60, 860, 1040};
constexpr Box kOverflowTitle{0.5f, 1, 0, -50, 760, 130};
constexpr Box kOverflowDesc{0.5f, 1, 0, -190, 760, 220};
constexpr Box kOverflowShine{0.5f, 1, 0, -400, 360, 360};
// Its middle is 510 + 70 = 580 below the card's top, the same as the shine's 400 + 180, so the
// amount sits at the centre of the rays.
constexpr Box kOverflowCoins{0.5f, 1, 0, -510, 560, 140};
constexpr Box kOverflowProceed{0.5f, 1, 0, -690, 760, 100};
// The two choices mirror each other about the card's middle: 340 wide and centred 195 to either
// side, they leave a gap of 50 between them.
constexpr Box kDecline{0.5f, 0, -195, 60, 340, 160};
constexpr Box kAccept{0.5f, 0, 195, 60, 340, 160};
// Sized from kAccept but used on both buttons, so kDecline has to keep the same width and height.
constexpr Box kOverflowCaption{0.5f, 0.5f, 0, 6, kAccept.w - 50, kAccept.h - 40};

// The prices of the two bundles' collections, item by item, from the furniture catalogue.
void TakePrices(PurchaseOverflowHandler* handler, const FurnitureHandler& fh) {
    // Each pair holds a pointer to one of the handler's own price tables, so the loop below writes
    // straight into the handler.
    for (auto [collection, prices] :
         {std::pair{FurnitureHandler::FURNITURE_COLLECTION::NATURAL, &handler->natureItemPrices},
          std::pair{FurnitureHandler::FURNITURE_COLLECTION::XMAS, &handler->xmasItemPrices}}) {
        const auto index = static_cast<size_t>(collection);
        // The enum's value is the index into the catalogue. A collection beyond its end, or a null
        // entry, skips the copy and leaves that price table as it was.
        const FurnitureCollection* c = index < fh.collections.size() ? fh.collections[index] : nullptr;
        for (int i = 0; c && i < 10; ++i)
            (*prices)[i] = c->Price(static_cast<FurnitureHandler::FURNITURE_ITEM>(i));
    }
}

Label* Text(Scene& s, const char* name, SceneObject* card, Box place, float size, bool bold = false,
            Color color = kit::kInk) {
    return kit::Spawn(
        s,
        LabelDef{.name = name, .parent = card, .place = place, .size = size, .color = color, .bold = bold});
}

// Builds one answer button with its caption. The caption comes back through the reference, which
// binds the caller's LabelsHandler field directly, and the button is returned for a caller that
// needs it.
Button* Choice(GameSceneContext& ctx, SceneObject* card, const char* name, Box place, const char* sprite,
               const char* captionName, Label*& caption, std::function<void()> onClick) {
    Scene& s = *ctx.scene;
    Button* b = kit::Spawn(s, ButtonDef{.name = name,
                                        .parent = card,
                                        .place = place,
                                        .sprite = ctx.sprites->Get(sprite),
                                        .sliced = true,
                                        .onClick = std::move(onClick)});
    caption = Text(s, captionName, &b->gameObject(), kOverflowCaption, 64, true, Color::White());
    return b;
}
} // namespace overflow_popup
} // namespace

namespace shell {

void BuildOverflowPopup(GameSceneContext& ctx) {
    using namespace overflow_popup;
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    LabelsHandler* labels = ctx.labelsHandler;

    // The handler lives on an object of its own, outside the popup, so hiding the popup does not
    // deactivate it.
    auto* handler = s.CreateObject("PurchaseOverflowHandler")->AddComponent<PurchaseOverflowHandler>();
    handler->_catEntries = ctx.skinHandler->_catEntries;
    // The furniture handler is optional, and without it no prices are taken; the skin handler
    // above must exist.
    if (ctx.furnitureHandler) TakePrices(handler, *ctx.furnitureHandler);

    SceneObject* popup = kit::Backdrop(s, "overflowPopup", ctx.canvas, art);
    handler->overflowPopup = popup;
    SceneObject* card = kit::Card(s, "OverflowCard", popup, art, kOverflowCard);
    labels->Lbl_Overflow_Title = Text(s, "Lbl_Overflow_Title", card, kOverflowTitle, 70, true, kit::kPink);
    labels->Lbl_Overflow_Desc = Text(s, "Lbl_Overflow_Desc", card, kOverflowDesc, 50);

    Image* shine = kit::Decor(s, "OverflowShine", card, kOverflowShine, art.Get("ui/shine"));
    auto* spin = card->AddComponent<IAP_Animations>();
    spin->shineTransforms = {&shine->transform()};
    handler->lbl_overflowCoins = Text(s, "lbl_overflowCoins", card, kOverflowCoins, 100, true);
    // Needs both the shine and the amount's label, so it comes after the label is made.
    kit::CentreBehind(shine, handler->lbl_overflowCoins->gameObject());
    labels->Lbl_Overflow_Proceed = Text(s, "Lbl_Overflow_Proceed", card, kOverflowProceed, 54);

    Button* no = Choice(ctx, card, "btnOverflowDecline", kDecline, "ui/button_grey", "Lbl_Overflow_Decline",
                        labels->Lbl_Overflow_Decline, [handler] { handler->GUI_OnDeclineOverflow(); });
    Choice(ctx, card, "btnOverflowAccept", kAccept, "ui/button_green", "Lbl_Overflow_Accept",
           labels->Lbl_Overflow_Accept, [handler] { handler->GUI_OnAcceptOverflow(); });
    // Declining doubles as the popup's close button, so closing through it runs
    // GUI_OnDeclineOverflow and accepts nothing.
    popup->AddComponent<Popup>()->closeButton = no;
    // Hidden once everything is built; the handler keeps the pointer in overflowPopup.
    popup->SetActive(false);
}

} // namespace shell
