// The bundle-overflow popup: what part of a bundle the player already has, its worth in coins over a
// turning shine, and the yes / no buttons.
#include "game/collection/SkinHandler.h"
#include "game/presentation/LabelsHandler.h"
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWidgets.h"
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

namespace {
constexpr float kOverflowCardW = 860, kOverflowCardH = 1040;
constexpr float kOverflowButtonW = 340, kOverflowButtonH = 160, kOverflowButtonX = 195,
                kOverflowButtonBottom = 60;

Label* ButtonCaption(Scene& s, Button* b, const char* name) {
    return widgets::Text(s, name, &b->gameObject(),
                         {0.5f, 0.5f, 0, 6, kOverflowButtonW - 50, kOverflowButtonH - 40}, 64, Color::White(),
                         true);
}
} // namespace

namespace shell {

void BuildOverflowPopup(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    LabelsHandler* labels = ctx.labelsHandler;

    auto* handler = s.CreateObject("PurchaseOverflowHandler")->AddComponent<PurchaseOverflowHandler>();
    handler->_catEntries = ctx.skinHandler ? ctx.skinHandler->_catEntries : nullptr;
    // The prices of the two bundles' collections, item by item, from the furniture catalogue.
    if (FurnitureHandler* fh = ctx.furnitureHandler)
        for (auto [collection, prices] :
             {std::pair{FurnitureHandler::FURNITURE_COLLECTION::NATURAL, &handler->natureItemPrices},
              std::pair{FurnitureHandler::FURNITURE_COLLECTION::XMAS, &handler->xmasItemPrices}}) {
            const auto index = static_cast<size_t>(collection);
            const FurnitureCollection* c = index < fh->collections.size() ? fh->collections[index] : nullptr;
            for (int i = 0; c && i < 10; ++i)
                (*prices)[i] = c->Price(static_cast<FurnitureHandler::FURNITURE_ITEM>(i));
        }

    SceneObject* popup = widgets::Backdrop(s, "overflowPopup", ctx.canvas, art);
    handler->overflowPopup = popup;
    SceneObject* card =
        widgets::Card(s, "OverflowCard", popup, art, {0.5f, 0.5f, 0, 60, kOverflowCardW, kOverflowCardH});
    labels->Lbl_Overflow_Title =
        widgets::Text(s, "Lbl_Overflow_Title", card, {0.5f, 1, 0, -50, 760, 130}, 70, widgets::kPink, true);
    labels->Lbl_Overflow_Desc = widgets::Text(s, "Lbl_Overflow_Desc", card, {0.5f, 1, 0, -190, 760, 220}, 50);

    Image* shine =
        widgets::Picture(s, "OverflowShine", card, {0.5f, 1, 0, -400, 360, 360}, art.Get("ui/shine"));
    shine->raycastTarget = false;
    auto* spin = card->AddComponent<IAP_Animations>();
    spin->shineTransforms = {&shine->transform()};
    handler->lbl_overflowCoins =
        widgets::Text(s, "lbl_overflowCoins", card, {0.5f, 1, 0, -510, 560, 140}, 100, widgets::kInk, true);
    kit::CentreBehind(shine, handler->lbl_overflowCoins->gameObject());
    labels->Lbl_Overflow_Proceed =
        widgets::Text(s, "Lbl_Overflow_Proceed", card, {0.5f, 1, 0, -690, 760, 100}, 54);

    Button* no = widgets::Pressable(
        s, "btnOverflowDecline", card,
        {0.5f, 0, -kOverflowButtonX, kOverflowButtonBottom, kOverflowButtonW, kOverflowButtonH},
        art.Get("ui/button_grey"), [handler] { handler->GUI_OnDeclineOverflow(); }, true);
    labels->Lbl_Overflow_Decline = ButtonCaption(s, no, "Lbl_Overflow_Decline");
    Button* yes = widgets::Pressable(
        s, "btnOverflowAccept", card,
        {0.5f, 0, kOverflowButtonX, kOverflowButtonBottom, kOverflowButtonW, kOverflowButtonH},
        art.Get("ui/button_green"), [handler] { handler->GUI_OnAcceptOverflow(); }, true);
    labels->Lbl_Overflow_Accept = ButtonCaption(s, yes, "Lbl_Overflow_Accept");
    popup->AddComponent<Popup>()->closeButton = no;
    popup->SetActive(false);
}

} // namespace shell
