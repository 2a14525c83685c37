// The tutorial's screens: granny's letter (its own canvas above the game's) and the stage framework's
// popup, with the stage data from data/TutorialStages.json. Built last, so every object the tutorial
// reveals or points at already exists and is found by name.
#include "game/core/WorldGeometry.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/CameraPanning.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/sdk/TutorialManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
constexpr int kLetterCanvasOrder = 700; // above the game's UI, below the stage popups (800)
const Color kBackdrop{0.03f, 0.02f, 0.05f, 1.0f};
const Color kLetterInk = Color::FromHex(0x5A3B52);
const Color kLetterPaper = Color::FromHex(0xFFFAF0); // the letter paper's own colour

// The letter's places, in canvas units. The sheets (the paper and its shadow) span the screen's width
// less 120 (960 on a 9:16 screen): their width is relative, see SpanWidth.
constexpr float kEnvelopeWidth = 640;
constexpr kit::Place kClosedEnvelope{.x = 0, .y = 60, .w = kEnvelopeWidth, .h = 440};
constexpr kit::Place kEnvelopeBack{.x = 0, .y = -560, .w = kEnvelopeWidth, .h = kEnvelopeWidth * 1.06f};
constexpr kit::Place kLetterSheet{.x = 0, .y = 0, .w = -120, .h = 1480};
constexpr kit::Place kLetterShadow{.x = 14, .y = -18, .w = kLetterSheet.w, .h = kLetterSheet.h};
constexpr kit::Place kTapHint{.ax = 0.5f, .ay = 0, .x = 0, .y = 40, .w = 150, .h = 150};
constexpr float kLetterBackingInset = 24; // a plain sheet behind the paper's middle hides seams
constexpr float kLetterTextInsetX = 70;   // from the paper's sides
constexpr float kLetterTextInsetY = 90;   // from its top and bottom
constexpr float kLetterFont = 40;
constexpr float kLetterRise = -620;    // the folded letter starts this far down, inside the envelope
constexpr float kLetterFolded = 0.28f; // and this small
constexpr float kLetterOpenSeconds = 1.2f;

// The objects thingsToHide holds, by name.
const char* const kThingsToHide[10] = {
    "TreatsJar",        // 0, 1: TM_EnableTreats
    "LobbyCoinCounter", // the coin pill, digits and all
    "PhotoAlbum",       // 2: OnRescueComplete
    "btnStore",         // 3, 6: FinishTutorial
    "btnToGameplay",    // 4, 5: OnFinalTutorialMessage
    "btnToRoom",        "btnSettings",
    "RoomTable", // 7, 8, 9: the room tutorial
    "RoomTelephone",    "RoomLobbyButton",
};

constexpr const char* kWindowName = "LobbyWindow";

// The option buttons (treats, window, phone, album) and how far each moves towards the middle of the
// lobby on narrow phones, whose view is less wide, so none is cut by the screen's edge.
struct OptionSpec {
    const char* name;
    Vector3 OptionPlacement::*narrow;
    float inward;
};
const OptionSpec kOptions[4] = {{"TreatsJar", &OptionPlacement::TreatsPosition, 0.3f},
                                {"LobbyWindow", &OptionPlacement::WindowPosition, 0.45f},
                                {"RoomTelephone", &OptionPlacement::PhonePosition, 0.0f},
                                {"PhotoAlbum", &OptionPlacement::AlbumPosition, 0.3f}};
constexpr float kLobbyCentreX = WorldGeometry::kLobbyX;

// A sheet of the letter spans the screen's width: its place's width is then relative to it.
Image* SpanWidth(Image* sheet) {
    RectTransform* r = EnsureRect(&sheet->gameObject());
    r->anchorMin = {0, 0.5f};
    r->anchorMax = {1, 0.5f};
    return sheet;
}

