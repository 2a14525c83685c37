/*
 * Builds the rescue garden, where a toy draws a cat out of a bush: its world sprites, its UI and
 * the animator controllers that move them. Build creates a CatRescueHandler first and passes it
 * through the builders, which store pointers to what they make in its fields and give the buttons
 * clicks that call its GUI_ methods. The handler's animator bools then switch the states defined
 * here, and two of the clips send named events back to components on the animated objects. The
 * garden and its UI are left hidden at the end of Build, so showing them is up to the handler.
 * BuildFlash needs the handler that Build returns, so it has to run afterwards.
 */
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
#include "game/scenes/CatCard.h"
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
using kit::ButtonDef;
using kit::Decor;
using kit::Holder;
using kit::IconButton;
using kit::ImageDef;
using kit::LabelDef;
using Box = kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace rescue_screen {
// World layout, around the lobby view's centre (the garden opens behind the window).
const Vector3 kCentre{WorldGeometry::kLobbyX, 0, 0};
// The eyes and the leaves are placed from these two, so moving the bush takes them along. With
// -3.45 and 1.3 the eyes sit at -3.45 + 0.95 * 1.3 = -2.215. The leaves' offset of 1.6 is not
// multiplied by the scale, so it has to be adjusted by hand when kBushScale changes.
const float kBushY = -3.45f, kBushScale = 1.3f;
const float kEyesY = kBushY + 0.95f * kBushScale; // the dark hollow in the bush
const float kEyesScale = 1.35f;
const float kLeavesY = kBushY + 1.6f;     // the bush's top, where its leaves fly off
const Vector3 kToyStart{1.35f, -0.9f, 0}; // relative to the centre
const float kToyScale = 1.25f, kToyRadius = 0.6f;
const Vector2 kToyGrip{0, 0.25f}; // the collider's offset: the wand's head, where a finger takes it
const Vector3 kRescuedCat{-0.8f, -3.15f, 0};
const float kRescuedCatScale = 0.9f;
// Follows the rescued cat: 0.6 above its position, which gives (-0.8, -2.55).
const Vector3 kHeartsFrom = kRescuedCat + Vector3{0, 0.6f, 0};
// Sorting orders: above everything the lobby draws.
const int kGardenOrder = 50, kBushOrder = 51, kEyesOrder = 52, kCatOrder = 53, kLeavesOrder = 54,
          kToyOrder = 56, kHeartsOrder = 57;
// UI layout, canvas units of the 1080×1920 reference.
// The heads-up display: back, the interest bar with its heart, the hint, the inventory and the store.
constexpr Box kBack{0, 1, 40, -60, 150, 150};
constexpr Box kBackIcon{0.5f, 0.5f, 0, 6, 90, 90};
// Only the vertical values and the height survive as written. BuildInterestBar replaces the
// horizontal anchors, offset and width so that the bar stretches with the screen.
constexpr Box kInterestBar{0.5f, 1, 40, -90, 700, 100};
constexpr Box kInterestFrame{0.5f, 0.5f, 0, 0, 700, 100};
// The width of 664 is the frame's 700 less kInterestFillInset. The three numbers have to agree,
// although the stretched layout uses only the inset.
constexpr Box kInterestFill{0.5f, 0.5f, 0, 0, 664, 66};
constexpr float kInterestFillInset = 36; // the fill's width less than the frame's, at every width
constexpr Box kInterestHeart{0, 0.5f, -60, 4, 130, 130};
// The bar spans from right of the back button (and the heart that sticks out of its left end) to the
// screen's right margin.
constexpr float kInterestBarLeft = kBack.x + kBack.w + 20 - kInterestHeart.x, kInterestBarRight = 40;
constexpr Box kHint{0.5f, 1, 0, -260, 900, 160};
constexpr Box kInventoryButton{0, 0, 50, 50, 220, 220};
constexpr Box kInventoryIcon{0.5f, 0.5f, 0, 8, 150, 150};
constexpr Box kToyStoreButton{1, 0, -50, 50, 220, 220};
constexpr Box kToyStoreCoin{0.5f, 0.5f, -14, 10, 120, 120};
constexpr Box kToyStorePlus{0.5f, 0.5f, 52, 52, 80, 80};
// The inventory slides up from below the screen to its open place.
constexpr float kInventoryClosedDrop = -1400;
// Open, the panel's bottom edge is at 300, which is 30 above the top of the bottom row's buttons
// (50 + 220 = 270). Its top is at 300 + 520 = 820, so a drop of 1400 takes the whole panel below
// the screen's edge. A taller or higher panel must keep its top under 1400.
constexpr Box kInventoryPanel{0.5f, 0, 0, 300, 860, 520};
constexpr Box kInventoryTitle{0.5f, 1, 0, -30, 760, 90};
// Indexed by toy: 0 is the normal one and 1 the premium one. The slots cover -340 to -40 and 40 to
// 340 around the panel's middle, which leaves 80 between them.
constexpr Box kInventorySlots[] = {{0.5f, 0, -190, 50, 300, 300}, {0.5f, 0, 190, 50, 300, 300}};
constexpr Box kInventorySlotIcon{0.5f, 0.5f, 0, 14, 210, 210};
constexpr Box kInventoryBadge{1, 0, 20, -10, 130, 110};
constexpr Box kInventoryStock{0.5f, 0.5f, 0, 2, 120, 100};
// The toy store: the player's coins and two offers.
constexpr Box kStoreCard{0.5f, 0.5f, 0, 0, 900, 1140};
constexpr Box kStoreTitle{0.5f, 1, 0, -40, 800, 110};
constexpr Box kStoreCoins{0.5f, 1, 0, -160, 340, 100};
constexpr Box kStoreCoinsText{0.5f, 0.5f, 0, 2, 320, 90};
// The same toy index as the inventory slots. The offers cover -415 to -15 and 15 to 415, so they
// are 30 apart and keep 35 to each side of the 900 wide card.
constexpr Box kStoreOffers[] = {{0.5f, 0.5f, -215, -40, 400, 720}, {0.5f, 0.5f, 215, -40, 400, 720}};
// The shine hangs from the top like the icon, and both centres come out 220 below it: 10 + 420 / 2
// and 70 + 300 / 2. Change the two together.
constexpr Box kOfferShine{0.5f, 1, 0, -10, 420, 420};
constexpr Box kOfferIcon{0.5f, 1, 0, -70, 300, 300};
constexpr Box kOfferDescription{0.5f, 1, 0, -400, 360, 150};
constexpr Box kOfferBuy{0.5f, 0, 0, 30, 330, 140};
constexpr Box kOfferPrice{0.5f, 0.5f, 0, 6, 300, 110};
constexpr Box kStoreClose{1, 1, 20, 40, 130, 130};
constexpr Box kStoreCloseIcon{0.5f, 0.5f, 0, 5, 76, 76};
// The reward: the cat card and, below it, the camera and OK buttons.
constexpr Box kRewardCard{0.5f, 0.5f, 0, 260, 900, 1160};
constexpr Box kRewardTitle{0.5f, 1, 0, -40, 800, 110};
constexpr CatCard::Layout kRewardCat{.shine = {0.5f, 1, 0, -130, 640, 640},
                                     .cat = {0.5f, 1, 0, -250, 460, 330},
                                     .name = {0.5f, 1, 0, -620, 800, 120},
                                     .description = {0.5f, 1, 0, -750, 780, 190},
                                     .nameSize = 84,
                                     .nameOutline = 6,
                                     .descriptionSize = 48};
constexpr Box kRewardButtons{0.5f, 0, 0, 50, 800, 180};
constexpr Box kRewardPhoto{0.5f, 0.5f, -230, 0, 170, 170};
constexpr Box kRewardPhotoIcon{0.5f, 0.5f, 0, 6, 104, 104};
constexpr Box kRewardOk{0.5f, 0.5f, 90, 0, 400, 160};
constexpr Box kRewardOkText{0.5f, 0.5f, 0, 6, 360, 120};

const Color kGreenOutline = Color::FromHex(0x4E8A48);

// Fixed captions are rewritten by the label binder on a language change.
void Bind(GameSceneContext& ctx, Label* LabelsHandler::*field, Label* label) {
    // The field is a pointer to member, so one helper can fill whichever caption the caller names:
    // Bind(ctx, &LabelsHandler::Lbl_Adopt, okText) sets ctx.labelsHandler->Lbl_Adopt. The labels
    // handler must already be in the context.
    ctx.labelsHandler->*field = label;
}

Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromHex(rgb, a);
}

