#include "game/scenes/GameSceneWheel.h"

#include "game/core/GUI_Handler.h"
#include "game/presentation/AudioButton.h"
#include "game/presentation/UiSparkles.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/time/DailyWheel.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <functional>

using namespace mew;

namespace {
// Layout, canvas units of the 1080×1920 reference.
struct Box {
    float ax, ay, x, y, w, h; // anchor = pivot, position, size
};
constexpr Box kHudButton{0, 1, 36, -34, 172, 172};
constexpr Box kHudTimer{0, 1, 168, -84, 250, 92};
constexpr float kWheelY = 60;
constexpr float kWheelSize = 840;
constexpr float kShineSize = 800;
constexpr Box kPointer{0.5f, 0.5f, 0, kWheelY + kWheelSize / 2 - 30, 120, 160};
constexpr Box kHowBanner{0.5f, 0.5f, 0, kWheelY + kWheelSize / 2 + 190, 900, 170};
constexpr Box kSpinButton{0.5f, 0.5f, 0, kWheelY - kWheelSize / 2 - 170, 560, 190};
constexpr Box kClose{1, 1, -40, -44, 140, 140};
constexpr Box kPrizeCard{0.5f, 0.5f, 0, 20, 900, 1320};
constexpr Box kPrizeTitle{0.5f, 1, 0, -60, 760, 150};
constexpr Box kPrizePicture{0.5f, 1, 0, -230, 360, 360};
constexpr Box kPrizeQuantity{0.5f, 1, 180, -500, 260, 130};
constexpr Box kPrizeDescription{0.5f, 1, 0, -640, 760, 210};
constexpr Box kReSpin{0.5f, 0, 0, 260, 600, 170};
constexpr Box kCollect{0.5f, 0, 0, 64, 600, 170};

const Color kInk = Color::FromHex(0x6B4A6E);
const Color kPink = Color::FromHex(0xE0708A);

SceneObject* Place(Scene& s, const char* name, SceneObject* parent, const Box& b) {
    return gameui::Rect(s, name, parent, b.ax, b.ay, b.x, b.y, b.w, b.h);
}
Image* Picture(Scene& s, const char* name, SceneObject* parent, const Box& b, SpritePtr sprite,
               bool sliced = false) {
    auto* img = Place(s, name, parent, b)->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}
Label* Caption(Scene& s, const char* name, SceneObject* parent, const Box& b, const std::string& text,
               float size, Color color, Color outline = Color::Clear(), float outlineWidth = 0) {
    auto* l = Place(s, name, parent, b)->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->bold = true;
    l->autoSize = true;
    l->color = color;
    l->outlineColor = outline;
    l->outlineWidth = outlineWidth;
    l->raycastTarget = false;
    return l;
}
Button* Pressable(Scene& s, const char* name, SceneObject* parent, const Box& b, SpritePtr sprite,
                  std::function<void()> onClick, bool sliced = true) {
    Image* img = Picture(s, name, parent, b, std::move(sprite), sliced);
    auto* button = img->gameObject().AddComponent<AudioButton>();
    button->AddOnClick(std::move(onClick));
    return button;
}
// A wide button with a caption.
Button* CaptionButton(Scene& s, const char* name, SceneObject* parent, const Box& b, const char* sprite,
                      const char* key, Color outline, const GameSprites& art, std::function<void()> onClick) {
    Button* button = Pressable(s, name, parent, b, art.Get(sprite), std::move(onClick));
    Caption(s, (std::string(name) + "Label").c_str(), &button->gameObject(), {0.5f, 0.5f, 0, 8, b.w - 80, b.h - 50},
            gameui::Text(key), 80, Color::White(), outline, 6);
    return button;
}

void BuildHudButton(GameSceneContext& ctx, DailyWheel* wheel) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The shell shows and hides this holder by scene state; the wheel shows the button inside once
    // the first-time tutorial is over.
    SceneObject* holder = gameui::Stretch(s, "btnDailyWheel", ctx.canvas);
    if (ctx.guiHandler) ctx.guiHandler->btnDailyWheel = holder;
    SceneObject* hud = Place(s, "hudButtonTransform", holder, kHudButton);
    wheel->hudButtonTransform = &hud->transform();

    Image* pill = Picture(s, "WheelTimerPill", hud, {0, 0.5f, kHudTimer.x - kHudButton.x, 4, kHudTimer.w, kHudTimer.h},
                          art.Get("ui/panel"), true);
    pill->raycastTarget = false;
    wheel->lblWheelTimer = Caption(s, "lblWheelTimer", &pill->gameObject(), {0.5f, 0.5f, 22, 2, 190, 70}, "", 54,
                                   kInk);
    Button* button =
        Pressable(s, "btnOpenDailyWheel", hud, {0.5f, 0.5f, 0, 0, kHudButton.w, kHudButton.h},
                  art.Get("ui/button_round_yellow"), [wheel] { wheel->GUI_OpenWheelManually(); }, false);
    SceneObject* b = &button->gameObject();
    Picture(s, "DailyWheelIcon", b, {0.5f, 0.5f, 0, 6, 120, 120}, art.Get("icon/wheel"))->raycastTarget = false;
    Image* dim = Picture(s, "gobUnavailable", b, {0.5f, 0.5f, 0, 0, kHudButton.w - 10, kHudButton.h - 10},
                         art.Get("ui/circle"));
    dim->color = Color::FromHex(0x4B3A5A, 0.42f);
    dim->raycastTarget = false;
    wheel->gobUnavailable = &dim->gameObject();
    Picture(s, "WheelClockIcon", &dim->gameObject(), {1, 0, 6, -6, 70, 70}, art.Get("icon/clock"))->raycastTarget =
        false;
    auto* sparkles = Place(s, "ReadyParticles", hud, {0.5f, 0.5f, 0, 0, kHudButton.w, kHudButton.h})
                         ->AddComponent<UiSparkles>();
    sparkles->sprite = art.Get("fx/sparkle");
    sparkles->color = Color::FromHex(0xFFF2A8);
    wheel->ReadyParticles = sparkles;
    hud->SetActive(false);
}

