#pragma once
// Works out how much of a bundle the player could no longer use (toys beyond the skins still to be
// won, treats beyond the faces still to be won, furniture and Christmas skins already owned), shows
// that amount in coins in a popup, and hands it to a callback if the player accepts. No store of the
// game sells bundles yet; the checks are ready for one. One per game scene.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <array>
#include <functional>

namespace mew {
class Label;
}
class CatEntryContainer;

// The catalogue it counts the skins of, and the popup: shell::BuildOverflowPopup wires them.
struct PurchaseOverflowHandlerRefs {
    const CatEntryContainer* _catEntries = nullptr;
    mew::SceneObject* overflowPopup = nullptr;
    mew::Label* lbl_overflowCoins = nullptr;
    MEW_REFS("shell::BuildOverflowPopup", _catEntries, overflowPopup, lbl_overflowCoins)
};

class PurchaseOverflowHandler : public mew::Component, public PurchaseOverflowHandlerRefs {
public:
    static inline PurchaseOverflowHandler* Instance = nullptr;
    static constexpr const char* coinsTemplate = "<size=80%><sprite=15></size> {0}";
    static constexpr int kDeluxePremiumToys = 4;

    // The prices of the NATURAL and XMAS collections' ten items, POST to FOODBOWLS.
    std::array<int, 10> natureItemPrices{}, xmasItemPrices{};
    std::function<void(int)> callback;
    int overflowCoins = 0;

    void CheckWiring() const override { mew::CheckRefs(*this, "PurchaseOverflowHandler"); }
    void Awake() override;
    void OnDestroy() override;

    int CausesPurchaseOverflow(int catToys, int premiumCatToys, int treats,
                               std::function<void(int)> _callback);
    int CheckDeluxeOverflow(std::function<void(int)> _callback);
    int CheckXmasOverflow(std::function<void(int)> _callback);

    int GetAvailableNormalSkinToUnlock() const;
    int GetAvailablePremiumSkinToUnlock() const;
    int GetAvailableFacesToUnlock() const;

    void GUI_OnAcceptOverflow();
    void GUI_OnDeclineOverflow();

private:
    void Begin(std::function<void(int)> _callback);
    int Finish();
    void AddOverflow(long long coins);
    int UnlockedNormal() const;
    int UnlockedPremium() const;
    int NormalTotal() const;
    int PremiumTotal() const;
    void AddOwnedFurniture(int collection, const std::array<int, 10>& prices);
};
