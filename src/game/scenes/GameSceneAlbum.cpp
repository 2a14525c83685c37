/*
 * Lays out the cat album: a dimmed popup with a tabbed page of cat slots, a description card that
 * opens over it, and the lobby button that opens the album. The builders create the objects and
 * hand their pointers to one GalleryHandler, whose GUI_ methods the taps call; tab and arrow taps
 * also go to a PaginationHandler, so that the dots follow the page. Build needs the canvas, the
 * skin handler with its catalogue, and the GUI and labels handlers already in the context.
 * Creation order matters, as later siblings lie over earlier ones.
 */
#include "game/scenes/GameSceneAlbum.h"

#include "game/album/GalleryCatButton.h"
#include "game/album/GalleryHandler.h"
#include "game/album/PaginationHandler.h"
#include "game/collection/SkinHandler.h"
#include "game/presentation/LabelsHandler.h"
#include "game/scenes/CatCard.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/stacking/GameHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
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
namespace album_screen {
// Layout, canvas units of the 1080×1920 reference.
// Narrow enough for the 966-unit-wide canvas of a 9:20 screen, close button included.
constexpr Box kCard{0.5f, 0.5f, 0, 0, 900, 1660};
// Sticks out 20 units past the card's right edge: 450 + 20 = 470 from the middle, within the 483
// that half of a 966-unit canvas offers. Widening the card or moving the button has to keep to
// that sum.
constexpr Box kClose{1, 1, 20, 30, 130, 130};
constexpr Box kCloseIcon{0.5f, 0.5f, 0, 5, 80, 80};
constexpr Box kTitle{0.5f, 1, 0, -40, 760, 120};
// Each tab is 340 wide and 180 off the middle, which leaves 20 units between them. They start 160
// below the card's top and are 100 high, so they end at -260, just above the page at -275.
constexpr Box kTabs[] = {{0.5f, 1, -180, -160, 340, 100}, {0.5f, 1, 180, -160, 340, 100}};
constexpr Box kTabCaption{0.5f, 0.5f, 0, 4, 300, 100};
// The page starts where the tabs end, so it never covers their captions.
constexpr Box kPage{0.5f, 1, 0, -275, kCard.w - 60, 1110};
// Eight slots in two columns from the grid's top down; each shows a cat, or a lock over its shadow.
constexpr float kGridTop = -300, kSlotGapY = 16, kColumnX = 205;
// A row takes 250 + 16 = 266 units, so the four rows start at -300, -566, -832 and -1098, and the
// last ends at -1348. The page ends at -275 - 1110 = -1385, which leaves 37 units. A taller slot
// or a wider gap has to fit in that.
constexpr Box kSlot{0.5f, 1, kColumnX, kGridTop, 400, 250}; // the first column's x, the first row's y
constexpr Box kSlotCat{0.5f, 0.5f, 0, 0, 310, 222};
constexpr Box kSlotLocks{0.5f, 0.5f, 0, 0, kSlot.w - 36, kSlot.h - 36};
constexpr float kLockTile = 128; // canvas units per lock-pattern tile
constexpr Box kSlotLock{1, 0, -14, 14, 84, 84};
// The arrows and the page dots on their track along the card's bottom.
constexpr float kNavY = 80;
// The track reaches 280 units to each side, which is exactly where the arrows begin: 350 less half
// of their 140. Widening the track would push it under them.
constexpr Box kDotsTrack{0.5f, 0, 0, kNavY - 8, 560, 76};
constexpr Box kDots{0.5f, 0, 0, kNavY, 480, 60};
constexpr Box kDot{0.5f, 0.5f, 0, 0, 30, 30};
constexpr Box kPrevious{0.5f, 0, -350, kNavY - 45, 140, 140};
constexpr Box kNext{0.5f, 0, 350, kNavY - 45, 140, 140};
constexpr Box kArrowIcon{0.5f, 0.5f, 0, 6, 90, 90};
// The description card of a tapped cat, its camera and choose buttons below the cat card.
constexpr Box kDescriptionCard{0.5f, 0.5f, 0, 40, 840, 1240};
constexpr CatCard::Layout kDescriptionCat{.shine = {0.5f, 1, 0, -20, 680, 680},
                                          .cat = {0.5f, 1, 0, -160, 500, 360},
                                          .name = {0.5f, 1, 0, -560, 800, 130},
                                          .description = {0.5f, 1, 0, -700, 780, 200},
                                          .nameSize = 88,
                                          .nameOutline = 6,
                                          .descriptionSize = 50};
// The texts are stacked by hand from the card's top: the name ends at -690, the description runs
// from -700 to -900, and this line from -905 to -985. The button row's top lies at -1240 + 50 +
// 180 = -1010, so 25 units are left for larger text.
constexpr Box kCollected{0.5f, 1, 0, -905, 800, 80};
constexpr Box kDescriptionButtons{0.5f, 0, 0, 50, 800, 180};
// The camera button ends at -145 and the choose button starts at -110, so the two keep 35 units
// between them.
constexpr Box kPhoto{0.5f, 0.5f, -230, 0, 170, 170};
constexpr Box kPhotoIcon{0.5f, 0.5f, 0, 6, 104, 104};
constexpr Box kChoose{0.5f, 0.5f, 90, 0, 400, 160};
constexpr Box kChooseIcon{0, 0.5f, 30, 6, 100, 100};
constexpr Box kChooseText{0.5f, 0.5f, 60, 6, 240, 110};
constexpr Box kDescriptionClose{1, 1, 20, 30, 120, 120};
constexpr Box kDescriptionCloseIcon{0.5f, 0.5f, 0, 5, 76, 76};
// The album's button on the lobby's heads-up display, beside the settings gear.
constexpr Box kLobbyButton{1, 1, -210, -40, 150, 150};
constexpr Box kLobbyButtonIcon{0.5f, 0.5f, 0, 6, 96, 96};

const Color kPageColors[] = {Color::FromHex(0xFFE3EC), Color::FromHex(0xE2F4EA), Color::FromHex(0xE9E2F8)};
const Color kGreenOutline = Color::FromHex(0x4E8A48);

// Two states follow one bool: setting it shows the card, clearing it hides it. The clips fade the
// object that carries the animator, which must therefore have a CanvasGroup, but they scale the
// card inside it, so the dimming behind the card fades without shrinking. The card's transform is
// kept as a plain pointer and has to live as long as the controller is in use.
std::shared_ptr<AnimatorController> DescriptionController(Transform* card) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(GalleryHandler::rewardAnimatorBool);
    c->AddState({.name = "Hidden", .clip = [card](SceneObject& o) {
                     auto* group = o.GetComponent<CanvasGroup>();
                     // Taps pass through from the start of the fade, not its end, so the album
                     // page answers again while the card is still vanishing.
                     group->blocksRaycasts = false;
                     DOScale(*card, 0.7f, 0.2f).SetEase(Ease::InQuad);
                     return DOFade(*group, 0, 0.2f);
                 }});
    c->AddState({.name = "Shown", .clip = [card](SceneObject& o) {
                     auto* group = o.GetComponent<CanvasGroup>();
                     group->blocksRaycasts = true;
                     // The scale runs beside the fade and is not handed back: the returned tween
                     // ends after 0.25 s, while the card goes on settling until 0.35 s.
                     DOScale(*card, 1.0f, 0.35f).SetEase(Ease::OutBack);
                     return DOFade(*group, 1, 0.25f);
                 }});
    c->AddTransition({.from = "Hidden",
                      .to = "Shown",
                      .conditions = {AnimatorCondition::IfTrue(GalleryHandler::rewardAnimatorBool)}});
    c->AddTransition({.from = "Shown",
                      .to = "Hidden",
                      .conditions = {AnimatorCondition::IfFalse(GalleryHandler::rewardAnimatorBool)}});
    return c;
}

