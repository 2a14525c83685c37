/*
 * Keeps a cached owned/placed status for each toy on the page and rewrites the toy's label
 * whenever that status changes. Init loads the statuses from the player's preferences, and taps
 * then work from this cached copy. StatusOf and LabelOf turn a toy into its own members, so the
 * buying and toggling code is shared by the three toys. Init has to run before the first tap: with
 * the default status an owned toy would count as unbought and be charged again.
 */
#include "game/room/FurnitureToyCatalog.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureToyCollection.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {
constexpr FurnitureToyCatalog::FURNITURE_TOY kCatalogToys[] = {FurnitureToyCatalog::FURNITURE_TOY::MOUSE,
                                                               FurnitureToyCatalog::FURNITURE_TOY::FISH,
                                                               FurnitureToyCatalog::FURNITURE_TOY::OLI};

} // namespace

FurnitureStatus* FurnitureToyCatalog::StatusOf(FURNITURE_TOY toy) {
    switch (toy) {
    case FURNITURE_TOY::MOUSE:
        return &mouseStatus;
    case FURNITURE_TOY::FISH:
        return &fishStatus;
    case FURNITURE_TOY::OLI:
        return &oliStatus;
    }
    // Reached only by a value outside the three cases. OnTapped and WriteLabel test for this null;
    // Init needs no test because it loops over kCatalogToys alone.
    return nullptr;
}

Label* FurnitureToyCatalog::LabelOf(FURNITURE_TOY toy) const {
    switch (toy) {
    case FURNITURE_TOY::MOUSE:
        return lbl_mouse;
    case FURNITURE_TOY::FISH:
        return lbl_fish;
    case FURNITURE_TOY::OLI:
        return lbl_oli;
    }
    return nullptr;
}

void FurnitureToyCatalog::Init() {
    for (FURNITURE_TOY toy : kCatalogToys) {
        FurnitureStatus* s = StatusOf(toy);
        s->isUnlocked = PlayerPrefsManager::IsFurnitureToyUnlocked(toy);
        s->isSelected = PlayerPrefsManager::IsFurnitureToySelected(toy);
        WriteLabel(toy);
    }
    // A nonzero id marks a live subscription, so a second Init refreshes the statuses without
    // adding another listener. The callback captures this, which is why OnDestroy has to remove
    // it.
    if (!m_subscription && LocalizationManager::Instance)
        m_subscription = LocalizationManager::Instance->onLanguageChanged.Add([this] {
            for (FURNITURE_TOY toy : kCatalogToys)
                WriteLabel(toy);
        });
}

void FurnitureToyCatalog::WriteLabel(FURNITURE_TOY toy) {
    Label* label = LabelOf(toy);
    const FurnitureStatus* s = StatusOf(toy);
    if (!label || !s) return; // not a toy of the page
    // Availability comes first, so an unavailable toy shows no text even when it is owned.
    if (!collection->IsAvailable(toy))
        label->SetText("");
    else if (s->isUnlocked)
        label->SetText(LocalizationManager::Text(s->isSelected ? "FURNITURE_REMOVE" : "FURNITURE_SET"));
    else
        label->SetText(FurnitureCatalog::PriceText(collection->Price(toy)));
}

void FurnitureToyCatalog::OnTapped(FURNITURE_TOY toy) {
    FurnitureStatus* s = StatusOf(toy);
    if (!s || !collection->IsAvailable(toy)) return;
    if (s->isUnlocked) {
        s->isSelected = !s->isSelected;
        if (FurnitureHandler::Instance)
            FurnitureHandler::Instance->SetFurnitureSpriteForToy(toy, s->isSelected ? 1 : 0);
        WriteLabel(toy);
        return;
    }
    const int price = collection->Price(toy);
    // A balance equal to the price is enough: at a price of 50, 50 coins buy the toy and 49 end
    // the tap here.
    if (PlayerPrefsManager::getPlayerCoins() < price) return; // no coin-store request from this page
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPurchaseSFX();
    {
        // The inner scope closes the batch, with the deduction and the unlock both inside it,
        // before OnPurchaseComplete runs.
        mew::PreferenceStore::Batch batch(PlayerPrefsManager::Store());
        PlayerPrefsManager::ReducePlayerCoins(price, std::string(PlayerPrefsManager::ToyName(toy)));
        PlayerPrefsManager::UnlockFurnitureToy(toy, 1);
    }
    coinStoreHandler->OnPurchaseComplete();
    // isSelected is left as it was, so buying does not itself place the toy; that takes a further
    // tap.
    s->isUnlocked = true;
    WriteLabel(toy);
}

void FurnitureToyCatalog::OnDestroy() {
    if (m_subscription && LocalizationManager::Instance)
        LocalizationManager::Instance->onLanguageChanged.Remove(m_subscription);
    m_subscription = 0;
}
