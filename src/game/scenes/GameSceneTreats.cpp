// The lobby's treats: the jar's stock badge, the treat the cat is fed (with its cloud), and the treat
// store pop-up. The jar itself is one of the lobby's props.
#include "game/collection/SkinHandler.h"
#include "game/core/UtilsTamvex.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/WorldAnchoredUi.h"
#include "game/room/CatTreat.h"
#include "game/room/PettableCat.h"
#include "game/room/RoomHandler.h"
#include "game/room/TreatsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/Popup.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/LandingPuff.h"
#include "game/stacking/SkeletonHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

using namespace mew;
using widgets::Box;

namespace {
constexpr Vector3 kTreatsLobby{WorldGeometry::kLobbyX, 0, 0};
// World layout, from the lobby's centre.
constexpr Vector3 kTreatHome{1.55f, -0.55f, 0};
constexpr float kTreatScale = 0.95f;
constexpr float kTreatRadius = 0.38f;
constexpr Vector3 kMouth{0, -0.2f, 0}; // on the lobby cat
// The cloud shows 2.4 times a landing puff's size; its art is drawn kTreatCloudArtScale times as big.
constexpr float kCloudSize = 2.4f / WorldGeometry::kTreatCloudArtScale;
constexpr Vector3 kCloudScale{kCloudSize, kCloudSize, 1};
constexpr Vector3 kBadgeOffset{-0.42f, 1.3f, 0}; // from the jar's foot: over its lid, towards the cat
constexpr int kTreatOrder = 12, kCloudOrder = 11;
// Canvas layout.
constexpr Box kBadge{0.5f, 0.5f, 0, 0, 104, 104};
constexpr Box kStoreCard{0.5f, 0.5f, 0, 40, 900, 1240};
constexpr Box kStoreTitle{0.5f, 1, 0, -60, 700, 150};
constexpr Box kStoreShine{0.5f, 1, 0, -200, 560, 560};
constexpr Box kStoreTreat{0.5f, 1, 0, -290, 380, 380};
constexpr Box kStoreText{0.5f, 1, 0, -700, 760, 160};
constexpr Box kStoreCoins{0.5f, 0, 0, 255, 400, 90};
constexpr Box kBuyButton{0.5f, 0, 0, 80, 560, 180};
constexpr Box kStoreClose{1, 1, 30, 30, 140, 140};

SceneObject* BuildTreat(GameSceneContext& ctx, TreatsHandler* treats) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    RoomHandler* rh = ctx.roomHandler;
    SceneObject* cat = &rh->transGameButton->gameObject();
    cat->SetTag(CatTreat::kCatTag);
    SceneObject* mouth = s.CreateObject("LobbyCatMouth", cat);
    mouth->transform().SetLocalPosition(kMouth);

    SceneObject* o = s.CreateObject("treatObject");
    o->transform().SetPosition(kTreatsLobby + kTreatHome);
    o->transform().SetLocalScale({kTreatScale, kTreatScale, 1});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = art.Get("treat/fish_0");
    sr->sortingOrder = kTreatOrder;
    auto* collider = o->AddComponent<CircleCollider2D>();
    collider->radius = kTreatRadius;
    collider->isTrigger = true;
    // A body that moves only where it is put: contacts with the lobby cat's (static) collider need one.
    auto* body = o->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    auto* treat = o->AddComponent<CatTreat>();
    treat->treatsHandler = treats;
    treat->m_initialPosition = kTreatsLobby + kTreatHome;
    treat->roomCatMouth = &mouth->transform();
    treat->roomCatRenderer = rh->roomCatFace;
    treat->eatingSprites = {art.Get("face_chewing_0"), art.Get("face_chewing_1")};
    treat->treatRenderer = sr;
    for (int b = 0; b < 4; ++b)
        treat->treatSprites[static_cast<size_t>(b)] = art.Get("treat/fish_" + std::to_string(b));
    treat->skinHandler = ctx.skinHandler;
    treat->lobbyCat = cat->GetComponent<PettableCat>();

    SceneObject* cloud = s.CreateObject("TreatCloud", mouth);
    cloud->transform().SetLocalScale(kCloudScale);
    auto* puff = cloud->AddComponent<SkeletonRenderer>();
    puff->skeletonData = LandingPuff::Build({art.Get("treat/cloud_0"), art.Get("treat/cloud_1"),
                                             art.Get("treat/cloud_2"), art.Get("treat/cloud_3")});
    puff->startingAnimation = "idle";
    puff->startingLoop = false;
    puff->sortingOrder = kCloudOrder;
    treat->cloudSkeletonHandler = cloud->AddComponent<SkeletonHandler>();

    treats->catTreat = treat;
    o->SetActive(false);
    return o;
}