std::shared_ptr<AnimatorController> LetterOpening() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Open");
    c->AddState({.name = "Folded", .clip = [](SceneObject& o) {
                     o.transform().SetLocalPosition({0, kLetterRise, 0});
                     o.transform().SetLocalScale({kLetterFolded, kLetterFolded, 1});
                     return TweenHandle{};
                 }});
    c->AddState({.name = "Open", .clip = [](SceneObject& o) {
                     return DOSequence()
                         .Append(DOLocalMove(o.transform(), {0, 0, 0}, kLetterOpenSeconds))
                         .Join(DOScale(o.transform(), 1.0f, kLetterOpenSeconds));
                 }});
    c->AddTransition({.from = "Folded", .to = "Open", .conditions = {AnimatorCondition::Trigger("Open")}});
    return c;
}

std::shared_ptr<AnimatorController> Pulse() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({.name = "Pulse",
                 .clip =
                     [](SceneObject& o) {
                         return DOPunchScale(o.transform(), {0.18f, 0.18f, 0}, 0.9f, 1, 0.5f);
                     },
                 .loop = true,
                 .length = 1.3f});
    return c;
}

// The envelope: closed and wiggling until tapped, then open with the letter rising out of it.
void BuildEnvelope(GameSceneContext& ctx, TutorialHelper* th, SceneObject* root) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* closed = kit::Spawn(s, kit::ImageDef{.name = "closedEnvelope",
                                                .parent = root,
                                                .place = kClosedEnvelope,
                                                .sprite = art.Get("tutorial/envelope_closed")});
    closed->gameObject().AddComponent<Button>()->AddOnClick([th] { th->GUI_OpenLetter(); });
    closed->gameObject().SetActive(false);
    th->closedEnvelope = &closed->transform();

    SceneObject* open = kit::Holder(s, "openEnvelope", root);
    open->SetActive(false);
    th->openEnvelope = open;
    kit::Spawn(s, kit::ImageDef{.name = "EnvelopeBack",
                                .parent = open,
                                .place = kEnvelopeBack,
                                .sprite = art.Get("tutorial/envelope_open")});
    Image* shadow = SpanWidth(kit::Spawn(s, kit::ImageDef{.name = "letterShadow",
                                                          .parent = open,
                                                          .place = kLetterShadow,
                                                          .sprite = art.Get("ui/panel_dark"),
                                                          .sliced = true,
                                                          .color = Color{1, 1, 1, 0.5f}}));
    shadow->gameObject().SetActive(false);
    th->letterShadow = &shadow->gameObject();
}

// The paper and its text, typed in by the helper; a tap on it (or beside it) goes on.
void BuildLetterSheet(GameSceneContext& ctx, TutorialHelper* th) {
    Scene& s = *ctx.scene;
    Image* paper = SpanWidth(kit::Spawn(s, kit::ImageDef{.name = "GrannyLetter",
                                                         .parent = th->openEnvelope,
                                                         .place = kLetterSheet,
                                                         .sprite = ctx.sprites->Get("tutorial/letter_paper"),
                                                         .sliced = true}));
    SceneObject* backing = kit::Holder(s, "LetterBacking", &paper->gameObject());
    EnsureRect(backing)->Stretch(kLetterBackingInset, kLetterBackingInset, kLetterBackingInset,
                                 kLetterBackingInset);
    auto* sheet = backing->AddComponent<Image>();
    sheet->color = kLetterPaper;
    sheet->raycastTarget = false;
    paper->gameObject().AddComponent<Button>()->AddOnClick([th] { th->GUI_CloseGrannyLetter(); });
    auto* animator = paper->gameObject().AddComponent<Animator>();
    animator->controller = LetterOpening();
    th->letterAnimator = animator;
    // Large text and a longer translation shrink it to fit the paper (words wrap whole).
    Label* label = kit::Spawn(s, kit::LabelDef{.name = "lbl_grannyLetter",
                                               .parent = &paper->gameObject(),
                                               .size = kLetterFont,
                                               .color = kLetterInk});
    EnsureRect(&label->gameObject())
        ->Stretch(kLetterTextInsetX, kLetterTextInsetY, kLetterTextInsetX, kLetterTextInsetY);
    label->fontSizeMin = kLetterFont * 0.7f;
    label->alignment = TextAlign::TopLeft;
    th->lbl_grannyLetter = label;
}

