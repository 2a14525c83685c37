#include "game/scenes/GameSceneRescue.h"

#include "game/collection/CatDataManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/LabelsHandler.h"
#include "game/rescue/BushAnimation.h"
#include "game/rescue/CatEyes.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/rescue/CatToy.h"
#include "game/rescue/RewardAnimationEvent.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/KeyboardShortcuts.h"
#include "game/shell/Popup.h"
#include "game/stacking/GameHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

using namespace mew;
using kit::Place;

namespace {
// World layout, around the lobby view's centre (the garden opens behind the window).
const Vector3 kCentre{WorldGeometry::kLobbyX, 0, 0};
const float kBushY = -3.45f, kBushScale = 1.3f;
const float kEyesY = kBushY + 0.95f * kBushScale; // the dark hollow in the bush
const Vector3 kToyStart{1.35f, -0.9f, 0};         // relative to the centre
const float kToyScale = 1.25f, kToyRadius = 0.6f;
const Vector3 kRescuedCat{-0.8f, -3.15f, 0};
// Sorting orders: above everything the lobby draws.
const int kGardenOrder = 50, kBushOrder = 51, kEyesOrder = 52, kCatOrder = 53, kLeavesOrder = 54,
          kToyOrder = 56, kHeartsOrder = 57;
// UI layout (canvas units).
const float kInventoryOpenY = 300, kInventoryClosedDrop = -1400;
const float kRewardCardY = 260;

// Fixed captions are rewritten by the label binder on a language change.
void Bind(GameSceneContext& ctx, Label* LabelsHandler::*field, Label* label) {
    if (ctx.labelsHandler) ctx.labelsHandler->*field = label;
}

Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromHex(rgb, a);
}

std::shared_ptr<AnimatorController> InventoryController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(CatRescueHandler::animatorStatusBool);
    c->AddState({.name = "Closed", .clip = [](SceneObject& o) {
                     return DOLocalMoveY(o.transform(), kInventoryClosedDrop, 0.25f).SetEase(Ease::InQuad);
                 }});
    c->AddState({.name = "Open", .clip = [](SceneObject& o) {
                     return DOLocalMoveY(o.transform(), 0, 0.35f).SetEase(Ease::OutBack);
                 }});
    c->AddTransition({.from = "Closed",
                      .to = "Open",
                      .conditions = {AnimatorCondition::IfTrue(CatRescueHandler::animatorStatusBool)}});
    c->AddTransition({.from = "Open",
                      .to = "Closed",
                      .conditions = {AnimatorCondition::IfFalse(CatRescueHandler::animatorStatusBool)}});
    return c;
}

// The reward panel fades and grows in; when it is fully open its buttons follow (the event).
std::shared_ptr<AnimatorController> RewardController(Transform* card) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(CatRescueHandler::rewardAnimatorBool);
    c->AddState({.name = "Hidden", .clip = [card](SceneObject& o) {
                     auto* group = o.GetComponent<CanvasGroup>();
                     group->blocksRaycasts = false;
                     DOScale(*card, 0.6f, 0.2f).SetEase(Ease::InQuad);
                     return DOFade(*group, 0, 0.2f);
                 }});
    c->AddState({.name = "Shown",
                 .clip =
                     [card](SceneObject& o) {
                         auto* group = o.GetComponent<CanvasGroup>();
                         group->blocksRaycasts = true;
                         DOScale(*card, 1.0f, 0.45f).SetEase(Ease::OutBack);
                         return DOFade(*group, 1, 0.3f);
                     },
                 .length = 0.45f,
                 .events = {{0.45f, "ANIM_ShowButtons"}}});
    c->AddTransition({.from = "Hidden",
                      .to = "Shown",
                      .conditions = {AnimatorCondition::IfTrue(CatRescueHandler::rewardAnimatorBool)}});
    c->AddTransition({.from = "Shown",
                      .to = "Hidden",
                      .conditions = {AnimatorCondition::IfFalse(CatRescueHandler::rewardAnimatorBool)}});
    return c;
}