// Builds slot i: a button holding the cat's body, its face over it, the lock pattern and the
// padlock badge. It stores each of the four under the same index in the handler's arrays, so that
// the handler can change them later. The index must stay below the arrays' size; BuildPage counts
// up to MAX_CATS.
void BuildSlot(GameSceneContext& ctx, GalleryHandler* g, SceneObject* page, int i) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const std::string n = std::to_string(i);
    const size_t at = static_cast<size_t>(i);
    Box place = kSlot;
    // Even slots go left and odd ones right, two to a row. Slot 5 is odd and 5 / 2 = 2, so it
    // lands at x 205 and y -300 - 2 * 266 = -832.
    place.x = i % 2 == 0 ? -kColumnX : kColumnX;
    const int row = i / 2;
    place.y = kGridTop - static_cast<float>(row) * (kSlot.h + kSlotGapY);
    Button* slot = kit::Spawn(s, ButtonDef{.name = "GallerySlot_" + n,
                                           .parent = page,
                                           .place = place,
                                           .sprite = art.Get("ui/slot"),
                                           .sliced = true});
    SceneObject* o = &slot->gameObject();
    auto* feedback = o->AddComponent<GalleryCatButton>();
    // The slot passes its own position on the page, which stays the same whichever page is shown;
    // it is not a cat's id. The index is captured by value because the tap comes long after this
    // function has returned.
    slot->AddOnClick([g, feedback, i] {
        feedback->GUI_CatButtonTapped();
        g->GUI_OnCatTapped(i);
    });
    // Body and face share one box and both keep their aspect, so the face stays in line with the
    // body. Neither catches taps, which leaves them to the slot's button beneath.
    auto picture = [&](const char* name, SpritePtr sprite) {
        return kit::Spawn(s, ImageDef{.name = name + n,
                                      .parent = o,
                                      .place = kSlotCat,
                                      .sprite = std::move(sprite),
                                      .catchTaps = false,
                                      .preserveAspect = true});
    };
    g->gallerySkins[at] = picture("GallerySkin_", art.Skin(0));
    g->galleryFaces[at] = picture("GalleryFace_", art.Face(0));
    // The lock: a drifting pattern of little padlocks over the placeholder, and a padlock badge.
    auto* fx = Holder(s, "GalleryLockPattern_" + n, o, kSlotLocks)->AddComponent<RawImage>();
    fx->sprite = art.Get("bg/locks");
    // The number of tiles follows from the area's size, so the padlocks keep their size and shape
    // when a slot is resized: (400 - 36) / 128 is about 2.84 across and (250 - 36) / 128 about
    // 1.67 down.
    fx->uvRect = {0, 0, kSlotLocks.w / kLockTile, kSlotLocks.h / kLockTile};
    fx->raycastTarget = false;
    g->lockSkinEffects[at] = fx;
    g->lockSkinObjects[at] = &Decor(s, "GalleryLock_" + n, o, kSlotLock, art.Get("icon/lock"))->gameObject();
}

