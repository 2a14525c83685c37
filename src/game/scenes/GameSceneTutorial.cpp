// The tutorial's screens: granny's letter (its own canvas above the game's) and the stage framework's
// popup, with the stage data from data/TutorialStages.json. Built last, so every object the tutorial
// reveals or points at already exists and is found by name.
#include "game/core/WorldGeometry.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/CameraPanning.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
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
const Vector2 kEnvelopeSize{640, 440};
// The letter spans the screen's width less a margin (960 on a 9:16 screen) and a fixed height.
const Vector2 kLetterSize{-120, 1480};
constexpr float kLetterBackingInset = 24; // a plain sheet behind the paper's middle hides seams
const Vector2 kLetterTextInset{70, 90};   // from the paper's sides / top and bottom
constexpr float kLetterFont = 40;
constexpr float kLetterRise = -620;    // the folded letter starts this far down, inside the envelope
constexpr float kLetterFolded = 0.28f; // and this small
constexpr float kLetterOpenSeconds = 1.2f;
constexpr float kEnvelopeBackY = -560;
const Vector2 kTapHintSize{150, 150};
constexpr float kTapHintY = 40;

// The objects thingsToHide holds, by name; any that a build does not have stay empty.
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

// A full-width piece of the letter: size.x is relative to the screen's width.
Image* AddSheet(Scene& s, const char* name, SceneObject* parent, Vector2 pos, Vector2 size, SpritePtr sprite);

Image* AddImage(Scene& s, const char* name, SceneObject* parent, Vector2 pos, Vector2 size,
                SpritePtr sprite) {
    SceneObject* o = gameui::Rect(s, name, parent, 0.5f, 0.5f, pos.x, pos.y, size.x, size.y);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (img->sprite && (img->sprite->borderL > 0 || img->sprite->borderT > 0))
        img->type = Image::Type::Sliced;
    return img;
}

Image* AddSheet(Scene& s, const char* name, SceneObject* parent, Vector2 pos, Vector2 size,
                SpritePtr sprite) {
    Image* img = AddImage(s, name, parent, pos, size, std::move(sprite));
    RectTransform* r = EnsureRect(&img->gameObject());
    r->anchorMin = {0, 0.5f};
    r->anchorMax = {1, 0.5f};
    return img;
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

void BuildLetter(GameSceneContext& ctx, TutorialHelper* th) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* root = s.CreateObject("tutorialContainer");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kLetterCanvasOrder;
    canvas->matchWidthOrHeight = 0.5f;
    EnsureRect(root);
    th->tutorialContainer = root;

    // The backdrop takes every tap meant for the lobby behind; once typed, a tap anywhere closes.
    SceneObject* bg = gameui::Stretch(s, "blackBG", root);
    bg->AddComponent<Image>()->color = kBackdrop;
    bg->AddComponent<Button>()->AddOnClick([th] { th->GUI_CloseGrannyLetter(); });
    bg->SetActive(false);
    th->blackBG = bg;

    Image* closed =
        AddImage(s, "closedEnvelope", root, {0, 60}, kEnvelopeSize, art.Get("tutorial/envelope_closed"));
    closed->gameObject().AddComponent<Button>()->AddOnClick([th] { th->GUI_OpenLetter(); });
    closed->gameObject().SetActive(false);
    th->closedEnvelope = &closed->transform();

    SceneObject* open = gameui::Stretch(s, "openEnvelope", root);
    open->SetActive(false);
    th->openEnvelope = open;
    AddImage(s, "EnvelopeBack", open, {0, kEnvelopeBackY}, {kEnvelopeSize.x, kEnvelopeSize.x * 1.06f},
             art.Get("tutorial/envelope_open"));
    Image* shadow = AddSheet(s, "letterShadow", open, {14, -18}, kLetterSize, art.Get("ui/panel_dark"));
    shadow->color = Color{1, 1, 1, 0.5f};
    shadow->gameObject().SetActive(false);
    th->letterShadow = &shadow->gameObject();

    Image* paper = AddSheet(s, "GrannyLetter", open, {0, 0}, kLetterSize, art.Get("tutorial/letter_paper"));
    SceneObject* backing = gameui::Stretch(s, "LetterBacking", &paper->gameObject());
    EnsureRect(backing)->Stretch(kLetterBackingInset, kLetterBackingInset, kLetterBackingInset,
                                 kLetterBackingInset);
    auto* sheet = backing->AddComponent<Image>();
    sheet->color = kLetterPaper;
    sheet->raycastTarget = false;
    paper->gameObject().AddComponent<Button>()->AddOnClick([th] { th->GUI_CloseGrannyLetter(); });
    auto* animator = paper->gameObject().AddComponent<Animator>();
    animator->controller = LetterOpening();
    th->letterAnimator = animator;
    SceneObject* text = gameui::Stretch(s, "lbl_grannyLetter", &paper->gameObject());
    EnsureRect(text)->Stretch(kLetterTextInset.x, kLetterTextInset.y, kLetterTextInset.x, kLetterTextInset.y);
    auto* label = text->AddComponent<Label>();
    label->fontSize = kLetterFont;
    // Large text and a longer translation shrink it to fit the paper (words wrap whole).
    label->autoSize = true;
    label->fontSizeMin = kLetterFont * 0.7f;
    label->color = kLetterInk;
    label->alignment = TextAlign::TopLeft;
    th->lbl_grannyLetter = label;

    SceneObject* hint =
        gameui::Rect(s, "tapIndicator", root, 0.5f, 0, 0, kTapHintY, kTapHintSize.x, kTapHintSize.y);
    hint->AddComponent<Image>()->sprite = art.Get("tutorial/hand");
    hint->GetComponent<Image>()->raycastTarget = false;
    hint->AddComponent<Animator>()->controller = Pulse();
    th->tapIndicator = hint;

    // Covers the first frames until the tutorial has decided what to show.
    SceneObject* guard = gameui::Stretch(s, "loadingGuard", root);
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