// The bush shakes in short bursts while a toy is held; each burst rattles.
std::shared_ptr<AnimatorController> BushController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(CatRescueHandler::bushAnimatorBool);
    c->AddState(
        {.name = "Idle", .clip = [](SceneObject& o) { return DOLocalRotate(o.transform(), 0, 0.15f); }});
    c->AddState({.name = "Rattle",
                 .clip =
                     [](SceneObject& o) {
                         return DOPunchRotation(o.transform(), {0, 0, 5}, 0.45f, 6, 0.6f);
                     },
                 .loop = true,
                 .length = 0.7f,
                 .events = {{0.02f, "ANIM_PlayRattleSound"}}});
    c->AddTransition({.from = "Idle",
                      .to = "Rattle",
                      .conditions = {AnimatorCondition::IfTrue(CatRescueHandler::bushAnimatorBool)}});
    c->AddTransition({.from = "Rattle",
                      .to = "Idle",
                      .conditions = {AnimatorCondition::IfFalse(CatRescueHandler::bushAnimatorBool)}});
    return c;
}

ParticleSystem* Leaves(Scene& s, SceneObject* parent, SpritePtr leaf) {
    SceneObject* o = s.CreateObject("leavesParticles", parent);
    o->transform().SetLocalPosition({0, kBushY + 1.6f, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = true;
    p->rateOverTime = 12;
    p->startLifetime = {1.0f, 1.6f};
    p->startSpeed = {2.0f, 3.4f};
    p->startSize = {0.22f, 0.38f};
    p->startRotation = {0, 360};
    p->angularVelocity = {-240, 240};
    p->coneAngle = 55;
    p->radius = 1.0f;
    p->gravityModifier = 0.45f;
    p->simulationSpace = SimulationSpace::World;
    p->colorOverLifetime = {{0, Color::White()}, {0.75f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    p->sprite = std::move(leaf);
    p->sortingOrder = kLeavesOrder;
    return p;
}

ParticleSystem* Hearts(Scene& s, SceneObject* parent, SpritePtr heart) {
    SceneObject* o = s.CreateObject("heartsParticles", parent);
    // From the rescued cat in front of the bush, in a wide fan that falls back onto the grass, so the
    // hearts show below the reward panel.
    o->transform().SetLocalPosition(kRescuedCat + Vector3{0, 0.6f, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 1.5f;
    p->rateOverTime = 0;
    p->bursts = {{0, {14, 18}}, {0.5f, {8, 10}}};
    p->startLifetime = {1.6f, 2.4f};
    p->startSpeed = {2.0f, 3.4f};
    p->startSize = {0.32f, 0.58f};
    p->startRotation = {-25, 25};
    p->coneAngle = 80;
    p->radius = 0.4f;
    p->gravityModifier = 0.5f;
    p->simulationSpace = SimulationSpace::World;
    p->sizeOverLifetime = {{0, 0.4f}, {0.2f, 1}, {1, 0.8f}};
    p->colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    p->sprite = std::move(heart);
    p->sortingOrder = kHeartsOrder;
    return p;
}

CatToy* BuildToy(Scene& s, SceneObject* parent, const char* name, SpritePtr sprite, Camera* cam) {
    SpriteRenderer* r = kit::WorldSprite(s, name, parent, std::move(sprite), kToyOrder, kToyStart, kToyScale);
    auto* col = r->gameObject().AddComponent<CircleCollider2D>();
    col->radius = kToyRadius;
    col->offset = {0, 0.25f};
    auto* toy = r->gameObject().AddComponent<CatToy>();
    toy->mainCamera = cam;
    r->gameObject().SetActive(false);
    return toy;
}

void BuildWorld(GameSceneContext& ctx, CatRescueHandler* h) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* root = s.CreateObject("RescueScene");
    root->transform().SetPosition(kCentre);
    h->scene = root;
    SpriteRenderer* garden =
        kit::WorldSprite(s, "RescueGarden", root, art.Get("world/rescue_garden"), kGardenOrder);
    // The garden takes the taps meant for the lobby's props behind it (the album answers in any mode).
    garden->gameObject().AddComponent<BoxCollider2D>()->size = garden->DrawSize();

    SpriteRenderer* bush =
        kit::WorldSprite(s, "Bush", root, art.Get("world/bush"), kBushOrder, {0, kBushY, 0}, kBushScale);
    bush->gameObject().AddComponent<BushAnimation>();
    h->bushAnimator = bush->gameObject().AddComponent<Animator>();
    h->bushAnimator->controller = BushController();

    SpriteRenderer* eyes = kit::WorldSprite(s, "catEyesRenderer", root, art.Get("world/stray_eyes"),
                                            kEyesOrder, {0, kEyesY, 0}, 1.35f);
    eyes->color = h->transparent;
    h->catEyesRenderer = eyes;
    h->catEyesSprites = {art.Get("world/stray_eyes"), art.Get("world/stray_eyes_happy")};

    SpriteRenderer* rescued =
        kit::WorldSprite(s, "catRoomSkin", root, art.Skin(0), kCatOrder, kRescuedCat, 0.9f);
    kit::WorldSprite(s, "RescuedCatFace", &rescued->gameObject(), art.Face(1), kCatOrder + 1);
    rescued->gameObject().SetActive(false);
    h->catRoomSkin = rescued;

    h->leavesParticles = Leaves(s, root, art.Get("fx/leaf"));
    h->heartsParticles = Hearts(s, root, art.Get("fx/heart"));
    h->catToy = BuildToy(s, root, "toyObject", art.Get("toy/normal"), ctx.camera);
    h->catToyPremium = BuildToy(s, root, "toyObjectPremium", art.Get("toy/premium"), ctx.camera);
    h->toyObject = &h->catToy->gameObject();
    h->toyObjectPremium = &h->catToyPremium->gameObject();

    auto* catEyes = eyes->gameObject().AddComponent<CatEyes>();
    catEyes->mainCamera = ctx.camera;
    catEyes->catToy = h->catToy;
    catEyes->catToyPremium = h->catToyPremium;
    catEyes->sprRenderer = eyes;
    h->catEyes = catEyes;
    root->SetActive(false);
}

// Back button, interest bar, the hint, and the two buttons of the bottom row.
void BuildHud(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* back = kit::Btn(s, "RescueBackButton", ui, {0, 1, 40, -60, 150, 150},
                           art.Get("ui/button_round_orange"), [h] { h->GUI_BackToRoom(); });
    kit::Img(s, "RescueBackIcon", &back->gameObject(), {0.5f, 0.5f, 0, 6, 90, 90}, art.Get("icon/back"))
        ->raycastTarget = false;

    SceneObject* bar = gameui::Rect(s, "interestBarContainer", ui, 0.5f, 1, 40, -90, 700, 100);
    Image* frame = kit::Img(s, "InterestBarFrame", bar, {0.5f, 0.5f, 0, 0, 700, 100},
                            art.Get("ui/progress_frame"), true);
    frame->raycastTarget = false;
    Image* fill = kit::Img(s, "interestBarProgress", bar, {0.5f, 0.5f, 0, 0, 664, 66},
                           art.Get("ui/progress_fill"), true);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = Hex(0xFF9EC0);
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    kit::Img(s, "InterestHeart", bar, {0, 0.5f, -60, 4, 130, 130}, art.Get("icon/heart"))->raycastTarget =
        false;
    // The bar spans from right of the back button (and the heart that sticks out of its left end) to
    // the screen's right margin, at every width: a fixed bar put the heart on the back button.
    const float left = 40 + 150 + 20 + 60, right = 40;
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin.x = 0;
    barRect->anchorMax.x = 1;
    barRect->sizeDelta.x = -(left + right);
    barRect->anchoredPosition.x = (left - right) / 2;
    for (auto [image, inset] : {std::pair{frame, 0.0f}, std::pair{fill, 36.0f}}) {
        RectTransform* r = image->gameObject().GetComponent<RectTransform>();
        r->anchorMin.x = 0;
        r->anchorMax.x = 1;
        r->sizeDelta.x = -inset;
    }
    bar->SetActive(false);
    h->interestBarContainer = bar;
    h->interestBarProgress = fill;

    Label* hint = kit::Lbl(s, "RescueHint", ui, {0.5f, 1, 0, -260, 900, 160}, gameui::Text("RESCUE_HINT"), 50,
                           Color::White(), true);
    kit::Outline(hint, kit::kInk, 6);
    h->captions.push_back({hint, "RESCUE_HINT"});
    h->rescueHint = &hint->gameObject();

    Image* inventory = kit::Btn(s, "InventoryButton", ui, {0, 0, 50, 50, 220, 220},
                                art.Get("ui/button_round_purple"), [h] { h->GUI_ToggleInventory(); });
    kit::Img(s, "InventoryIcon", &inventory->gameObject(), {0.5f, 0.5f, 0, 8, 150, 150}, art.Get("icon/toy"))
        ->raycastTarget = false;
    Image* store = kit::Btn(s, "ToyStoreButton", ui, {1, 0, -50, 50, 220, 220},
                            art.Get("ui/button_round_yellow"), [h] { h->GUI_OpenToyStore(); });
    kit::Img(s, "ToyStoreIcon", &store->gameObject(), {0.5f, 0.5f, -14, 10, 120, 120}, art.Get("icon/coin"))
        ->raycastTarget = false;
    kit::Img(s, "ToyStorePlus", &store->gameObject(), {0.5f, 0.5f, 52, 52, 80, 80}, art.Get("icon/plus"))
        ->raycastTarget = false;

    if (TutorialHelper* t = ctx.tutorialHelper) {
        t->toyInventoryButton = inventory->gameObject().GetComponent<Button>();
        t->rescueNotTutorialButtons = {back->gameObject().GetComponent<Button>(),
                                       store->gameObject().GetComponent<Button>()};
    }
}

// The inventory: two slots with the stock of each toy; it slides up from the bottom row.
void BuildInventory(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* panel =
        kit::Img(s, "InventoryPanel", ui, {0.5f, 0, 0, kInventoryOpenY, 860, 520}, art.Get("ui/panel"), true);
    SceneObject* p = &panel->gameObject();
    p->transform().SetLocalPosition({0, kInventoryClosedDrop, 0});
    Label* title = kit::Lbl(s, "InventoryTitle", p, {0.5f, 1, 0, -30, 760, 90},
                            gameui::Text("RESCUE_INVENTORY"), 60, kit::kPink, true);
    h->captions.push_back({title, "RESCUE_INVENTORY"});
    const char* icons[] = {"icon/toy", "icon/toy_premium"};
    const char* slotSprites[] = {"ui/button_round_blue", "ui/button_round_yellow"};
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? -190.0f : 190.0f;
        Image* slot = kit::Btn(s, "InventorySlot_" + std::to_string(i), p, {0.5f, 0, x, 50, 300, 300},
                               art.Get(slotSprites[i]), [h, i] { h->GUI_SelectToy(i); });
        kit::Img(s, "InventorySlotIcon_" + std::to_string(i), &slot->gameObject(),
                 {0.5f, 0.5f, 0, 14, 210, 210}, art.Get(icons[i]))
            ->raycastTarget = false;
        Image* badge = kit::Img(s, "InventoryBadge_" + std::to_string(i), &slot->gameObject(),
                                {1, 0, 20, -10, 130, 110}, art.Get("ui/panel_pink"), true);
        badge->raycastTarget = false;
        Label* stock = kit::Lbl(s, i == 0 ? "lblToyStockNormal" : "lblToyStockPremium", &badge->gameObject(),
                                {0.5f, 0.5f, 0, 2, 120, 100}, "0", 64, kit::kInk, true);
        stock->autoSize = true;
        (i == 0 ? h->lblToyStockNormal : h->lblToyStockPremium) = stock;
    }
    h->inventoryAnimator = p->AddComponent<Animator>();
    h->inventoryAnimator->controller = InventoryController();
}
} // namespace

namespace {
// One offer of the toy store: a shine behind the toy, its name and the buy button with the price.
void BuildOffer(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* card, int i) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const std::string n = std::to_string(i);
    const float x = i == 0 ? -215.0f : 215.0f;
    Image* box = kit::Img(s, "ToyOffer_" + n, card, {0.5f, 0.5f, x, -40, 400, 720},
                          art.Get(i == 0 ? "ui/panel_lilac" : "ui/panel_pink"), true);
    SceneObject* b = &box->gameObject();
    Image* shine = kit::Img(s, "ToyShine_" + n, b, {0.5f, 1, 0, -10, 420, 420}, art.Get("ui/shine"));
    shine->raycastTarget = false;
    h->toyShineTransform.push_back(&shine->gameObject().transform());
    Image* icon = kit::Img(s, "ToyOfferIcon_" + n, b, {0.5f, 1, 0, -70, 300, 300},
                           art.Get(i == 0 ? "icon/toy" : "icon/toy_premium"));
    icon->raycastTarget = false;
    kit::CentreBehind(shine, icon->gameObject());
    Label* desc =
        kit::Lbl(s, i == 0 ? "Lbl_Rescue_Product_1_Description" : "Lbl_Rescue_Product_2_Description", b,
                 {0.5f, 1, 0, -400, 360, 150},
                 gameui::Text(i == 0 ? "RESCUE_PRODUCT_1_DESCRIPTION" : "RESCUE_PRODUCT_2_DESCRIPTION"), 40,
                 kit::kInk, true);
    desc->autoSize = true;
    Bind(ctx,
         i == 0 ? &LabelsHandler::Lbl_Rescue_Product_1_Description
                : &LabelsHandler::Lbl_Rescue_Product_2_Description,
         desc);
    Image* buy = kit::Btn(
        s, "BuyToyButton_" + n, b, {0.5f, 0, 0, 30, 330, 140},
        art.Get(i == 0 ? "ui/button_green" : "ui/button_yellow"), [h, i] { h->GUI_BuyToy(i); }, true);
    Label* price = kit::Lbl(s, "ToyPrice_" + n, &buy->gameObject(), {0.5f, 0.5f, 0, 6, 300, 110},
                            i == 0 ? "<sprite=15> 100" : "<sprite=15> 1000", 58, Color::White(), true);
    kit::Outline(price, kit::kInk, 5);
    price->autoSize = true;
    h->toyPriceLabels[static_cast<size_t>(i)] = price;
}

void BuildToyStore(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* dim = kit::Cover(s, "toyStoreUI", ui, art.Get("ui/white"), Hex(0x3A2A4A, 0.6f), true);
    SceneObject* store = &dim->gameObject();
    Image* card =
        kit::Img(s, "ToyStoreCard", store, {0.5f, 0.5f, 0, 0, 900, 1140}, art.Get("ui/panel"), true);
    SceneObject* c = &card->gameObject();
    Label* title = kit::Lbl(s, "Lbl_Rescue_Store", c, {0.5f, 1, 0, -40, 800, 110},
                            gameui::Text("RESCUE_STORE"), 76, kit::kPink, true);
    title->autoSize = true;
    Bind(ctx, &LabelsHandler::Lbl_Rescue_Store, title);
    Image* pill =
        kit::Img(s, "ToyStoreCoins", c, {0.5f, 1, 0, -160, 340, 100}, art.Get("ui/panel_pink"), true);
    Label* coins = kit::Lbl(s, "lbl_playerCoinsRescue", &pill->gameObject(), {0.5f, 0.5f, 0, 2, 320, 90},
                            "<sprite=15> 0", 54, kit::kInk, true);
    coins->autoSize = true;
    h->lbl_playerCoinsRescue = coins;
    if (CoinStoreHandler* cs = ctx.coinStoreHandler) {
        // The store's own counter replaces the stand-in the coin counters were waiting with.
        if (cs->lbl_playerCoinsRescue) Destroy(&cs->lbl_playerCoinsRescue->gameObject());
        cs->lbl_playerCoinsRescue = coins;
        h->coinStoreHandler = cs;
    }
    for (int i = 0; i < 2; ++i)
        BuildOffer(ctx, h, c, i);
    Image* close = kit::Btn(s, "CloseToyStoreButton", c, {1, 1, 20, 40, 130, 130},
                            art.Get("ui/button_round_pink"), [h] { h->GUI_CloseToyStore(); });
    kit::Img(s, "CloseToyStoreIcon", &close->gameObject(), {0.5f, 0.5f, 0, 5, 76, 76}, art.Get("icon/close"))
        ->raycastTarget = false;
    store->AddComponent<Popup>()->closeButton = close->gameObject().GetComponent<Button>();
    store->SetActive(false);
    h->toyStoreUI = store;
}

// The reward: the rescued cat on a turning shine, its name and description, a camera and an OK button.
void BuildReward(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* dim = kit::Cover(s, "RewardPanel", ui, art.Get("ui/white"), Hex(0x3A2A4A, 0.3f), true);
    SceneObject* panel = &dim->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    Image* card =
        kit::Img(s, "RewardCard", panel, {0.5f, 0.5f, 0, kRewardCardY, 900, 1160}, art.Get("ui/panel"), true);
    SceneObject* c = &card->gameObject();
    Label* title = kit::Lbl(s, "RewardTitle", c, {0.5f, 1, 0, -40, 800, 110},
                            gameui::Text("RESCUE_NEW_FRIEND"), 76, kit::kPink, true);
    title->autoSize = true;
    h->captions.push_back({title, "RESCUE_NEW_FRIEND"});

    Image* shine = kit::Img(s, "rewardShineTransform", c, {0.5f, 1, 0, -130, 640, 640}, art.Get("ui/shine"));
    shine->raycastTarget = false;
    h->rewardShineTransform = &shine->gameObject().transform();
    Image* cat = kit::Img(s, "catRewardSkin", c, {0.5f, 1, 0, -250, 460, 330}, art.Skin(0));
    cat->preserveAspect = true;
    cat->raycastTarget = false;
    kit::CentreBehind(shine, cat->gameObject());
    kit::Img(s, "RewardCatFace", &cat->gameObject(), {0.5f, 0.5f, 0, 0, 460, 330}, art.Face(1))
        ->preserveAspect = true;
    h->catRewardSkin = cat;
    Label* name = kit::Lbl(s, "lbl_catName", c, {0.5f, 1, 0, -620, 800, 120}, "", 84, kit::kInk, true);
    name->autoSize = true;
    kit::Outline(name, Color::White(), 6);
    Label* desc = kit::Lbl(s, "lbl_catDesc", c, {0.5f, 1, 0, -750, 780, 190}, "", 48, kit::kInk);
    desc->autoSize = true;
    h->lbl_catName = name;
    h->lbl_catDesc = desc;

    SceneObject* row = gameui::Rect(s, "RewardButtonsRow", c, 0.5f, 0, 0, 50, 800, 180);
    Image* photo = kit::Btn(s, "RewardScreenshotButton", row, {0.5f, 0.5f, -230, 0, 170, 170},
                            art.Get("ui/button_round_blue"), [h] { h->GUI_TakeScreenshot(); });
    kit::Img(s, "RewardScreenshotIcon", &photo->gameObject(), {0.5f, 0.5f, 0, 6, 104, 104},
             art.Get("icon/camera"))
        ->raycastTarget = false;
    Image* ok = kit::Btn(
        s, "RewardCloseButton", row, {0.5f, 0.5f, 90, 0, 400, 160}, art.Get("ui/button_green"),
        [h] { h->GUI_CloseReward(); }, true);
    Label* okText = kit::Lbl(s, "Lbl_Adopt", &ok->gameObject(), {0.5f, 0.5f, 0, 6, 360, 120},
                             gameui::Text("RESCUE_ADOPT"), 66, Color::White(), true);
    kit::Outline(okText, Hex(0x4E8A48), 6);
    Bind(ctx, &LabelsHandler::Lbl_Adopt, okText);
    for (Image* b : {photo, ok}) {
        b->gameObject().transform().SetLocalScale({0, 0, 1});
        b->gameObject().SetActive(false);
        h->rewardButtons.push_back(&b->gameObject().transform());
    }
    h->rewardButtonsRow = row;
    // A popup while it takes taps: Escape presses its OK once shown, and before that (the card still
    // growing in) does nothing rather than leave the garden under it.
    panel->AddComponent<Popup>()->closeButton = ok->gameObject().GetComponent<Button>();
    panel->AddComponent<RewardAnimationEvent>()->rescueHandler = h;
    h->rewardAnimator = panel->AddComponent<Animator>();
    h->rewardAnimator->controller = RewardController(&c->transform());
    c->transform().SetLocalScale({0.6f, 0.6f, 1});
}
} // namespace

CatRescueHandler* GameSceneRescue::Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    if (!CatDataManager::Instance) s.CreateObject("CatDataManager")->AddComponent<CatDataManager>();
    auto* h = s.CreateObject("CatRescueHandler")->AddComponent<CatRescueHandler>();
    h->camera = ctx.camera;
    h->gameHandler = ctx.gameHandler;
    h->skinHandler = ctx.skinHandler;
    h->lobbyTitle = ctx.gameHandler ? ctx.gameHandler->titleScreen_UI : nullptr;
    BuildWorld(ctx, h);

    SceneObject* ui = gameui::Stretch(s, "rescueUI", ctx.canvas);
    h->rescueUI = ui;
    BuildHud(ctx, h, ui);
    BuildInventory(ctx, h, ui);
    BuildToyStore(ctx, h, ui);
    BuildReward(ctx, h, ui);
    ui->SetActive(false);

    // Escape closes what is on top first, then leaves the garden.
    if (auto* keys = ctx.canvas->GetComponent<KeyboardShortcuts>()) {
        auto& names = keys->backButtonNames;
        names.insert(names.begin(), {"RewardCloseButton", "CloseToyStoreButton", "RescueBackButton"});
    }
    return h;
}

void GameSceneRescue::BuildFlash(GameSceneContext& ctx, CatRescueHandler* h) {
    Image* flash = kit::Cover(*ctx.scene, "flashTransitionImage", ctx.canvas, ctx.sprites->Get("ui/white"),
                              h->transparent, false);
    h->flashTransitionImage = flash;
}
