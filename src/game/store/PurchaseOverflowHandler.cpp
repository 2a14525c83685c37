/*
 * Prices the part of a bundle that the player has no use for and offers it as coins. Each check
 * calls Begin, which resets the total and stores the callback, then adds its amounts through
 * AddOverflow and ends in Finish, which shows the popup only for a total above zero. The total and
 * the callback stay in the component until the player answers, so a new check replaces a pending
 * one. With a total of zero no check calls the callback, and the caller has the returned 0 to go
 * by.
 */
#include "game/store/PurchaseOverflowHandler.h"

#include "game/collection/CatEntryContainer.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
constexpr int kChristmasSkins[] = {78, 79, 80};
}

void PurchaseOverflowHandler::Awake() {
    Instance = this;
}

// The comparison matters when a newer handler has already taken Instance in its Awake: destroying
// the old one must not clear it.
void PurchaseOverflowHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int PurchaseOverflowHandler::UnlockedNormal() const {
    return static_cast<int>(_catEntries->UnlockedNormalCats().size());
}
int PurchaseOverflowHandler::UnlockedPremium() const {
    return static_cast<int>(_catEntries->UnlockedPremiumCats().size());
}
int PurchaseOverflowHandler::NormalTotal() const {
    return _catEntries->NormalCats;
}
int PurchaseOverflowHandler::PremiumTotal() const {
    return _catEntries->PremiumCats;
}

void PurchaseOverflowHandler::Begin(std::function<void(int)> _callback) {
    overflowCoins = 0;
    callback = std::move(_callback);
}

int PurchaseOverflowHandler::Finish() {
    if (overflowCoins > 0) {
        lbl_overflowCoins->SetText(fmt::format("<size=80%><sprite=15></size> {}", overflowCoins));
        overflowPopup->SetActive(true);
    }
    return overflowCoins;
}

int PurchaseOverflowHandler::CausesPurchaseOverflow(int catToys, int premiumCatToys, int treats,
                                                    std::function<void(int)> _callback) {
    Begin(std::move(_callback));
    // Sums in 64 bits: a stock near the top of the int range must not wrap into a negative refund.
    if (catToys > 0) {
        const long long total =
            0LL + catToys + UnlockedNormal() + PlayerPrefsManager::GetToyStockForToyType(0);
        // With 100 normal skins, 95 unlocked, 3 toys in stock and 5 bought, total is 103 and 3
        // toys are refunded at TOY_PRICE_NORMAL; a total of exactly 100 adds zero.
        if (total >= NormalTotal()) AddOverflow((total - NormalTotal()) * UtilsTamvex::TOY_PRICE_NORMAL);
    }
    if (premiumCatToys > 0) {
        const long long total =
            0LL + premiumCatToys + UnlockedPremium() + PlayerPrefsManager::GetToyStockForToyType(1);
        if (total >= PremiumTotal()) AddOverflow((total - PremiumTotal()) * UtilsTamvex::TOY_PRICE_PREMIUM);
    }
    if (treats > 0) {
        const long long total =
            0LL + treats + PlayerPrefsManager::getFacesUnlockedCount() + PlayerPrefsManager::GetTreatsStock();
        if (total >= UtilsTamvex::FACES) AddOverflow((total - UtilsTamvex::FACES) * UtilsTamvex::TREAT_PRICE);
    }
    return Finish();
}

void PurchaseOverflowHandler::AddOverflow(long long coins) {
    overflowCoins = UtilsTamvex::SaturatedAdd(overflowCoins, coins);
}

// The loop counter is both the furniture item's enum value and the index of its price, so prices
// must follow the enum's order. The price arrays start as zeros, and an owned item then adds
// nothing.
void PurchaseOverflowHandler::AddOwnedFurniture(int collection, const std::array<int, 10>& prices) {
    for (int i = 0; i < 10; ++i)
        if (PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(
                static_cast<PlayerPrefsManager::FURNITURE_ITEM>(i),
                static_cast<PlayerPrefsManager::FURNITURE_COLLECTION>(collection)))
            AddOverflow(prices[i]);
}

int PurchaseOverflowHandler::CheckDeluxeOverflow(std::function<void(int)> _callback) {
    Begin(std::move(_callback));
    AddOwnedFurniture(static_cast<int>(PlayerPrefsManager::FURNITURE_COLLECTION::NATURAL), natureItemPrices);
    // The toy count is fixed here: with 30 premium skins, 25 unlocked and 3 toys in stock, the
    // bundle's four make 32 and 2 are refunded.
    const long long total =
        0LL + UnlockedPremium() + PlayerPrefsManager::GetToyStockForToyType(1) + kDeluxePremiumToys;
    if (total >= PremiumTotal()) AddOverflow((total - PremiumTotal()) * UtilsTamvex::TOY_PRICE_PREMIUM);
    return Finish();
}

int PurchaseOverflowHandler::CheckXmasOverflow(std::function<void(int)> _callback) {
    Begin(std::move(_callback));
    AddOwnedFurniture(static_cast<int>(PlayerPrefsManager::FURNITURE_COLLECTION::XMAS), xmasItemPrices);
    for (int id : kChristmasSkins)
        if (PlayerPrefsManager::isSkinUnlocked(id)) AddOverflow(UtilsTamvex::TOY_PRICE_PREMIUM);
    return Finish();
}

// Toys in stock count against the skins still locked. With 100 skins, 95 unlocked and 8 toys in
// stock the difference is -3, which the clamp turns into 0.
int PurchaseOverflowHandler::GetAvailableNormalSkinToUnlock() const {
    return static_cast<int>(std::clamp<long long>(0LL + NormalTotal() - UnlockedNormal() -
                                                      PlayerPrefsManager::GetToyStockForToyType(0),
                                                  0, NormalTotal()));
}
int PurchaseOverflowHandler::GetAvailablePremiumSkinToUnlock() const {
    return static_cast<int>(std::clamp<long long>(0LL + PremiumTotal() - UnlockedPremium() -
                                                      PlayerPrefsManager::GetToyStockForToyType(1),
                                                  0, PremiumTotal()));
}
// Each treat in stock is counted as one face still to come.
int PurchaseOverflowHandler::GetAvailableFacesToUnlock() const {
    return static_cast<int>(std::clamp<long long>(0LL + UtilsTamvex::FACES -
                                                      PlayerPrefsManager::getFacesUnlockedCount() -
                                                      PlayerPrefsManager::GetTreatsStock(),
                                                  0, UtilsTamvex::FACES));
}

void PurchaseOverflowHandler::GUI_OnAcceptOverflow() {
    // The callback stays set after an accept; a later check replaces it.
    if (callback) callback(overflowCoins);
    overflowPopup->SetActive(false);
}

// With the callback dropped, a later accept calls nothing until another check sets a new one.
void PurchaseOverflowHandler::GUI_OnDeclineOverflow() {
    callback = nullptr;
    overflowPopup->SetActive(false);
}
