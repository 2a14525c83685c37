// The gameplay screen (tap area, score, coins, back button, tap hint) and the end-of-run panel.
#include "game/presentation/AudioButton.h"
#include "game/presentation/CounterText.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
const Color kInk = Color::FromHex(0x6B4A6E);
const Color kPink = Color::FromHex(0xE0708A);

Label* AddLabel(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x, float y,
                float w, float h, const std::string& text, float size, Color color, bool bold = false) {
    SceneObject* o = gameui::Rect(s, name, parent, ax, ay, x, y, w, h);
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    return l;
}

Image* AddImage(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x, float y,
                float w, float h, SpritePtr sprite, bool sliced = false) {
    SceneObject* o = gameui::Rect(s, name, parent, ax, ay, x, y, w, h);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

void Outline(Label* l, Color c, float width) {
    l->outlineColor = c;
    l->outlineWidth = width;
}
} // namespace

void GameScene::BuildGameplayUi(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GameHandler* gh = ctx.gameHandler;

    SceneObject* ui = gameui::Stretch(s, "gamePlay_UI", ctx.canvas);
    gh->gamePlay_UI = ui;

    // First child, so every other control of the screen lies above it.
    SceneObject* tap = gameui::Stretch(s, "TapArea", ui);
    auto* tapImg = tap->AddComponent<Image>();
    tapImg->color = Color::Clear();
    CatHandler* ch = ctx.catHandler;
    auto* tapButton = tap->AddComponent<Button>();
    tapButton->pressedTint = Color::White();
    tapButton->AddOnClick([ch] { ch->GUI_DropCat(); });

    // The band below the top edge is the lane of the moving cat (the first cat of a run comes in at
    // its top, the later ones lower): the HUD is one row under it, the score between the two controls.
    const float hudTop = -540;
    const float scoreTop = hudTop;
    Label* score =
        AddLabel(s, "lbl_scoreText", ui, 0.5f, 1, 0, scoreTop, 460, 190, "0/5", 150, Color::White(), true);
    score->autoSize = true;
    Outline(score, kInk, 12);
    gh->lbl_scoreText = score;
    Label* level =
        AddLabel(s, "lbl_levelTitle", ui, 0.5f, 1, 0, scoreTop - 180, 700, 90, "", 64, Color::White(), true);
    Outline(level, kPink, 7);
    gh->lbl_levelTitle = level;

    Image* pill = AddImage(s, "CoinCounter", ui, 1, 1, -24, hudTop - 30, 250, 116, art.Get("ui/panel"), true);
    AddImage(s, "CoinIcon", &pill->gameObject(), 0, 0.5f, 10, 2, 96, 96, art.Get("icon/coin"));
    // The digits keep clear of the icon (which ends 106 px in) and of the pill's rounded end.
    Label* coins =
        AddLabel(s, "lbl_gameplayCoins", &pill->gameObject(), 1, 0.5f, -24, 2, 114, 96, "0", 64, kInk, true);
    CounterText::Setup(coins);
    coins->alignment = TextAlign::Right;
    gh->lbl_gameplayCoins = coins;

    Image* back =
        AddImage(s, "goLobbyButton", ui, 0, 1, 24, hudTop - 18, 140, 140, art.Get("ui/button_round_orange"));
    AddImage(s, "BackIcon", &back->gameObject(), 0.5f, 0.5f, 0, 6, 86, 86, art.Get("icon/home"));
    back->gameObject().AddComponent<AudioButton>()->AddOnClick([gh] { gh->GUI_ReturnMenu(); });
    gh->goLobbyButton = &back->gameObject();

    // Over the play area, below the score and the level's name; sized to the sprite's 120×166.
    Image* hint = AddImage(s, "img_tap", ui, 0.5f, 0.5f, 150, -60, 210, 290, art.Get("ui/tap_0"));
    hint->raycastTarget = false;
    gh->img_tap = hint;
    Label* hintText = AddLabel(s, "lbl_tapToDrop", &hint->gameObject(), 0.5f, 0, 0, -84, 420, 80,
                               gameui::Text("TAP_TO_DROP"), 54, Color::White(), true);
    hintText->autoSize = true;
    Outline(hintText, kInk, 7);
    hintText->gameObject().AddComponent<LocalizedText>()->key = "TAP_TO_DROP";
    gh->tapSprites = {art.Get("ui/tap_0"), art.Get("ui/tap_1")};

    ui->SetActive(false);
}

