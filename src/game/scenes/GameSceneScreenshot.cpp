#include "game/scenes/GameSceneScreenshot.h"

#include "game/scenes/CatCard.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/shell/Popup.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

#include <string>

using namespace mew;
using kit::ImageDef;
using kit::LabelDef;
using Box = kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace photo_card {
// Layout, canvas units of the 1080×1920 reference.
constexpr float kShotTile = 256; // canvas units per pattern tile
constexpr float kDrift = 0.06f;  // tiles per second
constexpr Color kBase = Color::FromHex(0xfbe6ee);
constexpr Box kFrame{0.5f, 0.5f, 0, 40, 880, 1320};
constexpr CatCard::Layout kCat{.shine = {0.5f, 1, 0, -40, 720, 620},
                               .cat = {0.5f, 1, 0, -150, 560, 400},
                               .name = {0.5f, 1, 0, -690, 780, 130},
                               .description = {0.5f, 1, 0, -830, 740, 240},
                               .nameSize = 92,
                               .nameOutline = 8,
                               .descriptionSize = 50};
constexpr Box kBrand{0.5f, 0, 0, 110, 600, 80};
// Paw prints along the frame's bottom edge, each at its own shape whatever the frame's width.
constexpr int kPaws = 5;
constexpr float kPawStep = 170;
constexpr Box kPaw{0.5f, 0, 0, 14, 44, 44}; // the middle one's
constexpr Box kClose{1, 1, -40, -60, 140, 140};
constexpr Box kCloseIcon{0.5f, 0.5f, 0, 5, 80, 80};

// The framed cat, its name and description, the game's name and the paw prints.
void BuildFrame(Scene& s, const GameSprites& art, ScreenshotHandler* h, SceneObject* card) {
    Image* frame = kit::Spawn(s, ImageDef{.name = "ScreenshotFrame",
                                          .parent = card,
                                          .place = kFrame,
                                          .sprite = art.Get("ui/card_frame"),
                                          .sliced = true});
    SceneObject* f = &frame->gameObject();
    h->cardFrame = f;
    CatCard cat = CatCard::Build(s, art,
                                 {.names = {.shine = "ScreenshotShine",
                                            .cat = "img_cat",
                                            .face = "ScreenshotCatFace",
                                            .name = "lbl_name",
                                            .description = "lbl_description"},
                                  .layout = kCat,
                                  .parent = f,
                                  .nameColor = kit::kPink,
                                  .catCatchesTaps = true});
    h->img_cat = cat.cat;
    h->lbl_name = cat.name;
    h->lbl_description = cat.description;
    kit::Spawn(s, LabelDef{.name = "ScreenshotBrand",
                           .parent = f,
                           .place = kBrand,
                           .text = "Mewstack",
                           .size = 58,
                           .color = kit::kPink,
                           .bold = true,
                           .outline = Color::White(),
                           .outlineWidth = 5});
    for (int i = 0; i < kPaws; ++i) {
        Box place = kPaw;
        place.x = (i - (kPaws - 1) / 2.0f) * kPawStep;
        Image* paw = kit::Spawn(s, ImageDef{.name = "ScreenshotPaw_" + std::to_string(i),
                                            .parent = f,
                                            .place = place,
                                            .sprite = art.Get("ui/paw"),
                                            .catchTaps = false});
        paw->transform().SetLocalRotation(Quaternion::EulerZ(i % 2 ? -17.0f : 17.0f));
    }
}
} // namespace photo_card
} // namespace

ScreenshotHandler* GameSceneScreenshot::Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    auto* h = s.CreateObject("ScreenshotHandler")->AddComponent<ScreenshotHandler>();

    // The pattern's own base colour under it, so no seam between its tiles ever shows what lies behind;
    // it takes the taps the card's buttons do not.
    SceneObject* card =
        &kit::Cover(s, "ScreenshotTemplate", ctx.canvas, art.Get("ui/white"), photo_card::kBase, true)
             ->gameObject();
    auto* bg = kit::Holder(s, "rimg_bg", card)->AddComponent<RawImage>();
    bg->raycastTarget = false;
    bg->sprite = art.Get("bg/paws");
    // Tiles per screen at the reference size; taller screens show a little more of the pattern.
    bg->uvRect = {0, 0, 1080 / photo_card::kShotTile, 1920 / photo_card::kShotTile};
    h->rimg_bg = bg;
    h->scrollSpeedX = photo_card::kDrift;
    h->scrollSpeedY = photo_card::kDrift;

    photo_card::BuildFrame(s, art, h, card);

    Button* close = kit::IconButton(s, "ScreenshotCloseButton", card, photo_card::kClose,
                                    art.Get("ui/button_round_pink"), "ScreenshotCloseIcon",
                                    photo_card::kCloseIcon, art.Get("icon/close"), [h] { h->GUI_Close(); });

    h->img_mystery = kit::Cover(s, "img_mystery", card, art.Get("ui/white"), Color::White(), false);
    card->SetActive(false);
    h->ScreenshotTemplate = card;
    h->Buttons = {&close->gameObject()};

    h->img_flash = kit::Cover(s, "img_flash", ctx.canvas, art.Get("ui/white"), h->transparent, false);
    // Escape closes the card first, even over the album.
    card->AddComponent<Popup>()->closeButton = close;
    return h;
}