// The dots under the page, one per page (the handler makes them from the template).
PaginationHandler* BuildDots(GameSceneContext& ctx, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The dots' track: its round ends reach past the row of dots (PaginationHandler keeps them inside it).
    kit::Spawn(s, ImageDef{.name = "PaginationDotsBack",
                           .parent = card,
                           .place = kDotsTrack,
                           .sprite = art.Get("ui/panel_dark"),
                           .sliced = true,
                           .catchTaps = false});
    SceneObject* dots = Holder(s, "PaginationDots", card, kDots);
    auto* pages = dots->AddComponent<PaginationHandler>();
    Image* pip = kit::Spawn(s, ImageDef{.name = "PaginationDotTemplate",
                                        .parent = dots,
                                        .place = kDot,
                                        .sprite = art.Get("ui/circle")});
    // The template is hidden so that it does not show as an extra dot beside the ones made from
    // it.
    pip->gameObject().SetActive(false);
    pages->pipTemplate = &pip->gameObject();
    pages->disabledColor = Color::FromHex(0xC9A3C4);
    return pages;
}

// The skins and faces tabs: the active one on the bright tab in outlined pink, the other grey.
void BuildTabs(GameSceneContext& ctx, GalleryHandler* g, SceneObject* card, PaginationHandler* pages) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const char* tabNames[] = {"imgSkinsButton", "imgFacesButton"};
    const char* labelNames[] = {"Lbl_Album_Skins", "Lbl_Album_Faces"};
    const char* keys[] = {"ALBUM_SKINS", "ALBUM_FACES"};
    // Each tap tells both the gallery and the dots. Leaving one of them out would let the dots
    // count the pages of one mode while the page shows the other.
    std::function<void()> taps[] = {[g, pages] {
                                        g->GUI_ActivateSkinMode();
                                        pages->GUI_SetSkinsMode();
                                    },
                                    [g, pages] {
                                        g->GUI_ActivateFaceMode();
                                        pages->GUI_SetFacesMode();
                                    }};
    // Tab 0 is skins and tab 1 is faces in all of these arrays, and the choices by i below rely on
    // that order. The callbacks are moved out of their array, so each can be used just once.
    for (size_t i = 0; i < 2; ++i) {
        Button* tab = kit::Spawn(s, ButtonDef{.name = tabNames[i],
                                              .parent = card,
                                              .place = kTabs[i],
                                              .sprite = art.Get(i == 0 ? "ui/tab_active" : "ui/tab"),
                                              .sliced = true,
                                              .onClick = std::move(taps[i])});
        Label* caption = kit::Spawn(s, LabelDef{.name = labelNames[i],
                                                .parent = &tab->gameObject(),
                                                .place = kTabCaption,
                                                .text = gameui::Text(keys[i]),
                                                .size = 58,
                                                .color = kit::kPink,
                                                .bold = true});
        (i == 0 ? g->imgSkinsButton : g->imgFacesButton) = tab->gameObject().GetComponent<Image>();
        (i == 0 ? g->lbl_Skins : g->lbl_Faces) = caption;
        (i == 0 ? ctx.labelsHandler->Lbl_Album_Skins : ctx.labelsHandler->Lbl_Album_Faces) = caption;
    }
    // The handler gets both tab pictures and both caption styles so that it can swap them when the
    // mode changes.
    g->sprActiveButton = art.Get("ui/tab_active");
    g->sprInactiveButton = art.Get("ui/tab");
    g->matFontPink = {kit::kPink, Color::White(), 5};
    g->matFontGrey = {Color::FromHex(0x6B5A78), Color::Clear(), 0}; // the idle tab still reads (4.6:1)
    // The album starts in skins mode, so the look of that mode is set by hand: the skins caption,
    // spawned in plain pink, gets its outline here, and the faces caption turns grey. These values
    // have to agree with the two styles above.
    g->lbl_Skins->outlineColor = Color::White();
    g->lbl_Skins->outlineWidth = 5;
    g->lbl_Faces->color = g->matFontGrey.color;
}