void GameScene::BuildEndOfRunUi(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GameHandler* gh = ctx.gameHandler;
    GameOverHandler* go = ctx.gameOverHandler;

    SceneObject* panel = gameui::Stretch(s, "Game_Over_UI", ctx.canvas);
    auto* dim = panel->AddComponent<Image>();
    dim->sprite = art.Get("ui/white");
    dim->color = Color::FromHex(0x3A2A4A, 0.55f);
    go->Game_Over_UI = panel;

    Image* card = AddImage(s, "EndOfRunCard", panel, 0.5f, 0.5f, 0, 60, 900, 1060, art.Get("ui/panel"), true);
    SceneObject* c = &card->gameObject();
    Label* title = AddLabel(s, "Lbl_GameOver_Title", c, 0.5f, 1, 0, -60, 800, 200, gameui::Text("GAMEOVER_TITLE"),
                            84, kPink, true);
    title->autoSize = true;
    gh->lbl_endOfRunTitle = title;
    ctx.labelsHandler->Lbl_GameOver_Title = title;
    Label* scoreCaption = AddLabel(s, "Lbl_GameOver_Score", c, 0.5f, 1, 0, -280, 800, 80, "", 58, kInk);
    scoreCaption->autoSize = true;
    ctx.labelsHandler->Lbl_GameOver_Score = scoreCaption;
    AddImage(s, "ScoreIcon", c, 0.5f, 1, -150, -385, 120, 120, art.Get("icon/cat"));
    Label* totalScore = AddLabel(s, "lbl_totalScore", c, 0.5f, 1, 60, -370, 300, 150, "0", 140, kInk, true);
    totalScore->alignment = TextAlign::Left;
    gh->lbl_totalScore = totalScore;
    Label* coinsCaption = AddLabel(s, "Lbl_GameOver_Coins", c, 0.5f, 1, 0, -540, 800, 80, "", 58, kInk);
    coinsCaption->autoSize = true;
    ctx.labelsHandler->Lbl_GameOver_Coins = coinsCaption;
    AddImage(s, "EndCoinIcon", c, 0.5f, 1, -150, -645, 120, 120, art.Get("icon/coin"));
    Label* total = AddLabel(s, "lbl_totalCoins", c, 0.5f, 1, 60, -630, 300, 150, "0", 140, kInk, true);
    total->alignment = TextAlign::Left;
    gh->lbl_totalCoins = total;

    // Play again (the big green one) and back to the lobby.
    Image* again =
        AddImage(s, "PlayAgainButton", c, 0.5f, 0, 90, 70, 480, 190, art.Get("ui/button_green"), true);
    AddImage(s, "PlayAgainIcon", &again->gameObject(), 0.5f, 0.5f, 0, 6, 120, 120, art.Get("icon/play"));
    again->gameObject().AddComponent<AudioButton>()->AddOnClick([go] { go->GUI_RestartGame(); });
    Image* home =
        AddImage(s, "HomeButton", c, 0.5f, 0, -260, 70, 190, 190, art.Get("ui/button_round_orange"));
    AddImage(s, "HomeIcon", &home->gameObject(), 0.5f, 0.5f, 0, 6, 104, 104, art.Get("icon/home"));
    home->gameObject().AddComponent<AudioButton>()->AddOnClick([gh] { gh->GUI_ReturnMenu(); });
    panel->SetActive(false);

    SceneObject* levelComplete = gameui::Stretch(s, "LevelComplete_UI", ctx.canvas);
    go->LevelComplete_UI = levelComplete;
    levelComplete->SetActive(false);
}
