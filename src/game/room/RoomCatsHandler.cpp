/*
 * Repopulates the room on entry by hiding the cat of every slot and then drawing slots at random.
 * ClearCats has to come first, because SetRandomCats takes an active cat to mean that its slot was
 * already filled in this round.
 */
#include "game/room/RoomCatsHandler.h"

#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/PettableCat.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

using namespace mew;
using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;

void RoomCatsHandler::OnEnterRoom() {
    ClearCats();
    SetRandomCats();
}

void RoomCatsHandler::ClearCats() {
    for (PettableCat* cat : RoomCats)
        cat->gameObject().SetActive(false);
}

void RoomCatsHandler::SetRandomCats() {
    unlockedCats = PlayerPrefsManager::getSkinsUnlockedCount();
    const int slots = static_cast<int>(RoomCats.size());
    // With 5 slots, 2 unlocked skins give 2 draws and 9 give 5.
    const int n = std::min(unlockedCats, slots);
    if (n <= 0) return;
    auto pieceSet = [](FURNITURE_ITEM item) {
        // Without a FurnitureHandler no piece counts as set, so slots 0 to 2 stay hidden.
        return FurnitureHandler::Instance && FurnitureHandler::Instance->IsFurnitureItemSet(item);
    };
    for (int draw = 0; draw < n; ++draw) {
        randomCatIndex = Random::Range(0, slots);
        PettableCat* cat = RoomCats[static_cast<size_t>(randomCatIndex)];
        // Only a shown cat is skipped. A slot hidden for want of its piece stays inactive, so a
        // later draw may land on it and repeat the test.
        if (cat->gameObject().activeSelf()) continue;
        bool shown = true;
        if (randomCatIndex == 0) shown = pieceSet(FURNITURE_ITEM::SOFA);
        if (randomCatIndex == 1) shown = pieceSet(FURNITURE_ITEM::PLAYGROUND);
        if (randomCatIndex == 2) shown = pieceSet(FURNITURE_ITEM::BED);
        cat->gameObject().SetActive(shown);
        cat->SetSkin(skinHandler->GetRandomSkin());
        cat->SetFace(skinHandler->GetRandomFace());
    }
}

std::vector<bool> RoomCatsHandler::ShownSlots() const {
    std::vector<bool> shown;
    for (PettableCat* cat : RoomCats)
        shown.push_back(cat->gameObject().activeSelf());
    return shown;
}
