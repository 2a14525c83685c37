#include "game/scenes/GameSceneAlbum.h"

#include "game/album/GalleryCatButton.h"
#include "game/album/GalleryHandler.h"
#include "game/album/PaginationHandler.h"
#include "game/collection/SkinHandler.h"
#include "game/presentation/LabelsHandler.h"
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

namespace {
// Layout of the album card (canvas units).
// Narrow enough for the 966-unit-wide canvas of a 9:20 screen, close button included.
const float kCardW = 900, kCardH = 1660;
const float kGridTop = -300, kAlbumSlotW = 400, kAlbumSlotH = 250, kAlbumSlotGapY = 16, kAlbumColumnX = 205;
const float kLockTile = 128; // canvas units per lock-pattern tile
const float kCatW = 310, kCatH = 222;
const float kNavY = 80;
const Color kPageColors[] = {Color::FromHex(0xFFE3EC), Color::FromHex(0xE2F4EA), Color::FromHex(0xE9E2F8)};

std::shared_ptr<AnimatorController> DescriptionController(Transform* card) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(GalleryHandler::rewardAnimatorBool);
    c->AddState({.name = "Hidden", .clip = [card](SceneObject& o) {
                     auto* group = o.GetComponent<CanvasGroup>();
                     group->blocksRaycasts = false;
                     DOScale(*card, 0.7f, 0.2f).SetEase(Ease::InQuad);
                     return DOFade(*group, 0, 0.2f);
                 }});
    c->AddState({.name = "Shown", .clip = [card](SceneObject& o) {
                     auto* group = o.GetComponent<CanvasGroup>();
                     group->blocksRaycasts = true;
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

void BuildSlot(GameSceneContext& ctx, GalleryHandler* g, SceneObject* page, int i) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    const std::string n = std::to_string(i);
    const float x = (i % 2 == 0 ? -kAlbumColumnX : kAlbumColumnX);
    const int row = i / 2;
    const float y = kGridTop - static_cast<float>(row) * (kAlbumSlotH + kAlbumSlotGapY);
    Image* slot = kit::Btn(s, "GallerySlot_" + n, page, {0.5f, 1, x, y, kAlbumSlotW, kAlbumSlotH},
                           art.Get("ui/slot"), {}, true);
    SceneObject* o = &slot->gameObject();
    auto* feedback = o->AddComponent<GalleryCatButton>();
    o->GetComponent<Button>()->AddOnClick([g, feedback, i] {
        feedback->GUI_CatButtonTapped();
        g->GUI_OnCatTapped(i);
    });
    Image* body = kit::Img(s, "GallerySkin_" + n, o, {0.5f, 0.5f, 0, 0, kCatW, kCatH}, art.Skin(0));
    body->preserveAspect = true;
    body->raycastTarget = false;
    Image* face = kit::Img(s, "GalleryFace_" + n, o, {0.5f, 0.5f, 0, 0, kCatW, kCatH}, art.Face(0));
    face->preserveAspect = true;
    face->raycastTarget = false;
    g->gallerySkins[static_cast<size_t>(i)] = body;
    g->galleryFaces[static_cast<size_t>(i)] = face;
    // The lock: a drifting pattern of little padlocks over the placeholder, and a padlock badge.
    SceneObject* fxObject =
        gameui::Rect(s, "GalleryLockPattern_" + n, o, 0.5f, 0.5f, 0, 0, kAlbumSlotW - 36, kAlbumSlotH - 36);
    auto* fx = fxObject->AddComponent<RawImage>();
    fx->sprite = art.Get("bg/locks");
    fx->uvRect = {0, 0, (kAlbumSlotW - 36) / kLockTile, (kAlbumSlotH - 36) / kLockTile};
    fx->raycastTarget = false;
    g->lockSkinEffects[static_cast<size_t>(i)] = fx;
    Image* lock = kit::Img(s, "GalleryLock_" + n, o, {1, 0, -14, 14, 84, 84}, art.Get("icon/lock"));
    lock->raycastTarget = false;
    g->lockSkinObjects[static_cast<size_t>(i)] = &lock->gameObject();
}

// Title, tabs, the page with its eight slots, arrows and dots.
void BuildPage(GameSceneContext& ctx, GalleryHandler* g, SceneObject* card) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Label* title = kit::Lbl(s, "Lbl_Album_Title", card, {0.5f, 1, 0, -40, 760, 120},
                            gameui::Text("ALBUM_TITLE"), 84, kit::kPink, true);
    if (ctx.labelsHandler) ctx.labelsHandler->Lbl_Album_Title = title;

    // The dots' track: its round ends reach past the row of dots (PaginationHandler keeps them inside it).
    Image* dotsBack = kit::Img(s, "PaginationDotsBack", card, {0.5f, 0, 0, kNavY - 8, 560, 76},
                               art.Get("ui/panel_dark"), true);
    dotsBack->raycastTarget = false;
    SceneObject* dots = gameui::Rect(s, "PaginationDots", card, 0.5f, 0, 0, kNavY, 480, 60);
    auto* pages = dots->AddComponent<PaginationHandler>();
    Image* pip = kit::Img(s, "PaginationDotTemplate", dots, {0.5f, 0.5f, 0, 0, 30, 30}, art.Get("ui/circle"));
    pip->gameObject().SetActive(false);
    pages->pipTemplate = &pip->gameObject();
    pages->disabledColor = Color::FromHex(0xC9A3C4);

    const char* tabNames[] = {"imgSkinsButton", "imgFacesButton"};
    const char* labelNames[] = {"Lbl_Album_Skins", "Lbl_Album_Faces"};
    const char* keys[] = {"ALBUM_SKINS", "ALBUM_FACES"};
    for (int i = 0; i < 2; ++i) {
        Image* tab = kit::Btn(s, tabNames[i], card, {0.5f, 1, i == 0 ? -180.0f : 180.0f, -160, 340, 100},
                              art.Get(i == 0 ? "ui/tab_active" : "ui/tab"),
                              i == 0 ? std::function<void()>([g, pages] {
                                  g->GUI_ActivateSkinMode();
                                  pages->GUI_SetSkinsMode();
                              })
                                     : std::function<void()>([g, pages] {
                                           g->GUI_ActivateFaceMode();
                                           pages->GUI_SetFacesMode();
                                       }),
                              true);
        Label* caption = kit::Lbl(s, labelNames[i], &tab->gameObject(), {0.5f, 0.5f, 0, 4, 300, 100},
                                  gameui::Text(keys[i]), 58, kit::kPink, true);
        (i == 0 ? g->imgSkinsButton : g->imgFacesButton) = tab;
        (i == 0 ? g->lbl_Skins : g->lbl_Faces) = caption;
        if (ctx.labelsHandler)
            (i == 0 ? ctx.labelsHandler->Lbl_Album_Skins : ctx.labelsHandler->Lbl_Album_Faces) = caption;
    }
    g->sprActiveButton = art.Get("ui/tab_active");
    g->sprInactiveButton = art.Get("ui/tab");
    g->matFontPink = {kit::kPink, Color::White(), 5};
    g->matFontGrey = {Color::FromHex(0x6B5A78), Color::Clear(), 0}; // the idle tab still reads (4.6:1)
    g->lbl_Skins->outlineColor = Color::White();
    g->lbl_Skins->outlineWidth = 5;
    g->lbl_Faces->color = g->matFontGrey.color;

    // The page starts where the tabs end, so it never covers their captions.
    Image* page =
        kit::Img(s, "pageBackground", card, {0.5f, 1, 0, -275, kCardW - 60, 1110}, art.Get("ui/white"), true);
    page->raycastTarget = false;
    g->pageBackground = page;
    g->pageColors.assign(std::begin(kPageColors), std::end(kPageColors));
    for (int i = 0; i < GalleryHandler::MAX_CATS; ++i)
        BuildSlot(ctx, g, card, i);

    Image* prev = kit::Btn(s, "GalleryPreviousPage", card, {0.5f, 0, -350, kNavY - 45, 140, 140},
                           art.Get("ui/button_round_purple"), [g, pages] {
                               g->GUI_PreviousPage();
                               pages->PreviousPage();
                           });
    kit::Img(s, "GalleryPreviousIcon", &prev->gameObject(), {0.5f, 0.5f, 0, 6, 90, 90},
             art.Get("icon/arrow_left"))
        ->raycastTarget = false;
    Image* next = kit::Btn(s, "GalleryNextPage", card, {0.5f, 0, 350, kNavY - 45, 140, 140},
                           art.Get("ui/button_round_purple"), [g, pages] {
                               g->GUI_NextPage();
                               pages->NextPage();
                           });
    kit::Img(s, "GalleryNextIcon", &next->gameObject(), {0.5f, 0.5f, 0, 6, 90, 90},
             art.Get("icon/arrow_right"))
        ->raycastTarget = false;
}
} // namespace

namespace {
// The description of a tapped cat: its picture on a turning shine, name, text, how much of the
// collection is owned, and the camera and choose buttons.
void BuildDescription(GameSceneContext& ctx, GalleryHandler* g, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* dim = kit::Cover(s, "GalleryDescription", popup, art.Get("ui/white"),
                            Color::FromHex(0x3A2A4A, 0.45f), true);
    SceneObject* panel = &dim->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    Image* cardImg = kit::Img(s, "GalleryDescriptionCard", panel, {0.5f, 0.5f, 0, 40, 840, 1240},
                              art.Get("ui/panel"), true);
    SceneObject* c = &cardImg->gameObject();
    Image* shine = kit::Img(s, "GalleryShine", c, {0.5f, 1, 0, -20, 680, 680}, art.Get("ui/shine"));
    shine->raycastTarget = false;
    g->rewardShineTransform = &shine->gameObject().transform();
    Image* cat = kit::Img(s, "imgCatSkin", c, {0.5f, 1, 0, -160, 500, 360}, art.Skin(0));
    cat->preserveAspect = true;
    cat->raycastTarget = false;
    kit::CentreBehind(shine, cat->gameObject());
    kit::Img(s, "GalleryDescriptionFace", &cat->gameObject(), {0.5f, 0.5f, 0, 0, 500, 360}, art.Face(1))
        ->preserveAspect = true;
    g->imgCatSkin = cat;
    Label* name = kit::Lbl(s, "lbl_CatName", c, {0.5f, 1, 0, -560, 800, 130}, "", 88, kit::kInk, true);
    name->autoSize = true;
    kit::Outline(name, Color::White(), 6);
    Label* desc = kit::Lbl(s, "lbl_CatDescription", c, {0.5f, 1, 0, -700, 780, 200}, "", 50, kit::kInk);
    desc->autoSize = true;
    // Small text: a deeper pink than the titles', to read at 4.5:1 on the card.
    Label* collected =
        kit::Lbl(s, "lbl_collected", c, {0.5f, 1, 0, -905, 800, 80}, "", 42, Color::FromHex(0xA83A58), true);
    collected->autoSize = true;
    g->lbl_CatName = name;
    g->lbl_CatDescription = desc;
    g->lbl_collected = collected;

    SceneObject* row = gameui::Rect(s, "GalleryDescriptionButtons", c, 0.5f, 0, 0, 50, 800, 180);
    Image* photo = kit::Btn(s, "GalleryScreenshotButton", row, {0.5f, 0.5f, -230, 0, 170, 170},
                            art.Get("ui/button_round_blue"), [g] { g->GUI_TakeScreenshot(); });
    kit::Img(s, "GalleryScreenshotIcon", &photo->gameObject(), {0.5f, 0.5f, 0, 6, 104, 104},
             art.Get("icon/camera"))
        ->raycastTarget = false;
    Image* choose = kit::Btn(
        s, "GalleryChooseButton", row, {0.5f, 0.5f, 90, 0, 400, 160}, art.Get("ui/button_green"),
        [g] { g->GUI_OnCatSelected(); }, true);
    Image* chooseIcon = kit::Img(s, "GalleryChooseIcon", &choose->gameObject(), {0, 0.5f, 30, 6, 100, 100},
                                 art.Get("icon/home"));
    chooseIcon->raycastTarget = false;
    // "Choose" with a house (this cat for the lobby); a check once it is the lobby cat.
    g->img_chooseIcon = chooseIcon;
    g->sprChooseIcon = art.Get("icon/home");
    g->sprChosenIcon = art.Get("icon/check");
    Label* ok = kit::Lbl(s, "Lbl_Album_Accept", &choose->gameObject(), {0.5f, 0.5f, 60, 6, 240, 110},
                         gameui::Text("GENERAL_ACCEPT"), 66, Color::White(), true);
    kit::Outline(ok, Color::FromHex(0x4E8A48), 6);
    if (ctx.labelsHandler) ctx.labelsHandler->Lbl_Album_Accept = ok;
    Image* close = kit::Btn(s, "GalleryDescriptionClose", c, {1, 1, 20, 30, 120, 120},
                            art.Get("ui/button_round_pink"), [g] { g->GUI_OnDescriptionClose(); });
    kit::Img(s, "GalleryDescriptionCloseIcon", &close->gameObject(), {0.5f, 0.5f, 0, 5, 76, 76},
             art.Get("icon/close"))
        ->raycastTarget = false;
    g->descriptionButtons = row;
    // Escape closes the card before the album; while faded out the card lets taps through and is closed.
    panel->AddComponent<Popup>()->closeButton = close->gameObject().GetComponent<Button>();
    g->rewardAnimator = panel->AddComponent<Animator>();
    g->rewardAnimator->controller = DescriptionController(&c->transform());
    c->transform().SetLocalScale({0.7f, 0.7f, 1});
}

// The album button of the lobby's heads-up display, beside the settings gear.
void BuildLobbyButton(GameSceneContext& ctx) {
    SceneObject* title =
        ctx.gameHandler && ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    GUI_Handler* gui = ctx.guiHandler;
    Image* button = kit::Btn(*ctx.scene, "btnAlbum", title, {1, 1, -210, -40, 150, 150},
                             ctx.sprites->Get("ui/button_round_pink"), [gui] { gui->GUI_OpenGallery(); });
    kit::Img(*ctx.scene, "AlbumIcon", &button->gameObject(), {0.5f, 0.5f, 0, 6, 96, 96},
             ctx.sprites->Get("icon/album"))
        ->raycastTarget = false;
}
} // namespace

GalleryHandler* GameSceneAlbum::Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    auto* g = s.CreateObject("GalleryHandler")->AddComponent<GalleryHandler>();
    g->skinHandler = ctx.skinHandler;
    g->roomHandler = ctx.roomHandler;
    g->_catEntries = ctx.skinHandler ? ctx.skinHandler->_catEntries : nullptr;
    g->SortCatalogue();
    g->lockedSkinCat = art.Get("cat/silhouette");
    g->lockedFaceCat = art.Get("cat/face_base");
    g->defaultFace = art.Face(0);

