#include "game/scenes/GameSceneScreenshot.h"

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

namespace {
const float kShotTile = 256; // canvas units per pattern tile
const float kFrameW = 880, kFrameH = 1320;
const float kDrift = 0.06f; // tiles per second
const int kPaws = 5;
const float kPaw = 44, kPawStep = 170, kPawBottom = 14;
} // namespace

ScreenshotHandler* GameSceneScreenshot::Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    auto* h = s.CreateObject("ScreenshotHandler")->AddComponent<ScreenshotHandler>();

    SceneObject* card = gameui::Stretch(s, "ScreenshotTemplate", ctx.canvas);
    // The pattern's own base colour under it, so no seam between its tiles ever shows what lies behind.
    auto* base = card->AddComponent<Image>();
    base->sprite = art.Get("ui/white");
    base->color = Color::FromHex(0xfbe6ee);
    auto* bg = gameui::Stretch(s, "rimg_bg", card)->AddComponent<RawImage>();
    bg->raycastTarget = false;
    bg->sprite = art.Get("bg/paws");
    // Tiles per screen at the reference size; taller screens show a little more of the pattern.
    bg->uvRect = {0, 0, 1080 / kShotTile, 1920 / kShotTile};
    h->rimg_bg = bg;
    h->scrollSpeedX = kDrift;
    h->scrollSpeedY = kDrift;

    Image* frame = kit::Img(s, "ScreenshotFrame", card, {0.5f, 0.5f, 0, 40, kFrameW, kFrameH},
                            art.Get("ui/card_frame"), true);
    SceneObject* f = &frame->gameObject();
    h->cardFrame = f;
    Image* shine = kit::Img(s, "ScreenshotShine", f, {0.5f, 1, 0, -40, 720, 620}, art.Get("ui/shine"));
    shine->raycastTarget = false;
    Image* cat = kit::Img(s, "img_cat", f, {0.5f, 1, 0, -150, 560, 400}, art.Skin(0));
    cat->preserveAspect = true;
    kit::CentreBehind(shine, cat->gameObject());
    kit::Img(s, "ScreenshotCatFace", &cat->gameObject(), {0.5f, 0.5f, 0, 0, 560, 400}, art.Face(1))
        ->preserveAspect = true;
    h->img_cat = cat;
    Label* name = kit::Lbl(s, "lbl_name", f, {0.5f, 1, 0, -690, 780, 130}, "", 92, kit::kPink, true);
    name->autoSize = true;
    kit::Outline(name, Color::White(), 8);
    Label* desc = kit::Lbl(s, "lbl_description", f, {0.5f, 1, 0, -830, 740, 240}, "", 50, kit::kInk);
    desc->autoSize = true;
    h->lbl_name = name;
    h->lbl_description = desc;
    Label* brand =
        kit::Lbl(s, "ScreenshotBrand", f, {0.5f, 0, 0, 110, 600, 80}, "Mewstack", 58, kit::kPink, true);
    kit::Outline(brand, Color::White(), 5);
    // Paw prints along the frame's bottom edge, each at its own shape whatever the frame's width.
    for (int i = 0; i < kPaws; ++i) {
        const float x = (i - (kPaws - 1) / 2.0f) * kPawStep;
        Image* paw = kit::Img(s, "ScreenshotPaw_" + std::to_string(i), f,
                              {0.5f, 0, x, kPawBottom, kPaw, kPaw}, art.Get("ui/paw"));
        paw->raycastTarget = false;
        paw->transform().SetLocalRotation(Quaternion::EulerZ(i % 2 ? -17.0f : 17.0f));
    }

    Image* close = kit::Btn(s, "ScreenshotCloseButton", card, {1, 1, -40, -60, 140, 140},
                            art.Get("ui/button_round_pink"), [h] { h->GUI_Close(); });
    kit::Img(s, "ScreenshotCloseIcon", &close->gameObject(), {0.5f, 0.5f, 0, 5, 80, 80},
             art.Get("icon/close"))
        ->raycastTarget = false;

    h->img_mystery = kit::Cover(s, "img_mystery", card, art.Get("ui/white"), Color::White(), false);
    card->SetActive(false);
    h->ScreenshotTemplate = card;
    h->Buttons = {&close->gameObject()};

    h->img_flash = kit::Cover(s, "img_flash", ctx.canvas, art.Get("ui/white"), h->transparent, false);
    // Escape closes the card first, even over the album.
    card->AddComponent<Popup>()->closeButton = close->gameObject().GetComponent<Button>();
    return h;
}