// Title, tabs, the page with its eight slots, arrows and dots.
void BuildPage(GameSceneContext& ctx, GalleryHandler* g, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Label* title = kit::Spawn(s, LabelDef{.name = "Lbl_Album_Title",
                                          .parent = card,
                                          .place = kTitle,
                                          .text = gameui::Text("ALBUM_TITLE"),
                                          .size = 84,
                                          .color = kit::kPink,
                                          .bold = true});
    ctx.labelsHandler->Lbl_Album_Title = title;
    // The dots come before the tabs and the arrows because the taps of both capture this pointer.
    PaginationHandler* pages = BuildDots(ctx, card);
    BuildTabs(ctx, g, card, pages);

    Image* page = kit::Spawn(s, ImageDef{.name = "pageBackground",
                                         .parent = card,
                                         .place = kPage,
                                         .sprite = art.Get("ui/white"),
                                         .sliced = true,
                                         .catchTaps = false});
    g->pageBackground = page;
    g->pageColors.assign(std::begin(kPageColors), std::end(kPageColors));
    // The slots hang from the card, not from the page's image, which is why kGridTop is measured
    // from the card's top. They are made after the page so that they lie over it.
    for (int i = 0; i < GalleryHandler::MAX_CATS; ++i)
        BuildSlot(ctx, g, card, i);

    // As with the tabs, an arrow has to move both the gallery and the dots, or the marked dot
    // would no longer match the page.
    IconButton(s, "GalleryPreviousPage", card, kPrevious, art.Get("ui/button_round_purple"),
               "GalleryPreviousIcon", kArrowIcon, art.Get("icon/arrow_left"), [g, pages] {
                   g->GUI_PreviousPage();
                   pages->PreviousPage();
               });
    IconButton(s, "GalleryNextPage", card, kNext, art.Get("ui/button_round_purple"), "GalleryNextIcon",
               kArrowIcon, art.Get("icon/arrow_right"), [g, pages] {
                   g->GUI_NextPage();
                   pages->NextPage();
               });
}
// The album's card: the page and its close button.
Button* BuildCard(GameSceneContext& ctx, GalleryHandler* g, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* card = kit::Spawn(s, ImageDef{.name = "GalleryCard",
                                         .parent = popup,
                                         .place = kCard,
                                         .sprite = art.Get("ui/panel"),
                                         .sliced = true});
    BuildPage(ctx, g, &card->gameObject());
    // The button is returned because the caller needs it twice: for the popup's close button and
    // for the handler's own pointer to it.
    return IconButton(s, "GalleryCloseButton", &card->gameObject(), kClose, art.Get("ui/button_round_pink"),
                      "GalleryCloseIcon", kCloseIcon, art.Get("icon/close"), [g] { g->GUI_CloseGallery(); });
}

