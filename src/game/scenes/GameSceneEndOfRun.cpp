// The end-of-run panel: a dim over the run and a card with the run's title, the cats stacked and the
// coins earned (each an icon and a number centred as a pair), the home button and the ▶ button, whose
// caption says what it does ("Next level" after a completed level, "Play again" after a topple).
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/StatRow.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/stacking/EndOfRunCard.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;
using kit::ButtonDef;
using kit::ImageDef;
using kit::LabelDef;
using kit::Place;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace end_of_run {
constexpr Place kCard{0.5f, 0.5f, 0, 60, 900, 1140};
// From the card's top: the title has room for two lines above its caption at every screen size.
constexpr float kRowW = 800;
constexpr Place kTitle{0.5f, 1, 0, -50, kRowW, 220};
constexpr float kTitleSize = 80;
// Each stat: a caption over a centred icon-and-number row.
constexpr float kCaptionH = 80, kCaptionSize = 58, kRowH = 150, kIconSize = 120, kNumberSize = 140;
constexpr Place kScoreCaption{0.5f, 1, 0, -330, kRowW, kCaptionH};
constexpr Place kScoreRow{0.5f, 1, 0, -415, kRowW, kRowH};
constexpr Place kCoinsCaption{0.5f, 1, 0, -585, kRowW, kCaptionH};
constexpr Place kCoinsRow{0.5f, 1, 0, -670, kRowW, kRowH};
constexpr Place kStatIcon{0.5f, 0.5f, 0, 0, kIconSize, kIconSize};
constexpr Place kStatNumber{0.5f, 0.5f, 0, 0, kRowW, kRowH};
// Along the bottom: home (round) and the wide ▶ button with its caption right of the icon. The
// button takes the card's width, so the Spanish captions ("Siguiente nivel", "Jugar otra vez") keep
// the English size.
constexpr float kButtonsBottom = 70, kPlayH = 190;
constexpr Place kHome{0.5f, 0, -310, kButtonsBottom, 190, 190};
constexpr Place kHomeIcon{0.5f, 0.5f, 0, 6, 104, 104};
constexpr Place kPlay{0.5f, 0, 120, kButtonsBottom, 590, kPlayH};
constexpr Place kPlayIcon{0, 0.5f, 34, 6, 96, 96};
constexpr Place kPlayCaption{0.5f, 0.5f, 52, 6, 420, kPlayH - 50};
constexpr float kPlayCaptionSize = 60;
const Color kPlayOutline = Color::FromHex(0x4E8A48);

struct Stat {
    const char* caption;
    Place captionPlace;
    const char* row;
    Place rowPlace;
    const char* icon;
    const char* iconSprite;
    const char* number;
};
constexpr Stat kScore{"Lbl_GameOver_Score", kScoreCaption, "ScoreRow",      kScoreRow,
                      "ScoreIcon",          "icon/cat",    "lbl_totalScore"};
constexpr Stat kCoins{"Lbl_GameOver_Coins", kCoinsCaption, "CoinsRow",      kCoinsRow,
                      "EndCoinIcon",        "icon/coin",   "lbl_totalCoins"};

Label* Title(Scene& s, const char* name, SceneObject* card) {
    Label* title = kit::Spawn(s, LabelDef{.name = name,
                                          .parent = card,
                                          .place = kTitle,
                                          .size = kTitleSize,
                                          .color = kit::kPink,
                                          .bold = true});
    title->fontSizeMin = kTitleSize * 0.6f;
    return title;
}

// A stat's caption and its row; returns the number's label.
Label* StatBlock(Scene& s, const GameSprites& art, SceneObject* card, const Stat& stat, Label** captionOut) {
    *captionOut = kit::Spawn(
        s, LabelDef{.name = stat.caption, .parent = card, .place = stat.captionPlace, .size = kCaptionSize});
    SceneObject* row = kit::Holder(s, stat.row, card, stat.rowPlace);
    Image* pic = kit::Spawn(
        s,
        ImageDef{.name = stat.icon, .parent = row, .place = kStatIcon, .sprite = art.Get(stat.iconSprite)});
    Label* value = kit::Spawn(s, LabelDef{.name = stat.number,
                                          .parent = row,
                                          .place = kStatNumber,
                                          .text = "0",
                                          .size = kNumberSize,
                                          .bold = true});
    value->wordWrap = false;
    auto* layout = row->AddComponent<StatRow>();
    layout->icon = pic->gameObject().GetComponent<RectTransform>();
    layout->value = value;
    return value;
}

Label* PlayCaption(Scene& s, const char* name, SceneObject* button) {
    Label* l = kit::Spawn(s, LabelDef{.name = name,
                                      .parent = button,
                                      .place = kPlayCaption,
                                      .size = kPlayCaptionSize,
                                      .color = Color::White(),
                                      .bold = true,
                                      .outline = kPlayOutline,
                                      .outlineWidth = 6});
    l->wordWrap = false;
    return l;
}

// The ▶ button with its two captions (one shows at a time) and the home button.
void Buttons(Scene& s, const GameSprites& art, GameSceneContext& ctx, SceneObject* card) {
    GameOverHandler* go = ctx.gameOverHandler;
    GameHandler* gh = ctx.gameHandler;
    LabelsHandler* labels = ctx.labelsHandler;
    Button* again = kit::Spawn(s, ButtonDef{.name = "PlayAgainButton",
                                            .parent = card,
                                            .place = kPlay,
                                            .sprite = art.Get("ui/button_green"),
                                            .sliced = true,
                                            .onClick = [go] { go->GUI_RestartGame(); }});
    kit::Spawn(s, ImageDef{.name = "PlayAgainIcon",
                           .parent = &again->gameObject(),
                           .place = kPlayIcon,
                           .sprite = art.Get("icon/play")});
    labels->Lbl_EndOfRun_Next = PlayCaption(s, "Lbl_EndOfRun_Next", &again->gameObject());
    labels->Lbl_EndOfRun_Again = PlayCaption(s, "Lbl_EndOfRun_Again", &again->gameObject());
    kit::IconButton(s, "HomeButton", card, kHome, art.Get("ui/button_round_orange"), "HomeIcon", kHomeIcon,
                    art.Get("icon/home"), [gh] { gh->GUI_ReturnMenu(); });
}
} // namespace end_of_run
} // namespace

