#pragma once
// The treats jar of the lobby and the treat store behind it. A tap on the jar with treats in stock
// brings a treat (CatTreat) to feed the lobby cat; with none it opens the store, where 100 coins buy
// one. Once every face is unlocked the jar and the store's buy button do nothing. The stock label on
// the jar shows only while there are treats. Lives on its own object for the whole scene.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace mew {
class Label;
}
class CatTreat;
class CoinStoreHandler;
class SkinHandler;

// The treat, the jar's badge, the store and the handlers they answer to.
struct TreatsHandlerRefs {
    mew::Transform* treatsShineTransform = nullptr;
    mew::SceneObject* treatObject = nullptr;
    CatTreat* catTreat = nullptr;
    SkinHandler* skinHandler = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    mew::Label* lbl_treatsStock = nullptr;
    mew::SceneObject* goTreatsStock = nullptr;
    mew::SceneObject* treatStoreUI = nullptr;
    mew::Label* treatStoreUICoins = nullptr;
    MEW_REFS("GameScene::BuildTreats", treatsShineTransform, treatObject, catTreat, skinHandler,
             coinStoreHandler, lbl_treatsStock, goTreatsStock, treatStoreUI, treatStoreUICoins)
};

class TreatsHandler : public mew::Component, public TreatsHandlerRefs {
public:
    static constexpr const char* productName = "Treat";

    float shineRotationSpeed = 12.0f;
    mew::Quaternion defaultShineRotation{};
    mew::RoutineHandle shineRoutine;

    TreatsHandler();
    void CheckWiring() const override { mew::CheckRefs(*this, "TreatsHandler"); }
    void Start() override;
    void OnDestroy() override;
    // Reads the stock: above 0 the jar shows the number, at 0 the number is hidden.
    void SetTreatsStock();
    // After the jar's punch: a treat to feed, or the store.
    virtual void OnTreatStoreOpen();
    void GUI_BuyTreat();
    void GUI_CloseTreatStore();
    // The cat has eaten one: the stock goes down.
    void OnTreatGivenToCat();
    // Leaving the lobby puts a shown treat away.
    virtual void OnExitedLobby();

private:
    void CompletePurchase();
    mew::Routine ShineRoutine();
};