// Slides the inventory between two local heights as one bool changes. The parameter's name comes
// from CatRescueHandler, both here and in the two conditions, so that the handler and the
// controller cannot drift apart on its spelling. Each clip animates towards a fixed target rather
// than by a distance, so a toggle in the middle of a slide still ends in the right place.
std::shared_ptr<AnimatorController> InventoryController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(CatRescueHandler::animatorStatusBool);
    c->AddState({.name = "Closed", .clip = [](SceneObject& o) {
                     return DOLocalMoveY(o.transform(), kInventoryClosedDrop, 0.25f).SetEase(Ease::InQuad);
                 }});
    c->AddState({.name = "Open", .clip = [](SceneObject& o) {
                     // Local height 0 is the panel's laid-out place. OutBack runs a little past it
                     // and settles back, so the panel briefly stands higher than its final
                     // position.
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
    // The animator sits on the whole panel, whose CanvasGroup is faded, while only the card is
    // scaled. That is why the card comes in as a captured pointer: it has to live as long as the
    // controller, which holds because it is a child of that panel.
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(CatRescueHandler::rewardAnimatorBool);
    c->AddState({.name = "Hidden", .clip = [card](SceneObject& o) {
                     auto* group = o.GetComponent<CanvasGroup>();
                     // Taps are let through as soon as the hiding starts, not when the fade ends,
                     // so the fading panel doesn't block the screen under it.
                     group->blocksRaycasts = false;
                     DOScale(*card, 0.6f, 0.2f).SetEase(Ease::InQuad);
                     return DOFade(*group, 0, 0.2f);
                 }});
    // Only the fade is returned to the animator; the growth runs beside it as a tween of its own.
    // The fade ends at 0.3 s but the growth takes 0.45 s, so the state's length is set explicitly
    // to the longer one and the event waits for the same moment. If the growth's duration changes,
    // the length and the event's time must change with it, or the buttons come before the card is
    // open or late.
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
    // The handler's bool switches between a still bush and a repeating rattle. Idle turns the bush
    // back to angle 0 instead of doing nothing, because the rattle can be left in the middle of a
    // swing and the bush would otherwise stay tilted.
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(CatRescueHandler::bushAnimatorBool);
    c->AddState(
        {.name = "Idle", .clip = [](SceneObject& o) { return DOLocalRotate(o.transform(), 0, 0.15f); }});
    // The punch takes 0.45 s of a 0.7 s loop, so each burst is followed by 0.25 s of rest. The
    // event is part of the loop and comes 0.02 s into each round, which keeps the sound in step
    // with the shaking. A punch longer than the loop would run into the next one.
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

// A steady stream that runs from when it is started until it is stopped, since it loops and does
// not play on awake. At 12 leaves a second living 1 to 1.6 s, about 12 to 19 are in the air at
// once.
ParticleSystem* Leaves(Scene& s, SceneObject* parent, SpritePtr leaf) {
    SceneObject* o = s.CreateObject("leavesParticles", parent);
    o->transform().SetLocalPosition({0, kLeavesY, 0});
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
    // Leaves already in the air move in world space, so they don't follow the emitter if it is
    // moved.
    p->simulationSpace = SimulationSpace::World;
    // Full colour for the first three quarters of a leaf's life, then a fade to clear white, so
    // leaves don't vanish abruptly.
    p->colorOverLifetime = {{0, Color::White()}, {0.75f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    p->sprite = std::move(leaf);
    p->sortingOrder = kLeavesOrder;
    return p;
}

ParticleSystem* Hearts(Scene& s, SceneObject* parent, SpritePtr heart) {
    SceneObject* o = s.CreateObject("heartsParticles", parent);
    // From the rescued cat in front of the bush, in a wide fan that falls back onto the grass, so the
    // hearts show below the reward panel.
    o->transform().SetLocalPosition(kHeartsFrom);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    // Plays once per start. With a rate of 0 the hearts come only from the bursts: 14 to 18 at
    // once and 8 to 10 half a second later, 22 to 28 together. The last of them can live until 0.5
    // + 2.4 = 2.9 s, well past the 1.5 s duration, so the object should not be switched off when
    // the emission ends.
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
    // Hearts pop from 0.4 of their size to full size in the first fifth of their life, then shrink
    // slowly to 0.8.
    p->sizeOverLifetime = {{0, 0.4f}, {0.2f, 1}, {1, 0.8f}};
    p->colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    p->sprite = std::move(heart);
    p->sortingOrder = kHeartsOrder;
    return p;
}

// Makes a toy that can be grabbed: the sprite, a circle to hit and the CatToy that uses the
// camera. Both toys start at the same place, so at most one should be shown at a time. Each is
// inactive from the start and stays hidden even when the garden around it is switched on.
CatToy* BuildToy(Scene& s, SceneObject* parent, const char* name, SpritePtr sprite, Camera* cam) {
    SpriteRenderer* r = kit::WorldSprite(s, name, parent, std::move(sprite), kToyOrder, kToyStart, kToyScale);
    auto* col = r->gameObject().AddComponent<CircleCollider2D>();
    col->radius = kToyRadius;
    col->offset = kToyGrip;
    auto* toy = r->gameObject().AddComponent<CatToy>();
    toy->mainCamera = cam;
    r->gameObject().SetActive(false);
    return toy;
}

// Fills the garden under one root and stores its parts in the handler. The order matters towards
// the end: CatEyes is given pointers to both toys, so they have to be built before it.
void BuildWorld(GameSceneContext& ctx, CatRescueHandler* h) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* root = s.CreateObject("RescueScene");
    // Positions below are relative to this root, so the whole garden can be moved to another place
    // by changing kCentre alone.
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
                                            kEyesOrder, {0, kEyesY, 0}, kEyesScale);
    // The eyes are active but start invisible, in the handler's own transparent colour, so they
    // can be shown by changing the colour without switching the object.
    eyes->color = h->transparent;
    h->catEyesRenderer = eyes;
    // Index 0 is the plain look, the one the renderer starts with, and index 1 the happy one. Code
    // that picks by index depends on this order.
    h->catEyesSprites = {art.Get("world/stray_eyes"), art.Get("world/stray_eyes_happy")};

    SpriteRenderer* rescued =
        kit::WorldSprite(s, "catRoomSkin", root, art.Skin(0), kCatOrder, kRescuedCat, kRescuedCatScale);
    // The face is a child of the body, so it moves and hides with it. Its order is one above the
    // body's, since at the same order the body could cover it.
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
    // Hidden last, once the parts are wired. The toys and the rescued cat are inactive in their
    // own right, so switching the root on shows only the garden, the bush and the eyes' still
    // transparent sprite.
    root->SetActive(false);
}

// The interest bar: a frame, its fill and the heart at its left end, stretched across the top.
void BuildInterestBar(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* bar = Holder(s, "interestBarContainer", ui, kInterestBar);
    Image* frame = kit::Spawn(s, ImageDef{.name = "InterestBarFrame",
                                          .parent = bar,
                                          .place = kInterestFrame,
                                          .sprite = art.Get("ui/progress_frame"),
                                          .sliced = true,
                                          .catchTaps = false});
    Image* fill = kit::Spawn(s, ImageDef{.name = "interestBarProgress",
                                         .parent = bar,
                                         .place = kInterestFill,
                                         .sprite = art.Get("ui/progress_fill"),
                                         .sliced = true,
                                         .color = Hex(0xFF9EC0),
                                         .catchTaps = false});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    Decor(s, "InterestHeart", bar, kInterestHeart, art.Get("icon/heart"));
    // A fixed bar put the heart on the back button on narrow screens: it stretches with the screen.
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    // With the anchors at the parent's left and right edges, sizeDelta is no longer a width but
    // the difference from the parent's width. Left is 40 + 150 + 20 + 60 = 270 and right is 40, so
    // sizeDelta becomes -310 and the bar's middle moves by (270 - 40) / 2 = 115. On a 1080 wide
    // canvas the bar is 770 wide, from 270 to 1040, and the heart's left edge at 270 - 60 = 210
    // stays 20 clear of the back button, which ends at 190.
    barRect->anchorMin.x = 0;
    barRect->anchorMax.x = 1;
    barRect->sizeDelta.x = -(kInterestBarLeft + kInterestBarRight);
    barRect->anchoredPosition.x = (kInterestBarLeft - kInterestBarRight) / 2;
    // The frame and the fill have to stretch too, or they would keep their 700 and 664 inside a
    // bar of another width. The frame takes the bar's full width and the fill 36 less, which is 18
    // at each end: 770 and 734 on a 1080 wide canvas.
    for (auto [image, inset] : {std::pair{frame, 0.0f}, std::pair{fill, kInterestFillInset}}) {
        RectTransform* r = image->gameObject().GetComponent<RectTransform>();
        r->anchorMin.x = 0;
        r->anchorMax.x = 1;
        r->sizeDelta.x = -inset;
    }
    // Hidden apart from the rest of the UI, so opening the garden doesn't show the bar. It appears
    // when its container is activated.
    bar->SetActive(false);
    h->interestBarContainer = bar;
    h->interestBarProgress = fill;
}

// Back button, interest bar, the hint, and the two buttons of the bottom row.
void BuildHud(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The click lambdas in these builders keep the bare handler pointer, so the handler must live
    // at least as long as the buttons.
    Button* back =
        IconButton(s, "RescueBackButton", ui, kBack, art.Get("ui/button_round_orange"), "RescueBackIcon",
                   kBackIcon, art.Get("icon/back"), [h] { h->GUI_BackToRoom(); });
    BuildInterestBar(ctx, h, ui);

    Label* hint = kit::Spawn(s, LabelDef{.name = "RescueHint",
                                         .parent = ui,
                                         .place = kHint,
                                         .text = gameui::Text("RESCUE_HINT"),
                                         .size = 50,
                                         .color = Color::White(),
                                         .bold = true,
                                         .outline = kit::kInk,
                                         .outlineWidth = 6});
    // This caption has no field filled through Bind. It goes into the handler's own list together
    // with its text key, so that its text can be looked up again.
    h->captions.push_back({hint, "RESCUE_HINT"});
    h->rescueHint = &hint->gameObject();

    Button* inventory =
        IconButton(s, "InventoryButton", ui, kInventoryButton, art.Get("ui/button_round_purple"),
                   "InventoryIcon", kInventoryIcon, art.Get("icon/toy"), [h] { h->GUI_ToggleInventory(); });
    Button* store =
        IconButton(s, "ToyStoreButton", ui, kToyStoreButton, art.Get("ui/button_round_yellow"),
                   "ToyStoreIcon", kToyStoreCoin, art.Get("icon/coin"), [h] { h->GUI_OpenToyStore(); });
    Decor(s, "ToyStorePlus", &store->gameObject(), kToyStorePlus, art.Get("icon/plus"));

    // The tutorial gets the inventory button apart from the other two, so it can treat the one the
    // player needs differently from the ones that lead away. The helper must be in the context
    // before the UI is built, as it is used here without a check.
    ctx.tutorialHelper->toyInventoryButton = inventory;
    ctx.tutorialHelper->rescueNotTutorialButtons = {back, store};
}

// The inventory: two slots with the stock of each toy; it slides up from the bottom row.
void BuildInventory(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* panel = kit::Spawn(s, ImageDef{.name = "InventoryPanel",
                                          .parent = ui,
                                          .place = kInventoryPanel,
                                          .sprite = art.Get("ui/panel"),
                                          .sliced = true});
    SceneObject* p = &panel->gameObject();
    // Starts in the same pose the Closed clip ends in, so the panel is out of sight before the
    // animator has moved anything.
    p->transform().SetLocalPosition({0, kInventoryClosedDrop, 0});
    Label* title = kit::Spawn(s, LabelDef{.name = "InventoryTitle",
                                          .parent = p,
                                          .place = kInventoryTitle,
                                          .text = gameui::Text("RESCUE_INVENTORY"),
                                          .size = 60,
                                          .color = kit::kPink,
                                          .bold = true});
    h->captions.push_back({title, "RESCUE_INVENTORY"});
    // The icons, the slot sprites and the slot places are parallel arrays. The position in them is
    // the toy's index, 0 for normal and 1 for premium, and it is also what the click passes to
    // GUI_SelectToy. A new toy needs an entry in each and a stock label of its own.
    const char* icons[] = {"icon/toy", "icon/toy_premium"};
    const char* slotSprites[] = {"ui/button_round_blue", "ui/button_round_yellow"};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        Button* slot = kit::Spawn(s, ButtonDef{.name = "InventorySlot_" + n,
                                               .parent = p,
                                               .place = kInventorySlots[i],
                                               .sprite = art.Get(slotSprites[i]),
                                               .onClick = [h, i] { h->GUI_SelectToy(i); }});
        Decor(s, "InventorySlotIcon_" + n, &slot->gameObject(), kInventorySlotIcon, art.Get(icons[i]));
        // The badge lies over the slot's corner, so it lets taps through; otherwise a tap on the
        // number would not select the toy.
        Image* badge = kit::Spawn(s, ImageDef{.name = "InventoryBadge_" + n,
                                              .parent = &slot->gameObject(),
                                              .place = kInventoryBadge,
                                              .sprite = art.Get("ui/panel_pink"),
                                              .sliced = true,
                                              .catchTaps = false});
        (i == 0 ? h->lblToyStockNormal : h->lblToyStockPremium) =
            kit::Spawn(s, LabelDef{.name = i == 0 ? "lblToyStockNormal" : "lblToyStockPremium",
                                   .parent = &badge->gameObject(),
                                   .place = kInventoryStock,
                                   .text = "0",
                                   .size = 64,
                                   .bold = true});
    }
    h->inventoryAnimator = p->AddComponent<Animator>();
    h->inventoryAnimator->controller = InventoryController();
}
// One offer of the toy store: a shine behind the toy, its name and the buy button with the price.
void BuildOffer(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* card, int i) {
    // The index chooses the place, sprites, texts and price of the offer, and the click passes it
    // on to GUI_BuyToy: 0 is the normal toy and 1 the premium one.
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const std::string n = std::to_string(i);
    Image* box = kit::Spawn(s, ImageDef{.name = "ToyOffer_" + n,
                                        .parent = card,
                                        .place = kStoreOffers[i],
                                        .sprite = art.Get(i == 0 ? "ui/panel_lilac" : "ui/panel_pink"),
                                        .sliced = true});
    SceneObject* b = &box->gameObject();
    Image* shine = Decor(s, "ToyShine_" + n, b, kOfferShine, art.Get("ui/shine"));
    // Pushed rather than stored by index, so the list matches the offers only because
    // BuildToyStore builds 0 before 1.
    h->toyShineTransform.push_back(&shine->gameObject().transform());
    Image* icon =
        Decor(s, "ToyOfferIcon_" + n, b, kOfferIcon, art.Get(i == 0 ? "icon/toy" : "icon/toy_premium"));
    kit::CentreBehind(shine, icon->gameObject());
    Label* desc = kit::Spawn(
        s, LabelDef{
               .name = i == 0 ? "Lbl_Rescue_Product_1_Description" : "Lbl_Rescue_Product_2_Description",
               .parent = b,
               .place = kOfferDescription,
               .text = gameui::Text(i == 0 ? "RESCUE_PRODUCT_1_DESCRIPTION" : "RESCUE_PRODUCT_2_DESCRIPTION"),
               .size = 40,
               .bold = true});
    Bind(ctx,
         i == 0 ? &LabelsHandler::Lbl_Rescue_Product_1_Description
                : &LabelsHandler::Lbl_Rescue_Product_2_Description,
         desc);
    Button* buy = kit::Spawn(s, ButtonDef{.name = "BuyToyButton_" + n,
                                          .parent = b,
                                          .place = kOfferBuy,
                                          .sprite = art.Get(i == 0 ? "ui/button_green" : "ui/button_yellow"),
                                          .sliced = true,
                                          .onClick = [h, i] { h->GUI_BuyToy(i); }});
    // The text is only what the label shows at first. Nothing here ties it to what GUI_BuyToy
    // charges, so a new price has to be changed in both places. The tag in front draws an inline
    // sprite before the number.
    h->toyPriceLabels[static_cast<size_t>(i)] =
        kit::Spawn(s, LabelDef{.name = "ToyPrice_" + n,
                               .parent = &buy->gameObject(),
                               .place = kOfferPrice,
                               .text = i == 0 ? "<sprite=15> 100" : "<sprite=15> 1000",
                               .size = 58,
                               .color = Color::White(),
                               .bold = true,
                               .outline = kit::kInk,
                               .outlineWidth = 5});
}

// Builds the store as a full-screen dim with a card on it. The dim is the object that is switched
// on and off, and the card goes with it as its child. The handler and the coin store share one
// coin label here, so a change written by either shows in the store.
void BuildToyStore(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* dim = kit::Cover(s, "toyStoreUI", ui, art.Get("ui/white"), Hex(0x3A2A4A, 0.6f), true);
    SceneObject* store = &dim->gameObject();
    Image* card = kit::Spawn(s, ImageDef{.name = "ToyStoreCard",
                                         .parent = store,
                                         .place = kStoreCard,
                                         .sprite = art.Get("ui/panel"),
                                         .sliced = true});
    SceneObject* c = &card->gameObject();
    Label* title = kit::Spawn(s, LabelDef{.name = "Lbl_Rescue_Store",
                                          .parent = c,
                                          .place = kStoreTitle,
                                          .text = gameui::Text("RESCUE_STORE"),
                                          .size = 76,
                                          .color = kit::kPink,
                                          .bold = true});
    Bind(ctx, &LabelsHandler::Lbl_Rescue_Store, title);
    Image* pill = kit::Spawn(s, ImageDef{.name = "ToyStoreCoins",
                                         .parent = c,
                                         .place = kStoreCoins,
                                         .sprite = art.Get("ui/panel_pink"),
                                         .sliced = true});
    Label* coins = kit::Spawn(s, LabelDef{.name = "lbl_playerCoinsRescue",
                                          .parent = &pill->gameObject(),
                                          .place = kStoreCoinsText,
                                          .text = "<sprite=15> 0",
                                          .size = 54,
                                          .bold = true});
    h->lbl_playerCoinsRescue = coins;
    // The store's own counter replaces the stand-in the coin counters were waiting with.
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    // The old label's object has to be destroyed before the pointer is replaced, because
    // afterwards the coin store would no longer lead to it and it would stay in the scene. The
    // check covers a coin store that has no label yet.
    if (cs->lbl_playerCoinsRescue) Destroy(&cs->lbl_playerCoinsRescue->gameObject());
    cs->lbl_playerCoinsRescue = coins;
    h->coinStoreHandler = cs;
    for (int i = 0; i < 2; ++i)
        BuildOffer(ctx, h, c, i);
    Button* close = IconButton(s, "CloseToyStoreButton", c, kStoreClose, art.Get("ui/button_round_pink"),
                               "CloseToyStoreIcon", kStoreCloseIcon, art.Get("icon/close"),
                               [h] { h->GUI_CloseToyStore(); });
    // Gives the popup the button that closes it, so closing by key takes the same way through
    // GUI_CloseToyStore as a tap.
    store->AddComponent<Popup>()->closeButton = close;
    store->SetActive(false);
    h->toyStoreUI = store;
}

// The reward's camera and OK buttons, which pop in once the card is fully open.
void BuildRewardButtons(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* card, SceneObject* panel) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* row = Holder(s, "RewardButtonsRow", card, kRewardButtons);
    Button* photo = IconButton(s, "RewardScreenshotButton", row, kRewardPhoto,
                               art.Get("ui/button_round_blue"), "RewardScreenshotIcon", kRewardPhotoIcon,
                               art.Get("icon/camera"), [h] { h->GUI_TakeScreenshot(); });
    Button* ok = kit::Spawn(s, ButtonDef{.name = "RewardCloseButton",
                                         .parent = row,
                                         .place = kRewardOk,
                                         .sprite = art.Get("ui/button_green"),
                                         .sliced = true,
                                         .onClick = [h] { h->GUI_CloseReward(); }});
    Label* okText = kit::Spawn(s, LabelDef{.name = "Lbl_Adopt",
                                           .parent = &ok->gameObject(),
                                           .place = kRewardOkText,
                                           .text = gameui::Text("RESCUE_ADOPT"),
                                           .size = 66,
                                           .color = Color::White(),
                                           .bold = true,
                                           .outline = kGreenOutline,
                                           .outlineWidth = 6});
    Bind(ctx, &LabelsHandler::Lbl_Adopt, okText);
    // The buttons start at zero width and height and inactive, ready to be activated and scaled up
    // one after the other. The list holds the camera first and OK second, so code that goes
    // through it in order meets them that way.
    for (Button* b : {photo, ok}) {
        b->gameObject().transform().SetLocalScale({0, 0, 1});
        b->gameObject().SetActive(false);
        h->rewardButtons.push_back(&b->gameObject().transform());
    }
    h->rewardButtonsRow = row;
    // A popup while it takes taps: Escape presses its OK once shown, and before that (the card still
    // growing in) does nothing rather than leave the garden under it.
    panel->AddComponent<Popup>()->closeButton = ok;
}

// The reward: the rescued cat on a turning shine, its name and description, a camera and an OK button.
void BuildReward(GameSceneContext& ctx, CatRescueHandler* h, SceneObject* ui) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* dim = kit::Cover(s, "RewardPanel", ui, art.Get("ui/white"), Hex(0x3A2A4A, 0.3f), true);
    SceneObject* panel = &dim->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    // Unlike the toy store, this panel stays active and is hidden by its alpha, so its animator is
    // there to fade it in. An invisible group can still take taps, so raycasts have to be off as
    // well, or the hidden panel would cover the buttons below.
    group->alpha = 0;
    group->blocksRaycasts = false;
    Image* card = kit::Spawn(s, ImageDef{.name = "RewardCard",
                                         .parent = panel,
                                         .place = kRewardCard,
                                         .sprite = art.Get("ui/panel"),
                                         .sliced = true});
    SceneObject* c = &card->gameObject();
    Label* title = kit::Spawn(s, LabelDef{.name = "RewardTitle",
                                          .parent = c,
                                          .place = kRewardTitle,
                                          .text = gameui::Text("RESCUE_NEW_FRIEND"),
                                          .size = 76,
                                          .color = kit::kPink,
                                          .bold = true});
    h->captions.push_back({title, "RESCUE_NEW_FRIEND"});

    CatCard cat = CatCard::Build(s, art,
                                 {.names = {.shine = "rewardShineTransform",
                                            .cat = "catRewardSkin",
                                            .face = "RewardCatFace",
                                            .name = "lbl_catName",
                                            .description = "lbl_catDesc"},
                                  .layout = kRewardCat,
                                  .parent = c});
    h->rewardShineTransform = &cat.shine->gameObject().transform();
    h->catRewardSkin = cat.cat;
    h->lbl_catName = cat.name;
    h->lbl_catDesc = cat.description;

    BuildRewardButtons(ctx, h, c, panel);
    // Sits on the same object as the animator, where it receives the ANIM_ShowButtons event of the
    // Shown clip and can pass it on to the handler.
    panel->AddComponent<RewardAnimationEvent>()->rescueHandler = h;
    h->rewardAnimator = panel->AddComponent<Animator>();
    h->rewardAnimator->controller = RewardController(&c->transform());
    // The scale the Hidden clip ends at, so the first opening grows from 0.6 like the later ones
    // instead of starting at full size.
    c->transform().SetLocalScale({0.6f, 0.6f, 1});
}
} // namespace rescue_screen
} // namespace

