// The end-of-run panel: a dim over the run and a card with the run's title, the cats stacked and the
// coins earned (each an icon and a number centred as a pair), the home button and the ▶ button, whose
// caption says what it does ("Next level" after a completed level, "Play again" after a topple).
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/StatRow.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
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
using widgets::Box;

namespace {
constexpr float kEndCardW = 900, kEndCardH = 1140, kEndCardY = 60;
// From the card's top: the title has room for two lines above its caption at every screen size.
constexpr float kTitleTop = -50, kTitleH = 220, kTitleSize = 80;
constexpr float kRowW = 800, kEndCaptionH = 80, kEndCaptionSize = 58;
constexpr float kScoreCaptionTop = -330, kScoreRowTop = -415;
constexpr float kCoinsCaptionTop = -585, kCoinsRowTop = -670;
constexpr float kRowH = 150, kEndIconSize = 120, kNumberSize = 140;
// Along the bottom: home (round) and the wide ▶ button with its caption right of the icon. The
// button takes the card's width, so the Spanish captions ("Siguiente nivel", "Jugar otra vez") keep
// the English size.
constexpr float kButtonsBottom = 70, kHomeX = -310, kHomeSize = 190;
constexpr float kPlayX = 120, kPlayW = 590, kPlayH = 190, kPlayIcon = 96;
constexpr float kPlayIconLeft = 34, kPlayCaptionX = 52, kPlayCaptionW = 420, kPlayCaptionSize = 60;
const Color kPlayOutline = Color::FromHex(0x4E8A48);

Label* Title(Scene& s, const char* name, SceneObject* card) {
    Label* title = widgets::Text(s, name, card, {0.5f, 1, 0, kTitleTop, kRowW, kTitleH}, kTitleSize,
                                 widgets::kPink, true);
    title->fontSizeMin = kTitleSize * 0.6f;
    return title;
}

// A caption over a centred icon-and-number row; returns the number's label.
Label* StatBlock(Scene& s, const GameSprites& art, SceneObject* card, const char* caption, float captionTop,
                 const char* row, float rowTop, const char* icon, const char* iconSprite, const char* number,
                 Label** captionOut) {
    *captionOut =
        widgets::Text(s, caption, card, {0.5f, 1, 0, captionTop, kRowW, kEndCaptionH}, kEndCaptionSize);
    SceneObject* r = gameui::Rect(s, row, card, 0.5f, 1, 0, rowTop, kRowW, kRowH);
    Image* pic =
        widgets::Picture(s, icon, r, {0.5f, 0.5f, 0, 0, kEndIconSize, kEndIconSize}, art.Get(iconSprite));
    Label* value =
        widgets::Text(s, number, r, {0.5f, 0.5f, 0, 0, kRowW, kRowH}, kNumberSize, widgets::kInk, true);
    value->SetText("0");
    value->wordWrap = false;
    auto* layout = r->AddComponent<StatRow>();
    layout->icon = pic->gameObject().GetComponent<RectTransform>();
    layout->value = value;
    return value;
}

Label* PlayCaption(Scene& s, const char* name, SceneObject* button) {
    Label* l = widgets::Text(s, name, button, {0.5f, 0.5f, kPlayCaptionX, 6, kPlayCaptionW, kPlayH - 50},
                             kPlayCaptionSize, Color::White(), true);
    l->wordWrap = false;
    l->outlineColor = kPlayOutline;
    l->outlineWidth = 6;
    return l;
}
} // namespace

void GameScene::BuildEndOfRunUi(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GameHandler* gh = ctx.gameHandler;
    GameOverHandler* go = ctx.gameOverHandler;
    LabelsHandler* labels = ctx.labelsHandler;

    SceneObject* panel = widgets::Backdrop(s, "Game_Over_UI", ctx.canvas, art);
    go->Game_Over_UI = panel;
    SceneObject* card =
        widgets::Card(s, "EndOfRunCard", panel, art, {0.5f, 0.5f, 0, kEndCardY, kEndCardW, kEndCardH});

    labels->Lbl_GameOver_Title = Title(s, "Lbl_GameOver_Title", card);
    labels->Lbl_LevelComplete_Title = Title(s, "Lbl_LevelComplete_Title", card);
    gh->lbl_totalScore =
        StatBlock(s, art, card, "Lbl_GameOver_Score", kScoreCaptionTop, "ScoreRow", kScoreRowTop, "ScoreIcon",
                  "icon/cat", "lbl_totalScore", &labels->Lbl_GameOver_Score);
    gh->lbl_totalCoins =
        StatBlock(s, art, card, "Lbl_GameOver_Coins", kCoinsCaptionTop, "CoinsRow", kCoinsRowTop,
                  "EndCoinIcon", "icon/coin", "lbl_totalCoins", &labels->Lbl_GameOver_Coins);

    Button* again = widgets::Pressable(
        s, "PlayAgainButton", card, {0.5f, 0, kPlayX, kButtonsBottom, kPlayW, kPlayH},
        art.Get("ui/button_green"), [go] { go->GUI_RestartGame(); }, true);
    widgets::Picture(s, "PlayAgainIcon", &again->gameObject(),
                     {0, 0.5f, kPlayIconLeft, 6, kPlayIcon, kPlayIcon}, art.Get("icon/play"));
    labels->Lbl_EndOfRun_Next = PlayCaption(s, "Lbl_EndOfRun_Next", &again->gameObject());
    labels->Lbl_EndOfRun_Again = PlayCaption(s, "Lbl_EndOfRun_Again", &again->gameObject());
    Button* home =
        widgets::Pressable(s, "HomeButton", card, {0.5f, 0, kHomeX, kButtonsBottom, kHomeSize, kHomeSize},
                           art.Get("ui/button_round_orange"), [gh] { gh->GUI_ReturnMenu(); });
    widgets::Picture(s, "HomeIcon", &home->gameObject(), {0.5f, 0.5f, 0, 6, 104, 104}, art.Get("icon/home"));

    auto* look = panel->AddComponent<EndOfRunCard>();
    look->gameHandler = gh;
    look->card = &card->transform();
    look->cardGroup = card->AddComponent<CanvasGroup>();
    look->levelCompleteTitle = &labels->Lbl_LevelComplete_Title->gameObject();
    look->toppleTitle = &labels->Lbl_GameOver_Title->gameObject();
    look->nextLevelCaption = &labels->Lbl_EndOfRun_Next->gameObject();
    look->playAgainCaption = &labels->Lbl_EndOfRun_Again->gameObject();
    look->hudCoinPill = gh->lbl_gameplayCoins ? gh->lbl_gameplayCoins->gameObject().parent() : nullptr;
    panel->SetActive(false);

    SceneObject* levelComplete = gameui::Stretch(s, "LevelComplete_UI", ctx.canvas);
    go->LevelComplete_UI = levelComplete;
    levelComplete->SetActive(false);
}
