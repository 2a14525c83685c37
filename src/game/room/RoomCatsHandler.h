#pragma once
// The cats that live in the room, drawn anew each time the player walks in: as many draws as the
// player has skins (at most one per slot), each dressing its slot with a random unlocked skin and face.
// Slots 0, 1 and 2 sit on the sofa, the playground and the bed and show only while that piece stands
// in the room; the others stand free. A repeated slot or a missing piece is not drawn again.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <vector>

class PettableCat;
class SkinHandler;

struct RoomCatsHandlerRefs {
    std::vector<PettableCat*> RoomCats; // one per slot
    SkinHandler* skinHandler = nullptr;
    MEW_REFS("GameScene::BuildRoom", RoomCats, skinHandler)
};

class RoomCatsHandler : public mew::Component, public RoomCatsHandlerRefs {
public:
    int unlockedCats = 1;
    int randomCatIndex = 0;

    void CheckWiring() const override { mew::CheckRefs(*this, "RoomCatsHandler"); }
    void OnEnterRoom();
    // Which slots show a cat, for the automation state.
    std::vector<bool> ShownSlots() const;

private:
    void ClearCats();
    void SetRandomCats();
};
