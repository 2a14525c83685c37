// The coin counters of the stores that are not built yet (coin store, bundle store, treat store, toy
// store). They exist from the start and are kept up to date by CoinStoreHandler, waiting in a hidden
// holder; each store's builder moves its counter into place (or hands CoinStoreHandler its own).
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneKit.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
// Where a counter waits, in canvas units of the 1080×1920 reference, until its store places it.
constexpr kit::Place kWaitingCounter{0.5f, 0.5f, 0, 0, 300, 80};
} // namespace

void GameScene::BuildStoreCounters(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    SceneObject* holder = kit::Holder(s, "StoreCoinCounters", ctx.canvas);
    const std::pair<const char*, Label * CoinStoreHandler::*> counters[] = {
        {"lbl_storeCoins", &CoinStoreHandler::lbl_storeCoins},
        {"lbl_IAPStoreCoins", &CoinStoreHandler::lbl_IAPStoreCoins},
        {"lbl_playerCoinsTreats", &CoinStoreHandler::lbl_playerCoinsTreats},
        {"lbl_playerCoinsRescue", &CoinStoreHandler::lbl_playerCoinsRescue}};
    for (const auto& [name, field] : counters) {
        // White until its store colours it; a long balance or large text shrinks inside the store's box.
        cs->*field = kit::Spawn(s, kit::LabelDef{.name = name,
                                                 .parent = holder,
                                                 .place = kWaitingCounter,
                                                 .size = 50,
                                                 .color = Color::White(),
                                                 .bold = true});
    }
    holder->SetActive(false);
}
