// The coin store popup: its title, the player's coins over two turning shines, the no-connection
// notice and the close button. The lobby's store button (btnStore) opens it; no coins are sold.
#include "game/presentation/LabelsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <vector>

using namespace mew;

namespace {
// From the card's top down: title, shines behind the coin, the counter, the notice (two lines of a
// long translation), and the close button on the card's bottom edge below it.
constexpr float kStoreCardW = 860, kStoreCardH = 1140;
constexpr float kShine = 460, kShineY = -330;
constexpr float kCounterY = -600, kCounterH = 120;
constexpr float kStoreNoticeY = -740, kStoreNoticeW = 780, kStoreNoticeH = 170, kStoreNoticeTextH = 140;
constexpr float kStoreCloseBottom = 40, kCoinStoreClose = 160;
} // namespace

namespace shell {

void BuildCoinStore(GameSceneContext& ctx) {
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    if (!cs) return;
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    SceneObject* popup = widgets::Backdrop(s, "coinStoreObj", ctx.canvas, art);
    gui->coinStoreObj = popup;
    SceneObject* card =
        widgets::Card(s, "CoinStoreCard", popup, art, {0.5f, 0.5f, 0, 60, kStoreCardW, kStoreCardH});
    ctx.labelsHandler->Lbl_CoinShop_Title =
        widgets::Text(s, "Lbl_CoinShop_Title", card, {0.5f, 1, 0, -50, 760, 130}, 80, widgets::kPink, true);

    // Two shines turning the same way, one a quarter turn ahead, behind the coin.
    std::vector<Image*> shines;
    for (int i = 0; i < 2; ++i) {
        Image* shine =
            widgets::Picture(s, "CoinStoreShine_" + std::to_string(i), card,
                             {0.5f, 1, 0, kShineY + kShine / 2, kShine, kShine}, art.Get("ui/shine"));
        shine->raycastTarget = false;
        shine->transform().SetLocalRotation(Quaternion::EulerZ(i * 45.0f));
        cs->shineTransforms.push_back(&shine->transform());
        shines.push_back(shine);
    }
    Image* coin = widgets::Picture(s, "CoinStoreCoin", card, {0.5f, 1, 0, kShineY + 100, 200, 200},
                                   art.Get("icon/coin"));
    for (Image* shine : shines)
        kit::CentreBehind(shine, coin->gameObject());

    // The counter was made with the others; it is placed here.
    if (Label* coins = cs->lbl_storeCoins) {
        coins->gameObject().SetParent(card);
        RectTransform* r = EnsureRect(&coins->gameObject());
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
        r->anchoredPosition = {0, kCounterY};
        r->sizeDelta = {600, kCounterH};
        coins->fontSize = 90;
        coins->color = widgets::kInk;
    }

    Image* notice = widgets::Picture(s, "connectionError", card,
                                     {0.5f, 1, 0, kStoreNoticeY, kStoreNoticeW, kStoreNoticeH},
                                     art.Get("ui/panel_pink"), true);
    cs->connectionError = &notice->gameObject();
    cs->lbl_connectionError = widgets::Text(s, "lbl_connectionError", &notice->gameObject(),
                                            {0.5f, 0.5f, 0, 0, kStoreNoticeW - 40, kStoreNoticeTextH}, 44,
                                            Color::FromHex(0x9A3050));
    notice->gameObject().SetActive(false);

    Button* close = widgets::Pressable(s, "btnCloseCoinStore", card,
                                       {0.5f, 0, 0, kStoreCloseBottom, kCoinStoreClose, kCoinStoreClose},
                                       art.Get("ui/button_round_pink"), [gui] { gui->GUI_CloseCoinStore(); });
    widgets::Picture(s, "CloseCoinStoreIcon", &close->gameObject(), {0.5f, 0.5f, 0, 4, 90, 90},
                     art.Get("icon/close"));
    popup->AddComponent<Popup>()->closeButton = close;
    popup->SetActive(false);
}

} // namespace shell