void BuildRoulette(GameSceneContext& ctx, DailyWheel* wheel, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* roulette = gameui::Stretch(s, "wheelContainer", popup);
    wheel->wheelContainer = roulette;
    Image* banner = Picture(s, "WheelBanner", roulette, kHowBanner, art.Get("ui/panel_pink"), true);
    Caption(s, "Lbl_WR_HOW", &banner->gameObject(), {0.5f, 0.5f, 0, 4, kHowBanner.w - 80, kHowBanner.h - 40},
            gameui::Text("WR_HOW"), 58, Color::White(), kPink, 6);
    Image* disc = Picture(s, "wheelTransform", roulette, {0.5f, 0.5f, 0, kWheelY, kWheelSize, kWheelSize},
                          art.Get("wheel/wheel"));
    disc->raycastTarget = false;
    wheel->wheelTransform = &disc->transform();
    Picture(s, "WheelPointer", roulette, kPointer, art.Get("wheel/pointer"))->raycastTarget = false;
    wheel->btnSpin = CaptionButton(s, "btnSpin", roulette, kSpinButton, "ui/button_green", "WR_SPIN",
                                   Color::FromHex(0x4E8A48), art, [wheel] { wheel->GUI_SpinWheel(); });
}

void BuildPrizePanel(GameSceneContext& ctx, DailyWheel* wheel, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    Image* card = Picture(s, "rewardsContainer", popup, kPrizeCard, art.Get("ui/panel"), true);
    SceneObject* c = &card->gameObject();
    wheel->rewardsContainer = c;
    Caption(s, "Lbl_WR_REWARD_TITLE", c, kPrizeTitle, gameui::Text("WR_REWARD_TITLE"), 96, kPink);
    Picture(s, "PrizeGlow", c, {0.5f, 1, 0, -190, 520, 480}, art.Get("ui/glow"))->raycastTarget = false;
    Image* picture = Picture(s, "productImage", c, kPrizePicture, nullptr);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    wheel->productImage = picture;
    wheel->productQuantity =
        Caption(s, "productQuantity", c, kPrizeQuantity, "", 100, Color::White(), kInk, 10);
    Label* desc = Caption(s, "productDescription", c, kPrizeDescription, "", 58, kInk);
    desc->bold = false;
    wheel->productDescription = desc;
    wheel->btnReSpin = CaptionButton(s, "btnReSpin", c, kReSpin, "ui/button_blue", "WR_RESPIN",
                                     Color::FromHex(0x3F6FA0), art, [wheel] { wheel->GUI_SpinWithAds(); });
    CaptionButton(s, "btnCollectPrize", c, kCollect, "ui/button_green", "WR_RECEIVE", Color::FromHex(0x4E8A48),
                  art, [wheel] { wheel->GUI_HideDailyWheel(); });
    c->SetActive(false);
}
} // namespace

DailyWheel* BuildDailyWheel(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    auto* wheel = s.CreateObject("DailyWheel")->AddComponent<DailyWheel>();
    wheel->gameHandler = ctx.gameHandler;
    wheel->rewards = DailyWheelReward::Load([&art](const std::string& name) { return art.Get(name); });
    if (ctx.guiHandler) ctx.guiHandler->dailyWheel = wheel;
    BuildHudButton(ctx, wheel);

    // The pop-up: a dim that swallows taps, the shine behind everything, then the two views.
    SceneObject* popup = gameui::Stretch(s, "dailyWheelContainer", ctx.canvas);
    auto* dim = popup->AddComponent<Image>();
    dim->sprite = art.Get("ui/white");
    dim->color = Color::FromHex(0x3A2A4A, 0.72f);
    wheel->dailyWheelContainer = popup;
    Image* shine = Picture(s, "shineTransform", popup, {0.5f, 0.5f, 0, kWheelY, kShineSize, kShineSize},
                           art.Get("ui/shine"));
    shine->raycastTarget = false;
    shine->color = Color::FromHex(0xFFF3C0, 0.8f);
    wheel->shineTransform = &shine->transform();
    BuildRoulette(ctx, wheel, popup);
    BuildPrizePanel(ctx, wheel, popup);
    Button* close = Pressable(s, "btnCloseDailyWheel", popup, kClose, art.Get("ui/button_round_pink"),
                              [wheel] { wheel->GUI_HideDailyWheel(); }, false);
    Picture(s, "CloseWheelIcon", &close->gameObject(), {0.5f, 0.5f, 0, 4, 76, 76}, art.Get("icon/close"))
        ->raycastTarget = false;
    popup->SetActive(false);
    return wheel;
}
