#pragma once
// Keeps every coin counter of the stores (coin store, furniture catalog, bundle store, treat store and
// toy store) showing the player's coins, and turns the coin store's shines while it is open. One per
// game scene.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <string>
#include <vector>

namespace mew {
class Label;
}

// The counters made before their stores, waiting hidden until a store's builder moves its own in.
struct CoinStoreCountersRefs {
    mew::Label* lbl_storeCoins = nullptr;
    mew::Label* lbl_IAPStoreCoins = nullptr;
    mew::Label* lbl_playerCoinsTreats = nullptr;
    mew::Label* lbl_playerCoinsRescue = nullptr;
    MEW_REFS("GameScene::BuildStoreCounters", lbl_storeCoins, lbl_IAPStoreCoins, lbl_playerCoinsTreats,
             lbl_playerCoinsRescue)
};
// The furniture catalog's own counter.
struct CoinStoreCatalogRefs {
    mew::Label* lbl_furnitureCoins = nullptr;
    MEW_REFS("GameScene::BuildFurnitureCatalog", lbl_furnitureCoins)
};
// The coin store popup's shines and no-connection notice.
struct CoinStoreRefs {
    std::vector<mew::Transform*> shineTransforms;
    mew::SceneObject* connectionError = nullptr;
    mew::Label* lbl_connectionError = nullptr;
    MEW_REFS("shell::BuildCoinStore", shineTransforms, connectionError, lbl_connectionError)
};

class CoinStoreHandler : public mew::Component,
                         public CoinStoreCountersRefs,
                         public CoinStoreCatalogRefs,
                         public CoinStoreRefs {
public:
    static constexpr const char* CoinsTemplate = "<sprite=15> {0}";

    float shineRotationSpeed = 30.0f;
    mew::Quaternion defaultShineRotation{};
    mew::RoutineHandle shineRoutine;

    void CheckWiring() const override;
    void Start() override;

    void UpdatePlayerCoinsLabel();
    void OnTreatsOrToyStoreOpen() { UpdatePlayerCoinsLabel(); }
    void OnPurchaseComplete() { UpdatePlayerCoinsLabel(); }
    void OnCoinStoreOpen();
    void OnCoinStoreClose();

    // "<sprite=15> 120" for 120 coins.
    static std::string CoinsText(int coins);

private:
    mew::Routine ShineRoutine();
};
