// The lobby's coin pill, top left of the title panel (it leaves with the lobby), drawn like the run's.
#include "game/presentation/CoinBalance.h"
#include "game/presentation/CounterText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
// The widths add up across the 250 wide pill: the icon takes 10 to 106, the digits 112 to 226, and
// 24 stay free at the right. Changing one size means checking the others.
constexpr float kPillWidth = 250, kPillHeight = 116, kMargin = 40;
constexpr float kCoinIconSize = 96, kIconInset = 10;
constexpr float kDigitsWidth = 114, kDigitsInset = 24, kDigitsSize = 64;
constexpr Color kCoinInk = Color::FromHex(0x5b3f63);
} // namespace

void GameScene::BuildLobbyCoins(GameSceneContext& ctx) {
    // Without a title panel the pill goes straight on the canvas, where it no longer leaves with
    // the lobby; without a canvas either, nothing is built.
    SceneObject* panel =
        ctx.gameHandler && ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    if (!panel) return;
    Scene& s = *ctx.scene;
    SceneObject* pill =
        gameui::Rect(s, "LobbyCoinCounter", panel, 0, 1, kMargin, -kMargin, kPillWidth, kPillHeight);
    auto* back = pill->AddComponent<Image>();
    back->sprite = ctx.sprites->Get("ui/panel");
    back->type = Image::Type::Sliced;
    // Neither the pill nor its icon takes taps.
    back->raycastTarget = false;
    auto* icon = gameui::Rect(s, "LobbyCoinIcon", pill, 0, 0.5f, kIconInset, 2, kCoinIconSize, kCoinIconSize)
                     ->AddComponent<Image>();
    icon->sprite = ctx.sprites->Get("icon/coin");
    icon->raycastTarget = false;
    auto* digits = gameui::Rect(s, "lbl_lobbyCoins", pill, 1, 0.5f, -kDigitsInset, 2, kDigitsWidth, 96)
                       ->AddComponent<Label>();
    digits->fontSize = kDigitsSize;
    digits->bold = true;
    digits->color = kCoinInk;
    // Right alignment pins the last digit, so a longer balance grows towards the icon.
    digits->alignment = TextAlign::Right;
    CounterText::Setup(digits);
    pill->AddComponent<CoinBalance>()->label = digits;
}