void BuildJarBadge(GameSceneContext& ctx, TreatsHandler* treats, Transform* jar) {
    Scene& s = *ctx.scene;
    SceneObject* panel = ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    Image* badge = widgets::Picture(s, "goTreatsStock", panel, kBadge, ctx.sprites->Get("ui/circle"));
    badge->color = widgets::kPink;
    badge->raycastTarget = false; // a tap on the number is a tap on the jar
    auto* anchor = badge->gameObject().AddComponent<WorldAnchoredUi>();
    anchor->target = jar;
    anchor->worldOffset = kBadgeOffset;
    Label* count = widgets::Text(s, "lbl_treatsStock", &badge->gameObject(), {0.5f, 0.5f, 0, 4, 84, 76}, 60,
                                 Color::White(), true);
    count->raycastTarget = false;
    treats->goTreatsStock = &badge->gameObject();
    treats->lbl_treatsStock = count;
}

// The store's coin counter is CoinStoreHandler's, waiting among the store counters: it moves here.
Label* TakeCoinCounter(GameSceneContext& ctx, SceneObject* parent) {
    Label* coins = ctx.coinStoreHandler ? ctx.coinStoreHandler->lbl_playerCoinsTreats : nullptr;
    if (!coins)
        return widgets::Text(*ctx.scene, "lbl_playerCoinsTreats", parent, kStoreCoins, 64, widgets::kInk,
                             true);
    coins->transform().SetParent(&parent->transform());
    RectTransform* rt = EnsureRect(&coins->gameObject());
    rt->anchorMin = rt->anchorMax = rt->pivot = {kStoreCoins.ax, kStoreCoins.ay};
    rt->anchoredPosition = {kStoreCoins.x, kStoreCoins.y};
    rt->sizeDelta = {kStoreCoins.w, kStoreCoins.h};
    coins->fontSize = 64;
    coins->autoSize = true;
    coins->color = Color::White();
    coins->outlineColor = widgets::kInk;
    coins->outlineWidth = 8;
    return coins;
}

void BuildStore(GameSceneContext& ctx, TreatsHandler* treats) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* popup = widgets::Backdrop(s, "treatStoreUI", ctx.canvas, art);
    treats->treatStoreUI = popup;
    SceneObject* card = widgets::Card(s, "TreatStoreCard", popup, art, kStoreCard);
    Label* title = widgets::Text(s, "Lbl_Menu_Treats", card, kStoreTitle, 100, widgets::kPink, true);
    ctx.labelsHandler->Lbl_Menu_Treats = title;
    Image* shine = widgets::Picture(s, "treatsShineTransform", card, kStoreShine, art.Get("ui/shine"));
    shine->color = Color::FromHex(0xFFE7A8, 0.9f);
    shine->raycastTarget = false;
    treats->treatsShineTransform = &shine->transform();
    Image* picture = widgets::Picture(s, "TreatStorePicture", card, kStoreTreat, art.Get("treat/fish_0"));
    picture->raycastTarget = false;
    kit::CentreBehind(shine, picture->gameObject());
    ctx.labelsHandler->Lbl_Treats_Description =
        widgets::Text(s, "Lbl_Treats_Description", card, kStoreText, 58, widgets::kInk);
    treats->treatStoreUICoins = TakeCoinCounter(ctx, card);
    Button* buy = widgets::Pressable(
        s, "btnBuyTreat", card, kBuyButton, art.Get("ui/button_green"), [treats] { treats->GUI_BuyTreat(); },
        true);
    Label* price = widgets::Text(s, "TreatPrice", &buy->gameObject(),
                                 {0.5f, 0.5f, 0, 8, kBuyButton.w - 80, 130}, 84, Color::White(), true);
    price->SetText(fmt::format("<sprite=15> {}", UtilsTamvex::TREAT_PRICE));
    price->outlineColor = Color::FromHex(0x4E8A48);
    price->outlineWidth = 6;
    price->raycastTarget = false;
    Button* close =
        widgets::Pressable(s, "btnCloseTreatStore", card, kStoreClose, art.Get("ui/button_round_pink"),
                           [treats] { treats->GUI_CloseTreatStore(); });
    widgets::Picture(s, "CloseTreatStoreIcon", &close->gameObject(), {0.5f, 0.5f, 0, 4, 76, 76},
                     art.Get("icon/close"))
        ->raycastTarget = false;
    popup->AddComponent<Popup>()->closeButton = close;
    popup->SetActive(false);
}
} // namespace

void GameScene::BuildTreats(GameSceneContext& ctx) {
    auto* treats = ctx.scene->CreateObject("TreatsHandler")->AddComponent<TreatsHandler>();
    treats->skinHandler = ctx.skinHandler;
    treats->coinStoreHandler = ctx.coinStoreHandler;
    ctx.roomHandler->treatsHandler = treats;
    ctx.treatsHandler = treats;
    treats->treatObject = BuildTreat(ctx, treats);
    BuildJarBadge(ctx, treats, ctx.roomHandler->treatsTransform);
    BuildStore(ctx, treats);
}
