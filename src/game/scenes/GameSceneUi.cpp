// The gameplay screen (tap area, score, coins, back button, tap hint); the end-of-run panel has its own
// builder (GameSceneEndOfRun.cpp).
#include "game/presentation/CounterText.h"
#include "game/presentation/LocalizedText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;
using kit::ImageDef;
using kit::LabelDef;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace hud {
// The band below the top edge is the lane of the moving cat (the first cat of a run comes in at its
// top, the later ones lower): the HUD is one row under it, the score between the two controls.
constexpr float kTop = -540;
constexpr kit::Place kScore{0.5f, 1, 0, kTop, 460, 190};
// The coin pill (24 from the right edge, 250 wide) and a gap, on both sides so the score stays centred.
constexpr float kScoreSideRoom = 24 + 250 + 20;
constexpr kit::Place kLevel{0.5f, 1, 0, kTop - 180, 700, 90};
constexpr kit::Place kCoinPill{1, 1, -24, kTop - 30, 250, 116};
constexpr kit::Place kCoinIcon{0, 0.5f, 10, 2, 96, 96};
// The digits keep clear of the icon (which ends 106 px in) and of the pill's rounded end.
constexpr kit::Place kCoins{1, 0.5f, -24, 2, 114, 96};
constexpr kit::Place kBack{0, 1, 24, kTop - 18, 140, 140};
constexpr kit::Place kBackIcon{0.5f, 0.5f, 0, 6, 86, 86};
// Over the play area, below the score and the level's name; sized to the sprite's 120×166.
constexpr kit::Place kTapHint{0.5f, 0.5f, 150, -60, 210, 290};
constexpr kit::Place kTapCaption{0.5f, 0, 0, -84, 420, 80};

// The score spans the room between the back button and the coin pill at every width (the canvas is
// narrower on tall screens), so a long goal like "0/1000" shrinks instead of touching the pill.
Label* Score(Scene& s, SceneObject* ui) {
    Label* score = kit::Spawn(s, LabelDef{.name = "lbl_scoreText",
                                          .parent = ui,
                                          .place = kScore,
                                          .text = "0/5",
                                          .size = 150,
                                          .color = Color::White(),
                                          .bold = true,
                                          .outline = kit::kInk,
                                          .outlineWidth = 12});
    RectTransform* rect = score->gameObject().GetComponent<RectTransform>();
    rect->anchorMin.x = 0;
    rect->anchorMax.x = 1;
    rect->sizeDelta.x = -2 * kScoreSideRoom;
    score->wordWrap = false; // one line, shrunk to fit
    return score;
}

Label* CoinPill(Scene& s, const GameSprites& art, SceneObject* ui) {
    Image* pill = kit::Spawn(s, ImageDef{.name = "CoinCounter",
                                         .parent = ui,
                                         .place = kCoinPill,
                                         .sprite = art.Get("ui/panel"),
                                         .sliced = true});
    kit::Spawn(s, ImageDef{.name = "CoinIcon",
                           .parent = &pill->gameObject(),
                           .place = kCoinIcon,
                           .sprite = art.Get("icon/coin")});
    Label* coins = kit::Spawn(s, LabelDef{.name = "lbl_gameplayCoins",
                                          .parent = &pill->gameObject(),
                                          .place = kCoins,
                                          .text = "0",
                                          .size = 64,
                                          .bold = true});
    CounterText::Setup(coins);
    coins->alignment = TextAlign::Right;
    return coins;
}

Image* TapHint(Scene& s, const GameSprites& art, SceneObject* ui) {
    Image* hint = kit::Spawn(s, ImageDef{.name = "img_tap",
                                         .parent = ui,
                                         .place = kTapHint,
                                         .sprite = art.Get("ui/tap_0"),
                                         .catchTaps = false});
    Label* caption = kit::Spawn(s, LabelDef{.name = "lbl_tapToDrop",
                                            .parent = &hint->gameObject(),
                                            .place = kTapCaption,
                                            .text = gameui::Text("TAP_TO_DROP"),
                                            .size = 54,
                                            .color = Color::White(),
                                            .bold = true,
                                            .outline = kit::kInk,
                                            .outlineWidth = 7});
    caption->gameObject().AddComponent<LocalizedText>()->key = "TAP_TO_DROP";
    return hint;
}
} // namespace hud
} // namespace

void GameScene::BuildGameplayUi(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GameHandler* gh = ctx.gameHandler;

    SceneObject* ui = kit::Holder(s, "gamePlay_UI", ctx.canvas);
    gh->gamePlay_UI = ui;

    // First child, so every other control of the screen lies above it.
    SceneObject* tap = &kit::Cover(s, "TapArea", ui, nullptr, Color::Clear(), true)->gameObject();
    auto* tapButton = tap->AddComponent<Button>();
    tapButton->pressedTint = Color::White();
    tapButton->AddOnClick([ch = ctx.catHandler] { ch->GUI_DropCat(); });

    gh->lbl_scoreText = hud::Score(s, ui);
    gh->lbl_levelTitle = kit::Spawn(s, LabelDef{.name = "lbl_levelTitle",
                                                .parent = ui,
                                                .place = hud::kLevel,
                                                .size = 64,
                                                .color = Color::White(),
                                                .bold = true,
                                                .outline = kit::kPink,
                                                .outlineWidth = 7});
    gh->lbl_gameplayCoins = hud::CoinPill(s, art, ui);

    Button* back =
        kit::IconButton(s, "goLobbyButton", ui, hud::kBack, art.Get("ui/button_round_orange"), "BackIcon",
                        hud::kBackIcon, art.Get("icon/home"), [gh] { gh->GUI_ReturnMenu(); });
    gh->goLobbyButton = &back->gameObject();

    gh->img_tap = hud::TapHint(s, art, ui);
    gh->tapSprites = {art.Get("ui/tap_0"), art.Get("ui/tap_1")};

    ui->SetActive(false);
}
