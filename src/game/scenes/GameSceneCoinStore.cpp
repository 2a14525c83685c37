// The coin store popup: its title, the player's coins over two turning shines, the no-connection
// notice and the close button. The lobby's store button (btnStore) opens it; no coins are sold.
#include "game/presentation/LabelsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneShell.h"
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
using kit::ImageDef;
using kit::LabelDef;
using Box = kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace coin_store {
// Layout, canvas units of the 1080×1920 reference. From the card's top down: title, shines behind the
// coin, the counter, the notice (two lines of a long translation), and the close button on the card's
// bottom edge below it.
constexpr Box kStoreCard{0.5f, 0.5f, 0, 60, 860, 1140};
constexpr Box kStoreTitle{0.5f, 1, 0, -50, 760, 130};
constexpr float kShine = 460, kShineY = -330;
constexpr Box kStoreShine{0.5f, 1, 0, kShineY + kShine / 2, kShine, kShine};
constexpr Box kStoreCoin{0.5f, 1, 0, kShineY + 100, 200, 200};
constexpr Box kCounter{0.5f, 1, 0, -600, 600, 120};
constexpr Box kStoreNotice{0.5f, 1, 0, -740, 780, 170};
constexpr Box kStoreNoticeText{0.5f, 0.5f, 0, 0, kStoreNotice.w - 40, 140};
constexpr Box kCloseStore{0.5f, 0, 0, 40, 160, 160};
constexpr Box kCloseStoreIcon{0.5f, 0.5f, 0, 4, 90, 90};
const Color kNoticeInk = Color::FromHex(0x9A3050);

// The counter was made with the others (it counts while the store is shut); it is placed here.
void PlaceCounter(Label* coins, SceneObject* card) {
    coins->gameObject().SetParent(card);
    RectTransform* r = EnsureRect(&coins->gameObject());
    r->anchorMin = r->anchorMax = r->pivot = {kCounter.ax, kCounter.ay};
    r->anchoredPosition = {kCounter.x, kCounter.y};
    r->sizeDelta = {kCounter.w, kCounter.h};
    coins->fontSize = 90;
    coins->color = kit::kInk;
}
} // namespace coin_store
} // namespace

namespace shell {

void BuildCoinStore(GameSceneContext& ctx) {
    using namespace coin_store;
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    SceneObject* popup = kit::Backdrop(s, "coinStoreObj", ctx.canvas, art);
    gui->coinStoreObj = popup;
    SceneObject* card = kit::Card(s, "CoinStoreCard", popup, art, kStoreCard);
    ctx.labelsHandler->Lbl_CoinShop_Title = kit::Spawn(s, LabelDef{.name = "Lbl_CoinShop_Title",
                                                                   .parent = card,
                                                                   .place = kStoreTitle,
                                                                   .size = 80,
                                                                   .color = kit::kPink,
                                                                   .bold = true});

    // Two shines turning the same way, one a quarter turn ahead, behind the coin.
    std::vector<Image*> shines;
    for (int i = 0; i < 2; ++i) {
        Image* shine =
            kit::Decor(s, "CoinStoreShine_" + std::to_string(i), card, kStoreShine, art.Get("ui/shine"));
        shine->transform().SetLocalRotation(Quaternion::EulerZ(i * 45.0f));
        cs->shineTransforms.push_back(&shine->transform());
        shines.push_back(shine);
    }
    Image* coin = kit::Spawn(
        s, ImageDef{
               .name = "CoinStoreCoin", .parent = card, .place = kStoreCoin, .sprite = art.Get("icon/coin")});
    for (Image* shine : shines)
        kit::CentreBehind(shine, coin->gameObject());
    PlaceCounter(cs->lbl_storeCoins, card);

    Image* notice = kit::Spawn(s, ImageDef{.name = "connectionError",
                                           .parent = card,
                                           .place = kStoreNotice,
                                           .sprite = art.Get("ui/panel_pink"),
                                           .sliced = true});
    cs->connectionError = &notice->gameObject();
    cs->lbl_connectionError = kit::Spawn(s, LabelDef{.name = "lbl_connectionError",
                                                     .parent = &notice->gameObject(),
                                                     .place = kStoreNoticeText,
                                                     .size = 44,
                                                     .color = kNoticeInk});
    notice->gameObject().SetActive(false);

    Button* close = kit::IconButton(s, "btnCloseCoinStore", card, kCloseStore,
                                    art.Get("ui/button_round_pink"), "CloseCoinStoreIcon", kCloseStoreIcon,
                                    art.Get("icon/close"), [gui] { gui->GUI_CloseCoinStore(); });
    popup->AddComponent<Popup>()->closeButton = close;
    popup->SetActive(false);
}

} // namespace shell
