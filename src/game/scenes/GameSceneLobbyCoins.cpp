// The lobby's coin pill, top left of the title panel (it leaves with the lobby), drawn like the run's.
#include "game/presentation/CoinBalance.h"
#include "game/presentation/CounterText.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace lobby_coins {
// Anchored to the panel's top left corner, 40 in from the left and 40 down from the top.
constexpr kit::Place kPill{0, 1, 40, -40, 250, 116};
constexpr kit::Place kCoinIcon{0, 0.5f, 10, 2, 96, 96};
// Hangs from the pill's right edge: in the 250 wide pill the box runs from 112 to 226, while the
// icon ends at 106, so 6 units keep the digits off the coin.
constexpr kit::Place kDigits{1, 0.5f, -24, 2, 114, 96};
constexpr float kDigitsSize = 64;
constexpr Color kCoinInk = Color::FromHex(0x5b3f63);

void Build(GameSceneContext& ctx) {
    // BuildLobby sets titleScreen_UI, so it has to run before this for the pill to leave with the
    // lobby. Without a game handler or title panel the pill goes straight on the canvas and does
    // not follow the title panel.
    SceneObject* panel =
        ctx.gameHandler && ctx.gameHandler->titleScreen_UI ? ctx.gameHandler->titleScreen_UI : ctx.canvas;
    if (!panel) return;
    Scene& s = *ctx.scene;
    Image* back = kit::Spawn(s, kit::ImageDef{.name = "LobbyCoinCounter",
                                              .parent = panel,
                                              .place = kPill,
                                              .sprite = ctx.sprites->Get("ui/panel"),
                                              .sliced = true,
                                              .catchTaps = false});
    SceneObject* pill = &back->gameObject();
    kit::Decor(s, "LobbyCoinIcon", pill, kCoinIcon, ctx.sprites->Get("icon/coin"));
    Label* digits = kit::Spawn(s, kit::LabelDef{.name = "lbl_lobbyCoins",
                                                .parent = pill,
                                                .place = kDigits,
                                                .size = kDigitsSize,
                                                .color = kCoinInk,
                                                .bold = true});
    // The right edge stays put, so a longer number grows left towards the coin.
    digits->alignment = TextAlign::Right;
    CounterText::Setup(digits);
    // No text is set here: the label is handed to the CoinBalance on the pill.
    pill->AddComponent<CoinBalance>()->label = digits;
}
} // namespace lobby_coins
} // namespace

void GameScene::BuildLobbyCoins(GameSceneContext& ctx) {
    lobby_coins::Build(ctx);
}
