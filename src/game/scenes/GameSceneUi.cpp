// The gameplay screen (tap area, score, coins, back button, tap hint); the end-of-run panel has its own
// builder (GameSceneEndOfRun.cpp).
#include "game/presentation/AudioButton.h"
#include "game/presentation/CounterText.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizedText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
using kit::kInk;
using kit::kPink;
// The coin pill (24 from the right edge, 250 wide) and a gap, on both sides so the score stays centred.
constexpr float kScoreSideRoom = 24 + 250 + 20;

Label* AddLabel(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x, float y,
                float w, float h, const std::string& text, float size, Color color, bool bold = false) {
    SceneObject* o = gameui::Rect(s, name, parent, ax, ay, x, y, w, h);
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    l->autoSize = true; // as every caption: shrinks to its box rather than spill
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
    kit::Outline(score, kInk, 12);
    // Spans the room between the back button and the coin pill at every width (the canvas is narrower
    // on tall screens), so a long goal like "0/1000" shrinks instead of touching the pill.
    RectTransform* scoreRect = score->gameObject().GetComponent<RectTransform>();
    scoreRect->anchorMin.x = 0;
    scoreRect->anchorMax.x = 1;
    scoreRect->sizeDelta.x = -2 * kScoreSideRoom;
    score->wordWrap = false; // one line, shrunk to fit
    gh->lbl_scoreText = score;
    Label* level =
        AddLabel(s, "lbl_levelTitle", ui, 0.5f, 1, 0, scoreTop - 180, 700, 90, "", 64, Color::White(), true);
    kit::Outline(level, kPink, 7);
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
    kit::Outline(hintText, kInk, 7);
    hintText->gameObject().AddComponent<LocalizedText>()->key = "TAP_TO_DROP";
    gh->tapSprites = {art.Get("ui/tap_0"), art.Get("ui/tap_1")};

    ui->SetActive(false);
}
