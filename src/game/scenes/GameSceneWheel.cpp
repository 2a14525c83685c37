/*
 * Builds the object tree of the daily wheel and hands its parts to the `DailyWheel` component,
 * which the callbacks wired here call back into. `BuildDailyWheel` creates that component first,
 * since the helpers store their labels, transforms and buttons in its fields and capture its
 * pointer in click handlers. The HUD button goes under its own holder on the canvas; the pop-up
 * holds the wheel view and the prize view as siblings. Captions of the wide buttons go into
 * `LabelsHandler` fields instead, without text. Sibling order matters throughout, because later
 * children lie above earlier ones.
 */
#include "game/scenes/GameSceneWheel.h"

#include "game/presentation/CoinBalance.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/UiSparkles.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/tutorial/TutorialHelper.h"
#include "game/wheel/DailyWheel.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;
using kit::ButtonDef;
using kit::Decor;
using kit::ImageDef;
using kit::LabelDef;
using Box = kit::Place;

namespace {
// Layout, canvas units of the 1080×1920 reference.
// Under the title, left, clear of the lobby's coin pill in the corner.
constexpr Box kHudButton{0, 1, 28, -432, 156, 156};
constexpr Box kHudFace{0.5f, 0.5f, 0, 0, kHudButton.w, kHudButton.h}; // the round button fills its place
constexpr Box kHudIcon{0.5f, 0.5f, 0, 6, 110, 110};
// 146 × 146 inside the 156-unit button, so a 5-unit rim of the button stays undimmed all round.
constexpr Box kHudUnavailable{0.5f, 0.5f, 0, 0, kHudButton.w - 10, kHudButton.h - 10};
constexpr Box kHudClock{1, 0, 6, -6, 70, 70};
// The pill starts at 124 and the button ends at 156, so its first 32 units are tucked under the
// button.
constexpr Box kHudTimer{0, 0.5f, 124, -4, 236, 86}; // from the button's left edge
// Shifted right by 20: in the 236-wide pill the text runs from 48 to 228, clear of the 32 units
// the button covers.
constexpr Box kHudTimerText{0.5f, 0.5f, 20, 2, 180, 66};
constexpr float kWheelY = 60;
constexpr float kWheelSize = 840;
constexpr float kShineSize = 1280;
constexpr Box kWheel{0.5f, 0.5f, 0, kWheelY, kWheelSize, kWheelSize};
constexpr Box kShine{0.5f, 0.5f, 0, kWheelY, kShineSize, kShineSize};
// Centred at 60 + 420 - 30 = 450 and 160 high, it spans 370 to 530, so the tip reaches 110 units
// inside the wheel's top edge at 480.
constexpr Box kPointer{0.5f, 0.5f, 0, kWheelY + kWheelSize / 2 - 30, 120, 160};
// Spans 585 to 755, which leaves 55 units above the pointer's top at 530. A larger wheel pushes
// both up together.
constexpr Box kHowBanner{0.5f, 0.5f, 0, kWheelY + kWheelSize / 2 + 190, 900, 170};
// Centre at 60 - 420 - 170 = -530, top at -435: 75 units below the wheel's lower edge at -360.
constexpr Box kSpinButton{0.5f, 0.5f, 0, kWheelY - kWheelSize / 2 - 170, 560, 190};
constexpr Box kClose{1, 1, -40, -44, 140, 140};
constexpr Box kCloseIcon{0.5f, 0.5f, 0, 4, 76, 76};
constexpr Box kPrizeCard{0.5f, 0.5f, 0, 20, 900, 1320};
constexpr Box kPrizeTitle{0.5f, 1, 0, -60, 760, 150};
constexpr Box kPrizeGlow{0.5f, 1, 0, -190, 520, 480};
constexpr Box kPrizePicture{0.5f, 1, 0, -230, 360, 360};
// Overlaps the picture's lower right corner: the picture ends 590 below the card's top, while this
// box runs from 500 to 630, just above the description at 640.
constexpr Box kPrizeQuantity{0.5f, 1, 180, -500, 260, 130};
constexpr Box kPrizeDescription{0.5f, 1, 0, -640, 760, 210};
// Measured from the card's bottom: this one starts at 260 and the collect button ends at 64 + 170
// = 234, a gap of 26.
constexpr Box kReSpin{0.5f, 0, 0, 260, 600, 170};
constexpr Box kCollect{0.5f, 0, 0, 64, 600, 170};

const Color kGreenOutline = Color::FromHex(0x4E8A48);
const Color kBlueOutline = Color::FromHex(0x3F6FA0);

// A button's caption: its box less `margin`, a little above the middle (the buttons' lip is below).
constexpr Box Inside(const Box& b, float margin) {
    // Only the size of `b` is used, as the result is placed relative to the button itself. The 560
    // × 190 spin button with a margin of 80 gives a 480 × 110 caption; the margin must stay below
    // the shorter side.
    return {0.5f, 0.5f, 0, 8, b.w - margin, b.h - margin};
}
// A wide button whose caption the label binder writes (`caption` is its field there).
Button* CaptionButton(GameSceneContext& ctx, const char* name, SceneObject* parent, const Box& b,
                      const char* sprite, Label* LabelsHandler::*caption, const char* captionName,
                      Color outline, std::function<void()> onClick) {
    // `caption` is a pointer to member, so one helper can fill whichever `LabelsHandler` field the
    // caller names. `ctx.labelsHandler` must be set before the call.
    Scene& s = *ctx.scene;
    Button* button = kit::Spawn(s, ButtonDef{.name = name,
                                             .parent = parent,
                                             .place = b,
                                             .sprite = ctx.sprites->Get(sprite),
                                             .sliced = true,
                                             .onClick = std::move(onClick)});
    // The label is spawned without text but must be stored here, or the binder has no object to
    // write the caption to.
    ctx.labelsHandler->*caption = kit::Spawn(s, LabelDef{.name = captionName,
                                                         .parent = &button->gameObject(),
                                                         .place = Inside(b, 80),
                                                         .size = 80,
                                                         .color = Color::White(),
                                                         .bold = true,
                                                         .outline = outline,
                                                         .outlineWidth = 6});
    return button;
}

void BuildHudButton(GameSceneContext& ctx, DailyWheel* wheel) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The shell shows and hides this holder by scene state; the wheel shows the button inside once
    // the first-time tutorial is over.
    SceneObject* holder = kit::Holder(s, "btnDailyWheel", ctx.canvas);
    // The shell gets the outer holder and the wheel the inner one, so neither switch overrides the
    // other: the button is seen only when both are active.
    ctx.guiHandler->btnDailyWheel = holder;
    SceneObject* hud = kit::Holder(s, "hudButtonTransform", holder, kHudButton);
    wheel->hudButtonTransform = &hud->transform();

