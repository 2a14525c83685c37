/*
 * Takes a snapshot of the room as JSON by reading live objects, without changing them. Some
 * sources are singletons, others are looked up by object name, and each may be absent. A missing
 * part shows up in one of three ways, as a null value, an empty list or a key left out, so a
 * script has to know which applies.
 */
#include "game/scenes/RoomAutomationState.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/room/CameraPanning.h"
#include "game/room/FurnitureCatalogTabs.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/RoomCatsHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"

using nlohmann::json;
using namespace mew;

namespace {
// Gives null both when no object has that name and when the object lacks the component.
template <class T> T* Find(const char* name) {
    SceneObject* o = FindObject(name);
    return o ? o->GetComponent<T>() : nullptr;
}
// Null covers a missing renderer as well as one without a sprite; the two look the same to a
// script.
json SpriteOf(const SpriteRenderer* r) {
    return r && r->sprite ? json(r->sprite->name) : json(nullptr);
}
json TextOf(const Label* l) {
    return l ? json(l->text()) : json(nullptr);
}
} // namespace

json RoomAutomationState::Get() {
    FurnitureHandler* fh = FurnitureHandler::Instance;
    // This check covers the whole function: `fh` is used below without another test.
    if (!fh) return nullptr;
    json out;
    json places = json::object();
    // The bounds here and in the toy loop are written out by hand and cast to the enums, so an
    // item with value 10 or a toy with value 3 would not be reported until they are raised.
    for (int i = 0; i < 10; ++i) {
        auto item = static_cast<FurnitureHandler::FURNITURE_ITEM>(i);
        places[std::string(PlayerPrefsManager::ItemName(item))] = SpriteOf(fh->Place(item));
    }
    out["places"] = places;
    json toys = json::object();
    for (int t = 0; t < 3; ++t) {
        auto toy = static_cast<FurnitureHandler::FURNITURE_TOY>(t);
        toys[std::string(PlayerPrefsManager::ToyName(toy))] = SpriteOf(fh->Place(toy));
    }
    out["toys"] = toys;
    json cats = json::array();
    // Without the handler the list stays empty, but the key is still written.
    if (auto* rc = Find<RoomCatsHandler>("RoomCatsHandler"))
        for (bool shown : rc->ShownSlots())
            cats.push_back(shown);
    out["cats"] = cats;
    out["xmasPageShown"] = fh->IsXmasPageShown();
    out["xmasOfferExpired"] = fh->xmasOfferExpired;
    GUI_Handler* gui = GUI_Handler::Instance;
    out["catalogOpen"] =
        gui && gui->FurnitureGallery_Popup && gui->FurnitureGallery_Popup->activeInHierarchy();
    out["catalogPage"] = fh->catalogTabs ? json(fh->catalogTabs->currentPage()) : json(nullptr);
    Camera* camera = Camera::main();
    // With no main camera, or one without CameraPanning, the "panning" key is left out altogether
    // rather than set to null.
    if (const CameraPanning* p = camera ? camera->gameObject().GetComponent<CameraPanning>() : nullptr) {
        // Pairs that start with a string become an object, while the two bare numbers of `deltaV`
        // become an array.
        out["panning"] = {{"touched", p->touched},
                          {"isInFurnitureGallery", p->isInFurnitureGallery},
                          {"isInCatGallery", p->isInCatGallery},
                          {"isInTutorial", p->isInTutorial},
                          {"deltaV", {p->deltaV.x, p->deltaV.y}}};
    }
    if (auto* cs = Find<CoinStoreHandler>("CoinStoreHandler"))
        out["coinCounters"] = {{"lbl_storeCoins", TextOf(cs->lbl_storeCoins)},
                               {"lbl_furnitureCoins", TextOf(cs->lbl_furnitureCoins)},
                               {"lbl_IAPStoreCoins", TextOf(cs->lbl_IAPStoreCoins)},
                               {"lbl_playerCoinsTreats", TextOf(cs->lbl_playerCoinsTreats)},
                               {"lbl_playerCoinsRescue", TextOf(cs->lbl_playerCoinsRescue)}};
    // Read from the preferences, not from a label, so it is present even when "coinCounters" is
    // not.
    out["coins"] = PlayerPrefsManager::getPlayerCoins();
    return out;
}
