#pragma once
// Keeps every coin counter of the stores (coin store, furniture catalog, bundle store, treat store and
// toy store) showing the player's coins, and turns the coin store's shines while it is open. A counter
// whose screen is not built yet stays null and is skipped. One per game scene.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace mew {
class Label;
}

class CoinStoreHandler : public mew::Component {
public:
    static constexpr const char* CoinsTemplate = "<sprite=15> {0}";

    std::vector<mew::Transform*> shineTransforms;
    float shineRotationSpeed = 30.0f;
    mew::Label* lbl_storeCoins = nullptr;
    mew::Label* lbl_furnitureCoins = nullptr;
    mew::Label* lbl_IAPStoreCoins = nullptr;
    mew::Label* lbl_playerCoinsTreats = nullptr;
    mew::Label* lbl_playerCoinsRescue = nullptr;
    mew::SceneObject* connectionError = nullptr;
    mew::Label* lbl_connectionError = nullptr;
    mew::Quaternion defaultShineRotation{};
    mew::RoutineHandle shineRoutine;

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