    // Spawned before the button so that the button's face covers the pill's left end.
    Image* pill = kit::Spawn(s, ImageDef{.name = "WheelTimerPill",
                                         .parent = hud,
                                         .place = kHudTimer,
                                         .sprite = art.Get("ui/panel"),
                                         .sliced = true,
                                         .catchTaps = false});
    wheel->lblWheelTimer = kit::Spawn(s, LabelDef{.name = "lblWheelTimer",
                                                  .parent = &pill->gameObject(),
                                                  .place = kHudTimerText,
                                                  .size = 50,
                                                  .bold = true});
    Button* button = kit::Spawn(s, ButtonDef{.name = "btnOpenDailyWheel",
                                             .parent = hud,
                                             .place = kHudFace,
                                             .sprite = art.Get("ui/button_round_yellow"),
                                             .onClick = [wheel, hud, room = ctx.roomHandler] {
                                                 // Not over the room tour's next card nor during a
                                                 // glide between views (see the store).
                                                 if (room->BetweenViews()) return;
                                                 // The helper is looked up at each tap, not captured,
                                                 // so the button also works when there is no
                                                 // instance. `hud` tells the helper which control was
                                                 // tapped.
                                                 if (TutorialHelper::Instance &&
                                                     !TutorialHelper::Instance->RoomTutorialAllowsTap(hud))
                                                     return;
                                                 wheel->GUI_OpenWheelManually();
                                             }});
    SceneObject* b = &button->gameObject();
    Decor(s, "DailyWheelIcon", b, kHudIcon, art.Get("icon/wheel"));
    // The dim is a child of the button and the clock a child of the dim, so switching
    // `gobUnavailable` shows or hides both at once.
    Image* dim = Decor(s, "gobUnavailable", b, kHudUnavailable, art.Get("ui/circle"));
    dim->color = Color::FromHex(0x4B3A5A, 0.42f);
    wheel->gobUnavailable = &dim->gameObject();
    Decor(s, "WheelClockIcon", &dim->gameObject(), kHudClock, art.Get("icon/clock"));
    // Hangs from `hud` after the button, so the sparkles lie above its face and disappear with it.
    auto* sparkles = kit::Holder(s, "ReadyParticles", hud, kHudFace)->AddComponent<UiSparkles>();
    sparkles->sprite = art.Get("fx/sparkle");
    sparkles->color = Color::FromHex(0xFFF2A8);
    wheel->ReadyParticles = sparkles;
    // Starts hidden while the holder stays active; the wheel switches this object on through
    // `hudButtonTransform`.
    hud->SetActive(false);
}