// Creates the handler and the screen around it, and returns the handler, which the scene owns
// through its object. The scene, sprites, canvas, game handler, labels handler, tutorial helper
// and coin store handler are used without a check, so they must be in the context beforehand.
CatRescueHandler* GameSceneRescue::Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    // The cat data is reached through one shared instance, so it is created only when there is
    // none. A second one would compete with it.
    if (!CatDataManager::Instance) s.CreateObject("CatDataManager")->AddComponent<CatDataManager>();
    auto* h = s.CreateObject("CatRescueHandler")->AddComponent<CatRescueHandler>();
    h->camera = ctx.camera;
    h->gameHandler = ctx.gameHandler;
    h->skinHandler = ctx.skinHandler;
    // Copied now, so the game handler must already have its title screen; one set later would not
    // reach the rescue handler.
    h->lobbyTitle = ctx.gameHandler->titleScreen_UI;
    rescue_screen::BuildWorld(ctx, h);

    SceneObject* ui = kit::Holder(s, "rescueUI", ctx.canvas);
    h->rescueUI = ui;
    // Built from the lowest layer to the highest: the display, the inventory, the store, then the
    // reward. The Escape order below runs the other way.
    rescue_screen::BuildHud(ctx, h, ui);
    rescue_screen::BuildInventory(ctx, h, ui);
    rescue_screen::BuildToyStore(ctx, h, ui);
    rescue_screen::BuildReward(ctx, h, ui);
    // Switched off only after the panels are built. Each keeps its own state under it: the store
    // and the interest bar stay inactive and the reward transparent when the UI is turned on.
    ui->SetActive(false);

    // Escape closes what is on top first, then leaves the garden.
    if (auto* keys = ctx.canvas->GetComponent<KeyboardShortcuts>()) {
        // The three go in front of the names already there, in this order, so the garden's buttons
        // are tried before the other screens'. They are matched by object name, so renaming a
        // button in its builder means renaming it here too. The component must be on the canvas
        // before Build runs, otherwise the step is skipped silently.
        auto& names = keys->backButtonNames;
        names.insert(names.begin(), {"RewardCloseButton", "CloseToyStoreButton", "RescueBackButton"});
    }
    return h;
}

// Adds a full-screen white image that starts in the handler's transparent colour, so it shows
// nothing until its colour is changed. It hangs on the canvas and not on the rescue UI, so it can
// stay visible while that UI is switched on or off beneath it.
void GameSceneRescue::BuildFlash(GameSceneContext& ctx, CatRescueHandler* h) {
    Image* flash = kit::Cover(*ctx.scene, "flashTransitionImage", ctx.canvas, ctx.sprites->Get("ui/white"),
                              h->transparent, false);
    h->flashTransitionImage = flash;
}