    Image* dim = kit::Cover(s, "Gallery_Popup", ctx.canvas, art.Get("ui/white"),
                            Color::FromHex(0x3A2A4A, 0.55f), true);
    SceneObject* popup = &dim->gameObject();
    Image* cardImg =
        kit::Img(s, "GalleryCard", popup, {0.5f, 0.5f, 0, 0, kCardW, kCardH}, art.Get("ui/panel"), true);
    SceneObject* card = &cardImg->gameObject();
    BuildPage(ctx, g, card);
    Image* close = kit::Btn(s, "GalleryCloseButton", card, {1, 1, 20, 30, 130, 130},
                            art.Get("ui/button_round_pink"), [g] { g->GUI_CloseGallery(); });
    kit::Img(s, "GalleryCloseIcon", &close->gameObject(), {0.5f, 0.5f, 0, 5, 80, 80}, art.Get("icon/close"))
        ->raycastTarget = false;
    popup->AddComponent<Popup>()->closeButton = close->gameObject().GetComponent<Button>();
    g->galleryCloseButton = &close->gameObject();
    BuildDescription(ctx, g, popup);
    popup->SetActive(false);

    GUI_Handler* gui = ctx.guiHandler;
    gui->Gallery_Popup = popup;
    gui->galleryHandler_RefreshGallery = [g] { g->RefreshGallery(); };
    BuildLobbyButton(ctx);
    return g;
}