void BuildRoulette(GameSceneContext& ctx, DailyWheel* wheel, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // One parent for the banner, disc, pointer and spin button, so the whole view can be switched
    // off when the prize panel takes its place.
    SceneObject* roulette = kit::Holder(s, "wheelContainer", popup);
    wheel->wheelContainer = roulette;
    Image* banner = kit::Spawn(s, ImageDef{.name = "WheelBanner",
                                           .parent = roulette,
                                           .place = kHowBanner,
                                           .sprite = art.Get("ui/panel_pink"),
                                           .sliced = true,
                                           .catchTaps = false});
    ctx.labelsHandler->Lbl_WR_How = kit::Spawn(s, LabelDef{.name = "Lbl_WR_How",
                                                           .parent = &banner->gameObject(),
                                                           .place = Inside(kHowBanner, 80),
                                                           .size = 58,
                                                           .color = Color::White(),
                                                           .bold = true,
                                                           .outline = Color::FromHex(0xB8405F),
                                                           .outlineWidth = 6}); // 5.3:1 behind white
    // The wheel gets the transform of the disc alone. The pointer is its sibling, not its child,
    // so turning the disc leaves the pointer still.
    Image* disc = Decor(s, "wheelTransform", roulette, kWheel, art.Get("wheel/wheel"));
    wheel->wheelTransform = &disc->transform();
    // Spawned after the disc, as its tip has to lie over the rim.
    Decor(s, "WheelPointer", roulette, kPointer, art.Get("wheel/pointer"));
    wheel->btnSpin =
        CaptionButton(ctx, "btnSpin", roulette, kSpinButton, "ui/button_green", &LabelsHandler::Lbl_WR_Spin,
                      "Lbl_WR_Spin", kGreenOutline, [wheel] { wheel->GUI_SpinWheel(); });
}

void BuildPrizePanel(GameSceneContext& ctx, DailyWheel* wheel, SceneObject* popup) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The promo panel's rewards page already answers to "rewardsContainer".
    SceneObject* c = kit::Card(s, "wheelRewardsContainer", popup, art, kPrizeCard);
    // The card has to carry everything of the prize view, since this single reference is what
    // switches the view.
    wheel->rewardsContainer = c;
    ctx.labelsHandler->Lbl_WR_Title = kit::Spawn(s, LabelDef{.name = "Lbl_WR_Title",
                                                             .parent = c,
                                                             .place = kPrizeTitle,
                                                             .size = 96,
                                                             .color = kit::kPink,
                                                             .bold = true});
    Decor(s, "PrizeGlow", c, kPrizeGlow, art.Get("ui/glow"));
    // No sprite yet: the picture depends on the prize. `preserveAspect` keeps pictures of other
    // proportions undistorted in the square box. Coming after the glow, it lies in front of it.
    wheel->productImage = kit::Spawn(s, ImageDef{.name = "productImage",
                                                 .parent = c,
                                                 .place = kPrizePicture,
                                                 .catchTaps = false,
                                                 .preserveAspect = true});
    // Must follow the picture, whose corner it overlaps; the thick outline keeps the white digits
    // readable there.
    wheel->productQuantity = kit::Spawn(s, LabelDef{.name = "productQuantity",
                                                    .parent = c,
                                                    .place = kPrizeQuantity,
                                                    .size = 100,
                                                    .color = Color::White(),
                                                    .bold = true,
                                                    .outline = kit::kInk,
                                                    .outlineWidth = 10});
    wheel->productDescription = kit::Spawn(
        s, LabelDef{.name = "productDescription", .parent = c, .place = kPrizeDescription, .size = 58});
    wheel->btnReSpin =
        CaptionButton(ctx, "btnReSpin", c, kReSpin, "ui/button_blue", &LabelsHandler::Lbl_WR_Respin,
                      "Lbl_WR_Respin", kBlueOutline, [wheel] { wheel->GUI_SpinWithAds(); });
    // The button is not kept, unlike the other two wide ones. Its tap runs the same
    // `GUI_HideDailyWheel` as the close button, so both exits share one path.
    CaptionButton(ctx, "btnCollectPrize", c, kCollect, "ui/button_green", &LabelsHandler::Lbl_WR_Receive,
                  "Lbl_WR_Receive", kGreenOutline, [wheel] { wheel->GUI_HideDailyWheel(); });
    // Hidden from the start, so the pop-up first opens on the wheel view.
    c->SetActive(false);
}
} // namespace