void GameScene::BuildEndOfRunUi(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GameHandler* gh = ctx.gameHandler;
    LabelsHandler* labels = ctx.labelsHandler;

    SceneObject* panel = kit::Backdrop(s, "Game_Over_UI", ctx.canvas, art);
    ctx.gameOverHandler->Game_Over_UI = panel;
    SceneObject* card = kit::Card(s, "EndOfRunCard", panel, art, end_of_run::kCard);

    labels->Lbl_GameOver_Title = end_of_run::Title(s, "Lbl_GameOver_Title", card);
    labels->Lbl_LevelComplete_Title = end_of_run::Title(s, "Lbl_LevelComplete_Title", card);
    gh->lbl_totalScore = end_of_run::StatBlock(s, art, card, end_of_run::kScore, &labels->Lbl_GameOver_Score);
    gh->lbl_totalCoins = end_of_run::StatBlock(s, art, card, end_of_run::kCoins, &labels->Lbl_GameOver_Coins);
    end_of_run::Buttons(s, art, ctx, card);

    auto* look = panel->AddComponent<EndOfRunCard>();
    look->gameHandler = gh;
    look->card = &card->transform();
    look->cardGroup = card->AddComponent<CanvasGroup>();
    look->levelCompleteTitle = &labels->Lbl_LevelComplete_Title->gameObject();
    look->toppleTitle = &labels->Lbl_GameOver_Title->gameObject();
    look->nextLevelCaption = &labels->Lbl_EndOfRun_Next->gameObject();
    look->playAgainCaption = &labels->Lbl_EndOfRun_Again->gameObject();
    look->hudCoinPill = gh->lbl_gameplayCoins->gameObject().parent(); // BuildGameplayUi made it
    panel->SetActive(false);

    SceneObject* levelComplete = kit::Holder(s, "LevelComplete_UI", ctx.canvas);
    ctx.gameOverHandler->LevelComplete_UI = levelComplete;
    levelComplete->SetActive(false);
}