// The description card's camera button and its choose button (a house, or a check once it is the
// lobby cat, beside "Accept").
SceneObject* BuildDescriptionButtons(GameSceneContext& ctx, GalleryHandler* g, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* row = Holder(s, "GalleryDescriptionButtons", card, kDescriptionButtons);
    IconButton(s, "GalleryScreenshotButton", row, kPhoto, art.Get("ui/button_round_blue"),
               "GalleryScreenshotIcon", kPhotoIcon, art.Get("icon/camera"), [g] { g->GUI_TakeScreenshot(); });
    Button* choose = kit::Spawn(s, ButtonDef{.name = "GalleryChooseButton",
                                             .parent = row,
                                             .place = kChoose,
                                             .sprite = art.Get("ui/button_green"),
                                             .sliced = true,
                                             .onClick = [g] { g->GUI_OnCatSelected(); }});
    // The handler keeps this image along with the house and the check, so it can show either one
    // without building a new icon.
    g->img_chooseIcon =
        Decor(s, "GalleryChooseIcon", &choose->gameObject(), kChooseIcon, art.Get("icon/home"));
    g->sprChooseIcon = art.Get("icon/home");
    g->sprChosenIcon = art.Get("icon/check");
    Label* ok = kit::Spawn(s, LabelDef{.name = "Lbl_Album_Accept",
                                       .parent = &choose->gameObject(),
                                       .place = kChooseText,
                                       .text = gameui::Text("GENERAL_ACCEPT"),
                                       .size = 66,
                                       .color = Color::White(),
                                       .bold = true,
                                       .outline = kGreenOutline,
                                       .outlineWidth = 6});
    ctx.labelsHandler->Lbl_Album_Accept = ok;
    return row;
}