// Needs the canvas, the handlers and built sprites in `ctx`, because pointers are copied out of it
// here and sprites are looked up at once. The handlers captured by the callbacks must outlive the
// buttons.
DailyWheel* BuildDailyWheel(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // The component lives on an object of its own, outside the pop-up, so closing the pop-up does
    // not deactivate it.
    auto* wheel = s.CreateObject("DailyWheel")->AddComponent<DailyWheel>();
    wheel->gameHandler = ctx.gameHandler;
    wheel->coinsShopHandler = ctx.coinStoreHandler;
    // Each reward's picture is resolved by name through the sprite set; an unknown name yields a
    // null sprite.
    wheel->rewards = DailyWheelReward::Load([&art](const std::string& name) { return art.Get(name); });
    ctx.guiHandler->dailyWheel_OnEnteredLobby = [wheel] { wheel->OnEnteredLobby(); };
    BuildHudButton(ctx, wheel);

    // The pop-up: a dim that swallows taps, the shine behind everything, then the two views.
    SceneObject* popup = kit::Backdrop(s, "dailyWheelContainer", ctx.canvas, art);
    // Replaces the backdrop's colour with a purple at 0.72 opacity; this relies on the returned
    // object carrying the `Image` itself.
    popup->GetComponent<Image>()->color = Color::FromHex(0x3A2A4A, 0.72f);
    wheel->dailyWheelContainer = popup;
    // `->` binds tighter than `&`, so the address stored is that of the transform, not of the
    // image. The shine comes first among the children to stay behind both views.
    wheel->shineTransform = &kit::Spawn(s, ImageDef{.name = "shineTransform",
                                                    .parent = popup,
                                                    .place = kShine,
                                                    .sprite = art.Get("ui/shine"),
                                                    .color = Color::FromHex(0xFFF3C0, 0.8f),
                                                    .catchTaps = false})
                                 ->transform();
    BuildRoulette(ctx, wheel, popup);
    BuildPrizePanel(ctx, wheel, popup);
    // Child of the pop-up rather than of a view, and spawned after both, so it lies above them and
    // stays in place when they swap.
    Button* close = kit::Spawn(s, ButtonDef{.name = "btnCloseDailyWheel",
                                            .parent = popup,
                                            .place = kClose,
                                            .sprite = art.Get("ui/button_round_pink"),
                                            .onClick = [wheel] { wheel->GUI_HideDailyWheel(); }});
    Decor(s, "CloseWheelIcon", &close->gameObject(), kCloseIcon, art.Get("icon/close"));
    // The `Popup` component and the wheel refer to the same button; replacing it means updating
    // both.
    popup->AddComponent<Popup>()->closeButton = close;
    wheel->btnCloseDailyWheel = close;
    wheel->popupRoot = ctx.canvas;
    // The lobby's coin pill, built before the wheel (the wiring check names a missing one).
    if (SceneObject* pill = s.Find("LobbyCoinCounter")) wheel->lobbyCoins = pill->GetComponent<CoinBalance>();
    // Done last, once the tree is complete: the pop-up stays closed until the wheel opens it.
    popup->SetActive(false);
    return wheel;
}
