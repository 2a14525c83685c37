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

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace treats_view {
// World positions in this file are this point plus a local offset. Only x is set, so the treat's
// home works out as kLobbyX + 1.55 across and -0.55 up.
constexpr Vector3 kTreatsLobby{WorldGeometry::kLobbyX, 0, 0};
// World layout, from the lobby's centre.
constexpr Vector3 kTreatHome{1.55f, -0.55f, 0};
constexpr float kTreatScale = 0.95f;
constexpr float kTreatRadius = 0.38f;
// Local to the cat, because the mouth object is made as its child: 0.2 below the cat's own origin.
constexpr Vector3 kMouth{0, -0.2f, 0}; // on the lobby cat
// The cloud shows 2.4 times a landing puff's size; its art is drawn kTreatCloudArtScale times as big.
constexpr float kCloudSize = 2.4f / WorldGeometry::kTreatCloudArtScale;
constexpr Vector3 kCloudScale{kCloudSize, kCloudSize, 1};
constexpr Vector3 kBadgeOffset{-0.42f, 1.3f, 0}; // from the jar's foot: over its lid, towards the cat
// The higher order draws in front, so the fish stays visible over the cloud where the two overlap.
constexpr int kTreatOrder = 12, kCloudOrder = 11;
// Canvas layout.
constexpr kit::Place kBadge{0.5f, 0.5f, 0, 0, 104, 104};
// Measured inside the 104-unit badge: 84 wide leaves 10 on each side, and the lift of 4 leaves 10
// above the number and 18 below it.
constexpr kit::Place kBadgeCount{0.5f, 0.5f, 0, 4, 84, 76};
constexpr kit::Place kStoreCard{0.5f, 0.5f, 0, 40, 900, 1240};
// A place is anchor x and y, offset, then size. The pivot equals the anchor, as TakeCoinCounter
// applies it, so with an anchor y of 1 the offset runs from the card's top edge to the element's
// own top edge: the title covers 60 to 210 below it.
constexpr kit::Place kStoreTitle{0.5f, 1, 0, -60, 700, 150};
// Shares its centre with the picture: 200 + 560 / 2 and 290 + 380 / 2 both give 480 below the
// card's top. Move or resize one and the other needs the matching change.
constexpr kit::Place kStoreShine{0.5f, 1, 0, -200, 560, 560};
constexpr kit::Place kStoreTreat{0.5f, 1, 0, -290, 380, 380};
constexpr kit::Place kStoreText{0.5f, 1, 0, -700, 760, 160};
// Anchor y is 0 from here to the buy button, so offsets count up from the card's bottom edge: the
// coins cover 255 to 345.
constexpr kit::Place kStoreCoins{0.5f, 0, 0, 255, 400, 90};
constexpr kit::Place kBuyButton{0.5f, 0, 0, 80, 560, 180};
// Tied to the button's width: 560 - 80 = 480, which keeps 40 free on each side of the price.
constexpr kit::Place kPrice{0.5f, 0.5f, 0, 8, kBuyButton.w - 80, 130};
// Anchored to the top right corner with positive offsets, so the button sticks out 30 beyond the
// card both ways.
constexpr kit::Place kStoreClose{1, 1, 30, 30, 140, 140};
constexpr kit::Place kCloseIcon{0.5f, 0.5f, 0, 4, 76, 76};
constexpr float kCoinsSize = 64;
constexpr Color kShineColour = Color::FromHex(0xFFE7A8, 0.9f);
constexpr Color kPriceOutline = Color::FromHex(0x4E8A48);

// Makes the draggable-size fish in the world, hands CatTreat its references, and hangs the mouth
// and cloud on the lobby cat. The object comes back inactive, and Build stores it as the handler's
// treatObject.
SceneObject* BuildTreat(GameSceneContext& ctx, TreatsHandler* treats) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    RoomHandler* rh = ctx.roomHandler;
    // The lobby cat is found through the room handler's transGameButton, which therefore has to be
    // set before the treats are built.
    SceneObject* cat = &rh->transGameButton->gameObject();
    cat->SetTag(CatTreat::kCatTag);
    SceneObject* mouth = s.CreateObject("LobbyCatMouth", cat);
    mouth->transform().SetLocalPosition(kMouth);

    // No parent is given, so the position is in world space. CatTreat's m_initialPosition below
    // repeats the same sum, and the two must stay equal or the treat's recorded home would differ
    // from where it starts.
    SpriteRenderer* sr = kit::WorldSprite(s, "treatObject", nullptr, art.Get("treat/fish_0"), kTreatOrder,
                                          kTreatsLobby + kTreatHome, kTreatScale);
    SceneObject* o = &sr->gameObject();
    auto* collider = o->AddComponent<CircleCollider2D>();
    collider->radius = kTreatRadius;
    // A trigger reports the overlap with the cat without pushing against it.
    collider->isTrigger = true;
    // A body that moves only where it is put: contacts with the lobby cat's (static) collider need one.
    auto* body = o->AddComponent<Rigidbody2D>();
    // With gravity left on, the body would pull the fish down from its home as soon as it became
    // active.
    body->gravityScale = 0;
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    auto* treat = o->AddComponent<CatTreat>();
    treat->treatsHandler = treats;
    treat->m_initialPosition = kTreatsLobby + kTreatHome;
    treat->roomCatMouth = &mouth->transform();
    treat->roomCatRenderer = rh->roomCatFace;
    treat->eatingSprites = {art.Get("face_chewing_0"), art.Get("face_chewing_1")};
    treat->treatRenderer = sr;
    // Fills treatSprites 0 to 3 from fish_0 to fish_3; entry 0 is the picture the renderer already
    // starts with.
    for (int b = 0; b < 4; ++b)
        treat->treatSprites[static_cast<size_t>(b)] = art.Get("treat/fish_" + std::to_string(b));
    treat->skinHandler = ctx.skinHandler;
    treat->lobbyCat = cat->GetComponent<PettableCat>();

    // A child of the mouth, not of the treat, so it stays at the cat when the treat is moved or
    // deactivated.
    SceneObject* cloud = s.CreateObject("TreatCloud", mouth);
    cloud->transform().SetLocalScale(kCloudScale);
    auto* puff = cloud->AddComponent<SkeletonRenderer>();
    // Borrows the landing puff's skeleton and gives it the treat's own four cloud pictures.
    puff->skeletonData = LandingPuff::Build({art.Get("treat/cloud_0"), art.Get("treat/cloud_1"),
                                             art.Get("treat/cloud_2"), art.Get("treat/cloud_3")});
    puff->startingAnimation = "idle";
    // One pass per start: a looping cloud would keep puffing for as long as it was shown.
    puff->startingLoop = false;
    puff->sortingOrder = kCloudOrder;
    treat->cloudSkeletonHandler = cloud->AddComponent<SkeletonHandler>();

    treats->catTreat = treat;
    // Switched off last, once every reference is in place.
    o->SetActive(false);
    return o;
}

