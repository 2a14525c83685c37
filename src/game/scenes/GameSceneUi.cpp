// The gameplay screen (tap area, score, coins, back button, tap hint) and the end-of-run panel.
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
Label* Text(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x, float y, float w,
            float h, const std::string& text, float size, Color color, bool bold = false) {
    SceneObject* o = gameui::Rect(s, name, parent, ax, ay, x, y, w, h);
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    return l;
}

Image* Picture(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x, float y, float w,
               float h, SpritePtr sprite) {
    SceneObject* o = gameui::Rect(s, name, parent, ax, ay, x, y, w, h);
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    return img;
}

const Color kInk = Color::FromHex(0x5A3A48);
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

    Label* score = Text(s, "lbl_scoreText", ui, 0.5f, 1, 0, -150, 700, 190, "0/5", 150, Color::White(), true);
    score->outlineColor = kInk.WithAlpha(0.85f);
    score->outlineWidth = 10;
    gh->lbl_scoreText = score;
    Label* level = Text(s, "lbl_levelTitle", ui, 0.5f, 1, 0, -300, 700, 90, "Level 1", 60, Color::White(), true);
    level->outlineColor = kInk.WithAlpha(0.7f);
    level->outlineWidth = 5;
    gh->lbl_levelTitle = level;

    Image* pill = Picture(s, "CoinCounter", ui, 1, 1, -40, -60, 320, 120, art.Get("ui/pill"));
    Picture(s, "CoinIcon", &pill->gameObject(), 0, 0.5f, 18, 0, 96, 96, art.Get("icon/coin"));
    Label* coins = Text(s, "lbl_gameplayCoins", &pill->gameObject(), 1, 0.5f, -30, 0, 190, 100, "0", 64, kInk, true);
    coins->alignment = TextAlign::Right;
    gh->lbl_gameplayCoins = coins;

    Image* back = Picture(s, "goLobbyButton", ui, 0, 1, 40, -60, 140, 140, art.Get("ui/button_orange"));
    Picture(s, "BackIcon", &back->gameObject(), 0.5f, 0.5f, 0, 0, 84, 84, art.Get("icon/back"));
    back->gameObject().AddComponent<Button>()->AddOnClick([gh] { gh->GUI_ReturnMenu(); });
    gh->goLobbyButton = &back->gameObject();

    Image* hint = Picture(s, "img_tap", ui, 0.5f, 0, 0, 300, 220, 260, art.Get("ui/tap_0"));
    hint->raycastTarget = false;
    Label* hintText = Text(s, "TapHintLabel", &hint->gameObject(), 0.5f, 0, 0, -110, 700, 90, "Tap to drop the cat!", 56,
                           Color::White(), true);
    hintText->outlineColor = kInk.WithAlpha(0.8f);
    hintText->outlineWidth = 5;
    gh->img_tap = hint;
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
    dim->sprite = art.Get("ui/dim");
    go->Game_Over_UI = panel;

    Image* card = Picture(s, "EndOfRunCard", panel, 0.5f, 0.5f, 0, 40, 880, 1080, art.Get("ui/panel"));
    SceneObject* c = &card->gameObject();
    Text(s, "EndOfRunTitle", c, 0.5f, 1, 0, -70, 800, 130, "What a tower!", 96, Color::FromHex(0xE0708A), true);
    Text(s, "ScoreCaption", c, 0.5f, 1, 0, -230, 800, 70, "Cats stacked", 54, kInk);
    gh->lbl_totalScore = Text(s, "lbl_totalScore", c, 0.5f, 1, 0, -330, 800, 150, "0", 140, kInk, true);
    Text(s, "CoinsCaption", c, 0.5f, 1, 0, -500, 800, 70, "Coins earned", 54, kInk);
    Picture(s, "EndCoinIcon", c, 0.5f, 1, -110, -600, 110, 110, art.Get("icon/coin"));
    Label* total = Text(s, "lbl_totalCoins", c, 0.5f, 1, 60, -590, 260, 130, "0", 110, kInk, true);
    total->alignment = TextAlign::Left;
    gh->lbl_totalCoins = total;

    Image* again = Picture(s, "PlayAgainButton", c, 0.5f, 0, 0, 210, 600, 170, art.Get("ui/button_green"));
    Text(s, "PlayAgainLabel", &again->gameObject(), 0.5f, 0.5f, 0, 0, 560, 150, "Play again", 76, Color::White(), true);
    again->gameObject().AddComponent<Button>()->AddOnClick([go] { go->GUI_RestartGame(); });
    Image* home = Picture(s, "HomeButton", c, 0.5f, 0, 0, 50, 400, 130, art.Get("ui/button_orange"));
    Text(s, "HomeLabel", &home->gameObject(), 0.5f, 0.5f, 0, 0, 380, 120, "Lobby", 60, Color::White(), true);
    home->gameObject().AddComponent<Button>()->AddOnClick([gh] { gh->GUI_ReturnMenu(); });
    panel->SetActive(false);

    SceneObject* levelComplete = gameui::Stretch(s, "LevelComplete_UI", ctx.canvas);
    go->LevelComplete_UI = levelComplete;
    levelComplete->SetActive(false);
}
