#pragma once
// The toy page of the furniture catalog: the mouse, the fish and Oli. Each toy is bought once and then
// switched on and off in the room by further taps, independently of the other two.
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <cstdint>

namespace mew {
class Label;
}
class CoinStoreHandler;
class FurnitureToyCollection;

// What the page sells and the label under each toy.
struct FurnitureToyCatalogRefs {
    const FurnitureToyCollection* collection = nullptr;
    mew::Label *lbl_mouse = nullptr, *lbl_fish = nullptr, *lbl_oli = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    MEW_REFS("GameScene::BuildFurnitureCatalog", collection, lbl_mouse, lbl_fish, lbl_oli, coinStoreHandler)
};

class FurnitureToyCatalog : public mew::Component, public FurnitureToyCatalogRefs {
public:
    using FURNITURE_TOY = FurnitureHandler::FURNITURE_TOY;
    static constexpr const char* priceTemplate = "<sprite=15> {0}";

    FurnitureStatus mouseStatus, fishStatus, oliStatus;

    void CheckWiring() const override { mew::CheckRefs(*this, "FurnitureToyCatalog"); }
    void Init();
    void GUI_OnTappedMouse() { OnTapped(FURNITURE_TOY::MOUSE); }
    void GUI_OnTappedFish() { OnTapped(FURNITURE_TOY::FISH); }
    void GUI_OnTappedOli() { OnTapped(FURNITURE_TOY::OLI); }
    void OnTapped(FURNITURE_TOY toy);

    FurnitureStatus* StatusOf(FURNITURE_TOY toy);
    mew::Label* LabelOf(FURNITURE_TOY toy) const;
    void OnDestroy() override;

private:
    void WriteLabel(FURNITURE_TOY toy);
    uint64_t m_subscription = 0;
};