void BuildJarBadge(GameSceneContext& ctx, TreatsHandler* treats, Transform* jar) {
    Scene& s = *ctx.scene;
    // Under the title screen's UI the badge is hidden together with it; the canvas is the fallback
    // when there is no such object.
    SceneObject* panel = ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    // Neither takes taps: a tap on the number is a tap on the jar.
    Image* badge = kit::Spawn(s, kit::ImageDef{.name = "goTreatsStock",
                                               .parent = panel,
                                               .place = kBadge,
                                               .sprite = ctx.sprites->Get("ui/circle"),
                                               .color = kit::kPink,
                                               .catchTaps = false});
    // The badge lives on the canvas and the jar in the world, so this component ties the two: the
    // jar's position plus kBadgeOffset. The centred kBadge place matters for its size.
    auto* anchor = badge->gameObject().AddComponent<WorldAnchoredUi>();
    anchor->target = jar;
    anchor->worldOffset = kBadgeOffset;
    Label* count = kit::Spawn(s, kit::LabelDef{.name = "lbl_treatsStock",
                                               .parent = &badge->gameObject(),
                                               .place = kBadgeCount,
                                               .size = 60,
                                               .color = Color::White(),
                                               .bold = true});
    treats->goTreatsStock = &badge->gameObject();
    treats->lbl_treatsStock = count;
}

// The store's coin counter is CoinStoreHandler's, waiting among the store counters: it moves here.
Label* TakeCoinCounter(GameSceneContext& ctx, SceneObject* parent) {
    Label* coins = ctx.coinStoreHandler ? ctx.coinStoreHandler->lbl_playerCoinsTreats : nullptr;
    // Taken when there is no CoinStoreHandler or its counter was not made yet, so the store still
    // has a label to show. For the move below, BuildStoreCounters has to run before this.
    if (!coins)
        return kit::Spawn(*ctx.scene, kit::LabelDef{.name = "lbl_playerCoinsTreats",
                                                    .parent = parent,
                                                    .place = kStoreCoins,
                                                    .size = kCoinsSize,
                                                    .bold = true});
    // Leaving the inactive holder is what lets the counter show; from here it appears and
    // disappears with the card. Its rectangle still describes the waiting place, so all of it is
    // rewritten next.
    coins->transform().SetParent(&parent->transform());
    RectTransform* rt = EnsureRect(&coins->gameObject());
    // Both anchors on one point make sizeDelta the plain size, 400 by 90; with anchors apart it
    // would be relative to the card.
    rt->anchorMin = rt->anchorMax = rt->pivot = {kStoreCoins.ax, kStoreCoins.ay};
    rt->anchoredPosition = {kStoreCoins.x, kStoreCoins.y};
    rt->sizeDelta = {kStoreCoins.w, kStoreCoins.h};
    coins->fontSize = kCoinsSize;
    // kCoinsSize is then the largest size, and a long balance shrinks to stay within the 400 by 90
    // box.
    coins->autoSize = true;
    coins->color = Color::White();
    coins->outlineColor = kit::kInk;
    coins->outlineWidth = 8;
    return coins;
}

