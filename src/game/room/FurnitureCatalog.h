#pragma once
// One page of the furniture catalog: the ten items of one collection. Under each item a label says
// what a tap does: its price while not owned ("Get" on a limited-time page), "Place" when owned and not
// in the room, "Remove" when it is. A tap buys, places or removes accordingly; the window, wallpaper,
// telephone and table are never removed, only replaced. Pages know nothing of each other:
// FurnitureHandler clears the other pages' marks.
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <string>

namespace mew {
class Label;
}
class CoinStoreHandler;
class FurnitureCollection;

// What the page sells and the label under each item.
struct FurnitureCatalogRefs {
    const FurnitureCollection* collection = nullptr;
    mew::Label *lbl_sofa = nullptr, *lbl_playground = nullptr, *lbl_bed = nullptr, *lbl_post = nullptr,
               *lbl_light = nullptr, *lbl_window = nullptr, *lbl_wallpaper = nullptr, *lbl_phone = nullptr,
               *lbl_table = nullptr, *lbl_foodBowls = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    MEW_REFS("GameScene::BuildFurnitureCatalog", collection, lbl_sofa, lbl_playground, lbl_bed, lbl_post,
             lbl_light, lbl_window, lbl_wallpaper, lbl_phone, lbl_table, lbl_foodBowls, coinStoreHandler)
};

class FurnitureCatalog : public mew::Component, public FurnitureCatalogRefs {
public:
    using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;
    static constexpr const char* priceTemplate = "<sprite=15> {0}";

    FurnitureStatus sofaStatus, playgroundStatus, bedStatus, postStatus, lightStatus, windowStatus,
        wallpaperStatus, phoneStatus, tableStatus, foodBowlsStatus;

    void CheckWiring() const override { mew::CheckRefs(*this, "FurnitureCatalog"); }
    void Init();
    void DeselectItem(FURNITURE_ITEM item);

    void GUI_OnTappedSofa() { OnTapped(FURNITURE_ITEM::SOFA); }
    void GUI_OnTappedPlayground() { OnTapped(FURNITURE_ITEM::PLAYGROUND); }
    void GUI_OnTappedBed() { OnTapped(FURNITURE_ITEM::BED); }
    void GUI_OnTappedPost() { OnTapped(FURNITURE_ITEM::POST); }
    void GUI_OnTappedLight() { OnTapped(FURNITURE_ITEM::LIGHT); }
    void GUI_OnTappedWindow() { OnTapped(FURNITURE_ITEM::WINDOW); }
    void GUI_OnTappedWallpaper() { OnTapped(FURNITURE_ITEM::WALLPAPER); }
    void GUI_OnTappedPhone() { OnTapped(FURNITURE_ITEM::PHONE); }
    void GUI_OnTappedTable() { OnTapped(FURNITURE_ITEM::TABLE); }
    void GUI_OnTappedFoodBowl() { OnTapped(FURNITURE_ITEM::FOODBOWLS); }
    void OnTapped(FURNITURE_ITEM item);

    FurnitureStatus* StatusOf(FURNITURE_ITEM item);
    mew::Label* LabelOf(FURNITURE_ITEM item) const;
    void OnDestroy() override;

    static std::string PriceText(int price);

private:
    void WriteLabel(FURNITURE_ITEM item);
    void Subscribe();
    uint64_t m_subscription = 0;
};
