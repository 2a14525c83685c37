#pragma once
// One page of the furniture catalog: the ten items of one collection. Under each item a label says
// what a tap does: its price while not owned ("Get" on a limited-time page), "Place" when owned and not
// in the room, "Remove" when it is. A tap buys, places or removes accordingly; the window, wallpaper,
// telephone and table are never removed, only replaced. Pages know nothing of each other:
// FurnitureHandler clears the other pages' marks.
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureStatus.h"
#include "platform/core/Component.h"

#include <string>

namespace mew {
class Label;
}
class CoinStoreHandler;
class FurnitureCollection;

class FurnitureCatalog : public mew::Component {
public:
    using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;
    static constexpr const char* priceTemplate = "<sprite=15> {0}";

    const FurnitureCollection* collection = nullptr;
    mew::Label *lbl_sofa = nullptr, *lbl_playground = nullptr, *lbl_bed = nullptr, *lbl_post = nullptr,
               *lbl_light = nullptr, *lbl_window = nullptr, *lbl_wallpaper = nullptr, *lbl_phone = nullptr,
               *lbl_table = nullptr, *lbl_foodBowls = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    FurnitureStatus sofaStatus, playgroundStatus, bedStatus, postStatus, lightStatus, windowStatus,
        wallpaperStatus, phoneStatus, tableStatus, foodBowlsStatus;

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
