/*
 * Works out how much of a purchase the player could no longer use, and its worth in coins. Each
 * check runs Begin, which resets the sum and keeps the callback, then adds to overflowCoins, then
 * runs Finish, which opens the popup if the sum is above zero. The callback runs only when the
 * player accepts in the popup; with a result of 0 it is not called, and the caller has to go on
 * from the returned value. Sum and callback are shared, so a new check replaces an unanswered one.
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
// The skins that CheckXmasOverflow looks up; each one already unlocked is paid back at the premium
// toy price.
constexpr int kChristmasSkins[] = {78, 79, 80};
}

void PurchaseOverflowHandler::Awake() {
    Instance = this;
}

void PurchaseOverflowHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int PurchaseOverflowHandler::UnlockedNormal() const {
    // Without a cat list the count is 0 rather than a crash; the three methods below follow the
    // same rule.
    return _catEntries ? static_cast<int>(_catEntries->UnlockedNormalCats().size()) : 0;
}
int PurchaseOverflowHandler::UnlockedPremium() const {
    return _catEntries ? static_cast<int>(_catEntries->UnlockedPremiumCats().size()) : 0;
}
int PurchaseOverflowHandler::NormalTotal() const {
    return _catEntries ? _catEntries->NormalCats : 0;
}
int PurchaseOverflowHandler::PremiumTotal() const {
    return _catEntries ? _catEntries->PremiumCats : 0;
}

void PurchaseOverflowHandler::Begin(std::function<void(int)> _callback) {
    overflowCoins = 0;
    callback = std::move(_callback);
}

int PurchaseOverflowHandler::Finish() {
    if (overflowCoins > 0) {
        if (lbl_overflowCoins) lbl_overflowCoins->SetText(fmt::format("<size=80%><sprite=15></size> {}", overflowCoins));
        if (overflowPopup) overflowPopup->SetActive(true);
    }
    return overflowCoins;
}

int PurchaseOverflowHandler::CausesPurchaseOverflow(int catToys, int premiumCatToys, int treats,
                                                    std::function<void(int)> _callback) {
    Begin(std::move(_callback));
    if (catToys > 0) {
        // Toys in stock count like unlocked cats, since each is set against one cat still to come.
        // With 60 normal cats, 56 unlocked, 2 toys in stock and 5 bought, the total is 63, so 3
        // toys are paid back at the normal price.
        const int total = catToys + UnlockedNormal() + PlayerPrefsManager::GetToyStockForToyType(0);
        if (total >= NormalTotal()) overflowCoins += (total - NormalTotal()) * UtilsTamvex::TOY_PRICE_NORMAL;
    }
    if (premiumCatToys > 0) {
        // The same sum for premium cats, with toy type 1 as the stock. The parts add up, so one
        // purchase can overflow in several kinds.
        const int total = premiumCatToys + UnlockedPremium() + PlayerPrefsManager::GetToyStockForToyType(1);
        if (total >= PremiumTotal()) overflowCoins += (total - PremiumTotal()) * UtilsTamvex::TOY_PRICE_PREMIUM;
    }
    if (treats > 0) {
        // Treats are set against faces in the same way, with the fixed number of faces as the
        // limit.
        const int total = treats + PlayerPrefsManager::getFacesUnlockedCount() + PlayerPrefsManager::GetTreatsStock();
        if (total >= UtilsTamvex::FACES) overflowCoins += (total - UtilsTamvex::FACES) * UtilsTamvex::TREAT_PRICE;
    }
    return Finish();
}

// Adds the price of each item already owned in the collection. The index serves both as
// FURNITURE_ITEM value and as position in prices, so the price arrays must keep the order of that
// enum.
void PurchaseOverflowHandler::AddOwnedFurniture(int collection, const std::array<int, 10>& prices) {
    for (int i = 0; i < 10; ++i)
        if (PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(
                static_cast<PlayerPrefsManager::FURNITURE_ITEM>(i),
                static_cast<PlayerPrefsManager::FURNITURE_COLLECTION>(collection)))
            overflowCoins += prices[i];
}

int PurchaseOverflowHandler::CheckDeluxeOverflow(std::function<void(int)> _callback) {
    Begin(std::move(_callback));
    AddOwnedFurniture(static_cast<int>(PlayerPrefsManager::FURNITURE_COLLECTION::NATURAL), natureItemPrices);
    // The bundle's own premium toys are included before they are granted, so this check has to run
    // before the stock is raised.
    const int total = UnlockedPremium() + PlayerPrefsManager::GetToyStockForToyType(1) + kDeluxePremiumToys;
    if (total >= PremiumTotal()) overflowCoins += (total - PremiumTotal()) * UtilsTamvex::TOY_PRICE_PREMIUM;
    return Finish();
}

int PurchaseOverflowHandler::CheckXmasOverflow(std::function<void(int)> _callback) {
    Begin(std::move(_callback));
    AddOwnedFurniture(static_cast<int>(PlayerPrefsManager::FURNITURE_COLLECTION::XMAS), xmasItemPrices);
    for (int id : kChristmasSkins)
        if (PlayerPrefsManager::isSkinUnlocked(id)) overflowCoins += UtilsTamvex::TOY_PRICE_PREMIUM;
    return Finish();
}

int PurchaseOverflowHandler::GetAvailableNormalSkinToUnlock() const {
    // Cats still without a toy to unlock them: 60 in all, 50 unlocked and 4 toys in stock leave 6.
    // A stock beyond the need would go negative and is clamped to 0.
    return std::clamp(NormalTotal() - UnlockedNormal() - PlayerPrefsManager::GetToyStockForToyType(0), 0, NormalTotal());
}
int PurchaseOverflowHandler::GetAvailablePremiumSkinToUnlock() const {
    return std::clamp(PremiumTotal() - UnlockedPremium() - PlayerPrefsManager::GetToyStockForToyType(1), 0,
                      PremiumTotal());
}
int PurchaseOverflowHandler::GetAvailableFacesToUnlock() const {
    // Same reckoning for faces, with treats in stock as the part already spoken for.
    return std::clamp(UtilsTamvex::FACES - PlayerPrefsManager::getFacesUnlockedCount() -
                          PlayerPrefsManager::GetTreatsStock(),
                      0, UtilsTamvex::FACES);
}

void PurchaseOverflowHandler::GUI_OnAcceptOverflow() {
    // The callback stays set after an accept; a later check replaces it.
    if (callback) callback(overflowCoins);
    if (overflowPopup) overflowPopup->SetActive(false);
}

void PurchaseOverflowHandler::GUI_OnDeclineOverflow() {
    // Dropping the callback ensures that a later accept cannot complete the declined purchase.
    callback = nullptr;
    if (overflowPopup) overflowPopup->SetActive(false);
}
