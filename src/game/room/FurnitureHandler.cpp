/*
 * Dresses the room from the stored choices at Start, then keeps renderers, preferences and catalog
 * pages in step as items and toys change. The Christmas page follows its own path:
 * CheckLimitedTimeOffers shows it at once to owners of the bundle, and otherwise CheckServerTime
 * picks a clock and CalculateXmasExpiration compares its time with the end of the offer.
 */
#include "game/room/FurnitureHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureCatalogTabs.h"
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureToyCatalog.h"
#include "game/room/FurnitureToyCollection.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/render/SpriteRenderer.h"

using namespace mew;

namespace {
constexpr int kPlaceCount = 10;
constexpr FurnitureHandler::FURNITURE_TOY kToyKinds[] = {FurnitureHandler::FURNITURE_TOY::MOUSE,
                                                         FurnitureHandler::FURNITURE_TOY::FISH,
                                                         FurnitureHandler::FURNITURE_TOY::OLI};
} // namespace

void FurnitureHandler::Awake() {
    Instance = this;
}

void FurnitureHandler::OnDestroy() {
    // Cleared only if it still points here, so a handler that has since taken over in Awake is not
    // wiped out.
    if (Instance == this) Instance = nullptr;
}

void FurnitureHandler::Start() {
    LoadRoom();
    for (FurnitureCatalog* page : catalogs)
        page->Init();
    toyCatalog->Init();
    // Until the first check the Christmas tab follows the stored bundle mark only.
    ShowXmasPage(PlayerPrefsManager::HasPurchasedXmasBundle());
}

SpriteRenderer* FurnitureHandler::Place(FURNITURE_ITEM item) const {
    // Indexed by the item's value, so the order must match FURNITURE_ITEM.
    SpriteRenderer* const places[kPlaceCount] = {rendPost,      rendBed,      rendWindow, rendPlayground,
                                                 rendSofa,      rendPhone,    rendTable,  rendLight,
                                                 rendWallpaper, rendFoodBowls};
    int i = static_cast<int>(item);
    return i >= 0 && i < kPlaceCount ? places[i] : nullptr;
}

SpriteRenderer* FurnitureHandler::Place(FURNITURE_TOY toy) const {
    switch (toy) {
    case FURNITURE_TOY::MOUSE:
        return rendMouse;
    case FURNITURE_TOY::FISH:
        return rendFish;
    case FURNITURE_TOY::OLI:
        return rendOli;
    }
    return nullptr;
}

SpritePtr FurnitureHandler::PictureOf(FURNITURE_ITEM item, FURNITURE_COLLECTION collection) const {
    auto c = static_cast<size_t>(collection);
    // A negative value becomes a huge size_t and fails the same bound as one past the end of the
    // loaded list. Either way the place gets no picture.
    if (c >= collections.size() || !collections[c]) return nullptr;
    return collections[c]->Sprite(item);
}

void FurnitureHandler::LoadRoom() {
    for (int i = 0; i < kPlaceCount; ++i) {
        auto item = static_cast<FURNITURE_ITEM>(i);
        if (SpriteRenderer* r = Place(item))
            r->sprite = PictureOf(item, PlayerPrefsManager::GetSelectedFurnitureItem(item));
    }
    for (FURNITURE_TOY toy : kToyKinds) {
        // No null test is needed: Place has a case for each toy in kToyKinds.
        Place(toy)->sprite = PlayerPrefsManager::IsFurnitureToySelected(toy) ? toyCollection->Sprite(toy)
                                                                             : toyCollection->sprEmpty;
    }
}

void FurnitureHandler::SetFurnitureSpriteForItem(FURNITURE_ITEM item, FURNITURE_COLLECTION collection) {
    if (SpriteRenderer* r = Place(item)) r->sprite = PictureOf(item, collection);
    PlayerPrefsManager::SetSelectedFurnitureItem(item, collection);
    // Collection values run one ahead of pages: SECOND_HAND is 1 and keeps page 0, XMAS is 6 and
    // keeps page 5. NONE gives -1, which matches no page, so every page loses its mark.
    const int keep = collection == FURNITURE_COLLECTION::NONE ? -1 : static_cast<int>(collection) - 1;
    for (size_t page = 0; page < catalogs.size(); ++page)
        if (static_cast<int>(page) != keep) catalogs[page]->DeselectItem(item);
}

void FurnitureHandler::SetFurnitureSpriteForToy(FURNITURE_TOY toy, int selected) {
    // Outside the enumeration there is no place to dress.
    if (SpriteRenderer* r = Place(toy))
        r->sprite = selected == 1 ? toyCollection->Sprite(toy) : toyCollection->sprEmpty;
    PlayerPrefsManager::SetSelectedFurnitureToy(toy, selected);
}

bool FurnitureHandler::IsFurnitureItemSet(FURNITURE_ITEM item) const {
    SpriteRenderer* r = Place(item);
    return r && r->sprite != nullptr;
}

void FurnitureHandler::CheckLimitedTimeOffers() {
    // Owners return before a clock is read. xmasOfferExpired keeps its earlier value on this path,
    // so it does not tell whether the page is shown.
    if (PlayerPrefsManager::HasPurchasedXmasBundle()) {
        ShowXmasPage(true);
        return;
    }
    CheckServerTime();
}

void FurnitureHandler::CheckServerTime() {
    const bool online = InternetChecker::Instance && InternetChecker::Instance->hasInternetConnection();
    if (!online || !ServerTimeHandler::Instance) {
        CalculateXmasExpiration(DeviceClock::Now());
        return;
    }
    ServerTimeHandler::Instance->GetServerTime([this](DateTime time) { CalculateXmasExpiration(time); });
}

void FurnitureHandler::CalculateXmasExpiration(DateTime dateTime) {
    // The end itself counts as expired: one second before midnight the page is still offered, at
    // midnight zero seconds remain and it goes.
    xmasOfferExpired = DateTime::SecondsBetween(dateTime, kXmasOfferEnd) <= 0;
    ShowXmasPage(!xmasOfferExpired);
}

void FurnitureHandler::ShowXmasPage(bool shown) {
    m_xmasPageShown = shown;
    // If the Christmas page is open when it is withdrawn, the tabs switch to page 0.
    catalogTabs->SetPageOffered(kXmasPage, shown);
}
