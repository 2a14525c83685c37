#include "game/room/FurnitureCatalog.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/room/FurnitureCollection.h"
#include "game/shell/GUI_Handler.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"

using namespace mew;
using FURNITURE_COLLECTION = FurnitureHandler::FURNITURE_COLLECTION;

namespace {
// The items in the order their labels are written.
struct Row {
    FurnitureCatalog::FURNITURE_ITEM item;
    // Pointers to members rather than to objects, so one table serves every page: this->* picks
    // the page's own label or status.
    Label* FurnitureCatalog::*label;
    FurnitureStatus FurnitureCatalog::*status;
};
using I = FurnitureCatalog::FURNITURE_ITEM;
// An item needs a row here; without one RowOf gives null, its taps do nothing and its label is not
// written.
constexpr Row kRows[] = {
    {I::SOFA, &FurnitureCatalog::lbl_sofa, &FurnitureCatalog::sofaStatus},
    {I::PLAYGROUND, &FurnitureCatalog::lbl_playground, &FurnitureCatalog::playgroundStatus},
    {I::BED, &FurnitureCatalog::lbl_bed, &FurnitureCatalog::bedStatus},
    {I::POST, &FurnitureCatalog::lbl_post, &FurnitureCatalog::postStatus},
    {I::LIGHT, &FurnitureCatalog::lbl_light, &FurnitureCatalog::lightStatus},
    {I::WINDOW, &FurnitureCatalog::lbl_window, &FurnitureCatalog::windowStatus},
    {I::WALLPAPER, &FurnitureCatalog::lbl_wallpaper, &FurnitureCatalog::wallpaperStatus},
    {I::PHONE, &FurnitureCatalog::lbl_phone, &FurnitureCatalog::phoneStatus},
    {I::TABLE, &FurnitureCatalog::lbl_table, &FurnitureCatalog::tableStatus},
    {I::FOODBOWLS, &FurnitureCatalog::lbl_foodBowls, &FurnitureCatalog::foodBowlsStatus},
};

const Row* RowOf(I item) {
    for (const Row& r : kRows)
        if (r.item == item) return &r;
    return nullptr;
}

// These places always show something: a tap on the one in the room changes nothing.
bool Removable(I item) {
    return item != I::WINDOW && item != I::WALLPAPER && item != I::PHONE && item != I::TABLE;
}

} // namespace

std::string FurnitureCatalog::PriceText(int price) {
    std::string text = priceTemplate;
    // The template must contain {0}, because replace throws when find returns npos. A price of 250
    // puts 250 in place of those three characters.
    text.replace(text.find("{0}"), 3, std::to_string(price));
    return text;
}

FurnitureStatus* FurnitureCatalog::StatusOf(FURNITURE_ITEM item) {
    const Row* r = RowOf(item);
    return r ? &(this->*(r->status)) : nullptr;
}

Label* FurnitureCatalog::LabelOf(FURNITURE_ITEM item) const {
    const Row* r = RowOf(item);
    return r ? this->*(r->label) : nullptr;
}

void FurnitureCatalog::Init() {
    const FURNITURE_COLLECTION c = collection->collection;
    for (const Row& r : kRows) {
        FurnitureStatus& s = this->*(r.status);
        s.isUnlocked = PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(r.item, c);
        s.isSelected = PlayerPrefsManager::IsFurnitureItemSelectedFromCollection(r.item, c);
        WriteLabel(r.item);
    }
    Subscribe();
}

void FurnitureCatalog::WriteLabel(FURNITURE_ITEM item) {
    Label* label = LabelOf(item);
    const FurnitureStatus* s = StatusOf(item);
    if (!label || !s) return; // not an item of the page
    if (!collection->IsAvailable(item))
        label->SetText("");
    else if (collection->IsLimitedTimeOffer && !s->isUnlocked)
        label->SetText(LocalizationManager::Text("UNIVERSAL_GET"));
    else if (s->isUnlocked)
        label->SetText(LocalizationManager::Text(s->isSelected ? "FURNITURE_REMOVE" : "FURNITURE_SET"));
    else
        label->SetText(PriceText(collection->Price(item)));
}

void FurnitureCatalog::OnTapped(FURNITURE_ITEM item) {
    FurnitureStatus* s = StatusOf(item);
    // An item the data could not describe is not for sale.
    if (!s || !collection->IsAvailable(item)) return;
    const FURNITURE_COLLECTION c = collection->collection;
    if (s->isUnlocked && s->isSelected) {
        if (!Removable(item)) return;
        if (FurnitureHandler::Instance)
            FurnitureHandler::Instance->SetFurnitureSpriteForItem(item, FURNITURE_COLLECTION::NONE);
        s->isSelected = false; // also cleared through DeselectItem; a page outside the list still agrees
        WriteLabel(item);
        return;
    }
    if (s->isUnlocked) {
        if (FurnitureHandler::Instance) FurnitureHandler::Instance->SetFurnitureSpriteForItem(item, c);
        s->isSelected = true;
        WriteLabel(item);
        return;
    }
    const int price = collection->Price(item);
    if (PlayerPrefsManager::getPlayerCoins() < price) {
        if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_OpenCoinStore();
        return;
    }
    if (SFXHandler::Instance) SFXHandler::Instance->PlayPurchaseSFX();
    {
        // The price and the piece commit together.
        mew::PreferenceStore::Batch batch(PlayerPrefsManager::Store());
        PlayerPrefsManager::ReducePlayerCoins(price, std::string(PlayerPrefsManager::ItemName(item)));
        PlayerPrefsManager::UnlockFurnitureItemForCollection(item, c, 1);
    }
    coinStoreHandler->UpdatePlayerCoinsLabel();
    s->isUnlocked = true;
    // Bought, not placed: "Place", and the next tap puts these in the room, even where a new player's
    // unowned bowls of this page already stand.
    s->isSelected = false;
    WriteLabel(item);
}

void FurnitureCatalog::DeselectItem(FURNITURE_ITEM item) {
    FurnitureStatus* s = StatusOf(item);
    if (!s) return;
    // Unowned items lose the mark too (a new player's bowls stand in the room unowned); their label
    // stays the price.
    s->isSelected = false;
    WriteLabel(item);
}

void FurnitureCatalog::Subscribe() {
    if (m_subscription || !LocalizationManager::Instance) return;
    // The handler captures this, so OnDestroy has to remove it before the page goes away.
    m_subscription = LocalizationManager::Instance->onLanguageChanged.Add([this] {
        for (const Row& r : kRows)
            WriteLabel(r.item);
    });
}

void FurnitureCatalog::OnDestroy() {
    if (m_subscription && LocalizationManager::Instance)
        LocalizationManager::Instance->onLanguageChanged.Remove(m_subscription);
    m_subscription = 0;
}