// The description of a tapped cat: its picture on a turning shine, name, text, how much of the
// collection is owned, and the camera and choose buttons.
void BuildDescription(GameSceneContext& ctx, GalleryHandler* g, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The card lies under the album's popup and not beside it, so closing the album hides the card
    // as well. Its cover spans the popup and darkens the album behind it.
    Image* dim = kit::Cover(s, "GalleryDescription", popup, art.Get("ui/white"),
                            Color::FromHex(0x3A2A4A, 0.45f), true);
    SceneObject* panel = &dim->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    // The panel is never made inactive here; it is hidden by being transparent and letting taps
    // through. Both values match the end of the Hidden clip, so the first opening fades in from
    // nothing.
    group->alpha = 0;
    group->blocksRaycasts = false;
    Image* cardImg = kit::Spawn(s, ImageDef{.name = "GalleryDescriptionCard",
                                            .parent = panel,
                                            .place = kDescriptionCard,
                                            .sprite = art.Get("ui/panel"),
                                            .sliced = true});
    SceneObject* c = &cardImg->gameObject();
    CatCard cat = CatCard::Build(s, art,
                                 {.names = {.shine = "GalleryShine",
                                            .cat = "imgCatSkin",
                                            .face = "GalleryDescriptionFace",
                                            .name = "lbl_CatName",
                                            .description = "lbl_CatDescription"},
                                  .layout = kDescriptionCat,
                                  .parent = c});
    // The handler gets the shine's transform, not its image, since turning it needs no more than
    // that.
    g->rewardShineTransform = &cat.shine->gameObject().transform();
    g->imgCatSkin = cat.cat;
    g->lbl_CatName = cat.name;
    g->lbl_CatDescription = cat.description;
    // Small text: a deeper pink than the titles', to read at 4.5:1 on the card.
    g->lbl_collected = kit::Spawn(s, LabelDef{.name = "lbl_collected",
                                              .parent = c,
                                              .place = kCollected,
                                              .size = 42,
                                              .color = Color::FromHex(0xA83A58),
                                              .bold = true});
    // The row is kept on the handler because GameScene adds it to the photo card's Buttons list
    // once this screen is built, so it has to be set by then.
    g->descriptionButtons = BuildDescriptionButtons(ctx, g, c);
    Button* close =
        IconButton(s, "GalleryDescriptionClose", c, kDescriptionClose, art.Get("ui/button_round_pink"),
                   "GalleryDescriptionCloseIcon", kDescriptionCloseIcon, art.Get("icon/close"),
                   [g] { g->GUI_OnDescriptionClose(); });
    // Escape closes the card before the album; while faded out the card lets taps through and is closed.
    panel->AddComponent<Popup>()->closeButton = close;
    // The animator sits on the panel because its clips look for the CanvasGroup on their own
    // object, and that was added above.
    g->rewardAnimator = panel->AddComponent<Animator>();
    g->rewardAnimator->controller = DescriptionController(&c->transform());
    // This is the scale that the Hidden clip ends on, so the first opening grows from 0.7 to 1
    // like the later ones.
    c->transform().SetLocalScale({0.7f, 0.7f, 1});
}

// The album button of the lobby's heads-up display, beside the settings gear.
void BuildLobbyButton(GameSceneContext& ctx) {
    // The button belongs to the title screen so that it comes and goes with it. Without a game
    // handler, or with no title screen set on it, the button goes straight on the canvas.
    SceneObject* title =
        ctx.gameHandler && ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    GUI_Handler* gui = ctx.guiHandler;
    IconButton(*ctx.scene, "btnAlbum", title, kLobbyButton, ctx.sprites->Get("ui/button_round_pink"),
               "AlbumIcon", kLobbyButtonIcon, ctx.sprites->Get("icon/album"),
               [gui] { gui->GUI_OpenGallery(); });
}
} // namespace album_screen
} // namespace

GalleryHandler* GameSceneAlbum::Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    auto* g = s.CreateObject("GalleryHandler")->AddComponent<GalleryHandler>();
    g->skinHandler = ctx.skinHandler;
    g->roomHandler = ctx.roomHandler;
    // The gallery works on the skin handler's own catalogue, not on a copy. The pointer has to be
    // set before SortCatalogue is called.
    g->_catEntries = ctx.skinHandler->_catEntries;
    g->SortCatalogue();
    g->lockedSkinCat = art.Get("cat/silhouette");
    g->lockedFaceCat = art.Get("cat/face_base");
    g->defaultFace = art.Face(0);

    Image* dim = kit::Cover(s, "Gallery_Popup", ctx.canvas, art.Get("ui/white"),
                            Color::FromHex(0x3A2A4A, 0.55f), true);
    SceneObject* popup = &dim->gameObject();
    // The album's card is built before the description, so the description lies over it, close
    // button included.
    Button* close = album_screen::BuildCard(ctx, g, popup);
    popup->AddComponent<Popup>()->closeButton = close;
    g->galleryCloseButton = &close->gameObject();
    album_screen::BuildDescription(ctx, g, popup);
    // The popup is switched off last, when its parts are built and wired, so the scene starts with
    // the album closed.
    popup->SetActive(false);

    GUI_Handler* gui = ctx.guiHandler;
    gui->Gallery_Popup = popup;
    // The GUI handler gets a plain callback, so it can have the page refreshed without knowing the
    // gallery's type. The callback holds the gallery's pointer, so the gallery must live as long
    // as it can be called.
    gui->galleryHandler_RefreshGallery = [g] { g->RefreshGallery(); };
    album_screen::BuildLobbyButton(ctx);
    return g;
}