void BuildLetter(GameSceneContext& ctx, TutorialHelper* th) {
    Scene& s = *ctx.scene;
    SceneObject* root = s.CreateObject("tutorialContainer");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kLetterCanvasOrder;
    canvas->matchWidthOrHeight = 0.5f;
    EnsureRect(root);
    th->tutorialContainer = root;

    // The backdrop takes every tap meant for the lobby behind; once typed, a tap anywhere closes.
    SceneObject* bg = kit::Holder(s, "blackBG", root);
    bg->AddComponent<Image>()->color = kBackdrop;
    bg->AddComponent<Button>()->AddOnClick([th] { th->GUI_CloseGrannyLetter(); });
    bg->SetActive(false);
    th->blackBG = bg;

    BuildEnvelope(ctx, th, root);
    BuildLetterSheet(ctx, th);

    Image* hint = kit::Spawn(s, kit::ImageDef{.name = "tapIndicator",
                                              .parent = root,
                                              .place = kTapHint,
                                              .sprite = ctx.sprites->Get("tutorial/hand"),
                                              .catchTaps = false});
    hint->gameObject().AddComponent<Animator>()->controller = Pulse();
    th->tapIndicator = &hint->gameObject();

    // Covers the first frames until the tutorial has decided what to show.
    SceneObject* guard = kit::Holder(s, "loadingGuard", root);
    guard->AddComponent<Image>()->color = kBackdrop;
    th->loadingGuard = guard;
}

TutorialManager* BuildStages(GameSceneContext& ctx) {
    TutorialLook look;
    look.cardSprite = ctx.sprites->Get("ui/panel");
    look.pointerSprite = ctx.sprites->Get("tutorial/hand");
    look.ringSprite = ctx.sprites->Get("tutorial/ring");
    TutorialManager* tm = TutorialManager::Create(*ctx.scene, look);
    const char* file = "TutorialStages.json";
    std::optional<std::string> text = DataFolder::Exists(file) ? DataFolder::ReadText(file) : std::nullopt;
    std::string error;
    std::optional<TutorialBook> book = text ? TutorialBook::Parse(*text, file, error) : std::nullopt;
    if (book)
        tm->SetBook(std::move(*book));
    else
        Log::Error(text ? error : std::string("Cannot read ") + file + "; the tutorials will not run");
    return tm;
}
} // namespace

void GameScene::BuildTutorial(GameSceneContext& ctx) {
    TutorialHelper* th = ctx.tutorialHelper;
    BuildLetter(ctx, th);
    th->tmManager = BuildStages(ctx);
    th->tmManager->AddHookReceiver(th);
    if (ctx.cameraPanning) th->tmManager->AddHookReceiver(ctx.cameraPanning); // the room tutorial's sweeps
    if (th->tmManager->book().tutorials.size() < 2) {
        // Without its stages no tutorial can run: callers see no manager and carry on without one
        // (the room then glides in as on any later visit).
        th->tmManager = nullptr;
    }
    for (size_t i = 0; i < 4; ++i) {
        SceneObject* o = ctx.scene->Find(kOptions[i].name);
        if (!o) continue;
        Vector3 at = o->transform().position();
        th->defaultPlacement.*kOptions[i].narrow = at;
        const float side = at.x < kLobbyCentreX ? 1.0f : -1.0f;
        th->narrowPlacement.*kOptions[i].narrow = {at.x + side * kOptions[i].inward, at.y, at.z};
        th->optionTransforms[i] = &o->transform();
    }
    // The window leads to the rescue: its tap is what the tutorial switches off and on.
    if (SceneObject* window = ctx.scene->Find(kWindowName))
        if (auto* tap = window->GetComponent<TapReceiver>()) th->windowButton = tap;
    for (size_t i = 0; i < th->thingsToHide.size(); ++i)
        th->thingsToHide[i] = ctx.scene->Find(kThingsToHide[i]);
}
