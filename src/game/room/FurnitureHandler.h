#pragma once
// The room's furniture: puts the chosen picture of each of the ten places and the three toys into the
// room, keeps the catalog pages' "in the room" marks consistent when one page sets or removes an item,
// and decides whether the Christmas page is offered (by the time server's clock while online, the
// phone's otherwise; always once the Christmas bundle is owned). One per game scene (Instance).
// The enumerations live in core, below the room, because the preferences need them.
#include "game/core/FurnitureKinds.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"

#include <array>
#include <vector>

namespace mew {
class SpriteRenderer;
}
class FurnitureCatalog;
class FurnitureCatalogTabs;
class FurnitureCollection;
class FurnitureToyCatalog;
class FurnitureToyCollection;

// The room's places and the catalog's pages and tabs.
struct FurnitureHandlerRefs {
    mew::SpriteRenderer *rendPost = nullptr, *rendBed = nullptr, *rendWindow = nullptr,
                        *rendPlayground = nullptr, *rendSofa = nullptr, *rendPhone = nullptr,
                        *rendTable = nullptr, *rendLight = nullptr, *rendWallpaper = nullptr,
                        *rendFoodBowls = nullptr;
    mew::SpriteRenderer *rendMouse = nullptr, *rendFish = nullptr, *rendOli = nullptr;
    const FurnitureToyCollection* toyCollection = nullptr;
    // Page i sells collection i + 1 (page 0 SECOND_HAND … page 5 XMAS).
    std::vector<FurnitureCatalog*> catalogs;
    FurnitureToyCatalog* toyCatalog = nullptr;
    // Shows and hides the catalog's Christmas tab.
    FurnitureCatalogTabs* catalogTabs = nullptr;
    MEW_REFS("GameScene::BuildRoom (the catalog's pages and tabs: GameScene::BuildFurnitureCatalog)",
             rendPost, rendBed, rendWindow, rendPlayground, rendSofa, rendPhone, rendTable, rendLight,
             rendWallpaper, rendFoodBowls, rendMouse, rendFish, rendOli, toyCollection, catalogs, toyCatalog,
             catalogTabs)
};

class FurnitureHandler : public mew::Component, public FurnitureHandlerRefs {
public:
    using FURNITURE_COLLECTION = FurnitureKinds::FURNITURE_COLLECTION;
    using FURNITURE_ITEM = FurnitureKinds::FURNITURE_ITEM;
    using FURNITURE_TOY = FurnitureKinds::FURNITURE_TOY;

    static inline FurnitureHandler* Instance = nullptr;
    // The Christmas offer ends as 7 January 2023 begins (a plain date, no time zone).
    static constexpr mew::DateTime kXmasOfferEnd{2023, 1, 7, 0, 0, 0};
    static constexpr int kXmasPage = 5;

    // Indexed by FURNITURE_COLLECTION value; entry 0 (NONE) has no pictures. The data file decides how
    // many there are.
    std::vector<const FurnitureCollection*> collections;
    bool xmasOfferExpired = true;

    void CheckWiring() const override { mew::CheckRefs(*this, "FurnitureHandler"); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetFurnitureSpriteForItem(FURNITURE_ITEM item, FURNITURE_COLLECTION collection);
    void SetFurnitureSpriteForToy(FURNITURE_TOY toy, int selected);
    bool IsFurnitureItemSet(FURNITURE_ITEM item) const;
    void CheckLimitedTimeOffers();
    void CheckServerTime();
    void CalculateXmasExpiration(mew::DateTime dateTime);

    // The renderer of an item's or a toy's place; null outside the enumerations.
    mew::SpriteRenderer* Place(FURNITURE_ITEM item) const;
    mew::SpriteRenderer* Place(FURNITURE_TOY toy) const;
    bool IsXmasPageShown() const { return m_xmasPageShown; }

private:
    void LoadRoom();
    void ShowXmasPage(bool shown);
    mew::SpritePtr PictureOf(FURNITURE_ITEM item, FURNITURE_COLLECTION collection) const;
    bool m_xmasPageShown = false;
};