// The picture of the treat with its shine behind it, and what it does.
void BuildStoreTreat(GameSceneContext& ctx, TreatsHandler* treats, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* shine = kit::Spawn(s, kit::ImageDef{.name = "treatsShineTransform",
                                               .parent = card,
                                               .place = kStoreShine,
                                               .sprite = art.Get("ui/shine"),
                                               .color = kShineColour,
                                               .catchTaps = false});
    treats->treatsShineTransform = &shine->transform();
    Image* picture = kit::Decor(s, "TreatStorePicture", card, kStoreTreat, art.Get("treat/fish_0"));
    kit::CentreBehind(shine, picture->gameObject());
    // Made without text and handed to LabelsHandler, which must already exist in the context. The
    // title in BuildStore is passed on the same way.
    ctx.labelsHandler->Lbl_Treats_Description = kit::Spawn(
        s, kit::LabelDef{.name = "Lbl_Treats_Description", .parent = card, .place = kStoreText, .size = 58});
}

// Builds the pop-up from the back forwards: backdrop, card, then the card's contents. Hiding the
// backdrop at the end hides them all, since each is its descendant.
void BuildStore(GameSceneContext& ctx, TreatsHandler* treats) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* popup = kit::Backdrop(s, "treatStoreUI", ctx.canvas, art);
    treats->treatStoreUI = popup;
    SceneObject* card = kit::Card(s, "TreatStoreCard", popup, art, kStoreCard);
    ctx.labelsHandler->Lbl_Menu_Treats = kit::Spawn(s, kit::LabelDef{.name = "Lbl_Menu_Treats",
                                                                     .parent = card,
                                                                     .place = kStoreTitle,
                                                                     .size = 100,
                                                                     .color = kit::kPink,
                                                                     .bold = true});
    BuildStoreTreat(ctx, treats, card);
    treats->treatStoreUICoins = TakeCoinCounter(ctx, card);
    Button* buy = kit::Spawn(s, kit::ButtonDef{.name = "btnBuyTreat",
                                               .parent = card,
                                               .place = kBuyButton,
                                               .sprite = art.Get("ui/button_green"),
                                               .sliced = true,
                                               .onClick = [treats] { treats->GUI_BuyTreat(); }});
    // Written once, here, from the shared TREAT_PRICE constant: a price of 50 would read as the
    // inline sprite, a space and 50. As a child of the button it moves with it.
    kit::Spawn(s, kit::LabelDef{.name = "TreatPrice",
                                .parent = &buy->gameObject(),
                                .place = kPrice,
                                .text = fmt::format("<sprite=15> {}", UtilsTamvex::TREAT_PRICE),
                                .size = 84,
                                .color = Color::White(),
                                .bold = true,
                                .outline = kPriceOutline,
                                .outlineWidth = 6});
    Button* close = kit::IconButton(s, "btnCloseTreatStore", card, kStoreClose,
                                    art.Get("ui/button_round_pink"), "CloseTreatStoreIcon", kCloseIcon,
                                    art.Get("icon/close"), [treats] { treats->GUI_CloseTreatStore(); });
    // Popup gets the same button the player taps, so closing through it also runs
    // GUI_CloseTreatStore.
    popup->AddComponent<Popup>()->closeButton = close;
    popup->SetActive(false);
}

// The handler comes first because the three builders store their objects in it and the button
// callbacks capture its pointer, so it must outlive those buttons. Skin handler, coin handler and
// jar transform are read from the context now; setting them later would not reach the handler or
// the badge.
void Build(GameSceneContext& ctx) {
    auto* treats = ctx.scene->CreateObject("TreatsHandler")->AddComponent<TreatsHandler>();
    treats->skinHandler = ctx.skinHandler;
    treats->coinStoreHandler = ctx.coinStoreHandler;
    ctx.roomHandler->treatsHandler = treats;
    ctx.treatsHandler = treats;
    treats->treatObject = BuildTreat(ctx, treats);
    BuildJarBadge(ctx, treats, ctx.roomHandler->treatsTransform);
    BuildStore(ctx, treats);
}
} // namespace treats_view
} // namespace

// Needs the scene, sprites, canvas, room handler, game handler and labels handler in the context,
// as they are used without a null check. Only the coin store handler and the title screen's UI
// have a fallback.
void GameScene::BuildTreats(GameSceneContext& ctx) {
    treats_view::Build(ctx);
}
