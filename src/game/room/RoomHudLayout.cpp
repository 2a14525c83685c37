/*
 * Switches two HUD buttons between a lobby and a room placement when the game mode enters or
 * leaves ROOM. Start records the lobby placements, and LateUpdate works from those records instead
 * of the current positions, so repeated visits do not add up the wheel's shift.
 */
#include "game/room/RoomHudLayout.h"

#include "game/shell/GUI_Handler.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

RoomHudLayout::Place RoomHudLayout::PlaceOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition};
}

void RoomHudLayout::Apply(RectTransform& r, const Place& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
}

void RoomHudLayout::Start() {
    // The builders have wired the buttons by now; their places are the lobby's. A scene without one
    // of them leaves it be.
    if (guiHandler->btnDailyWheel) m_wheel = guiHandler->btnDailyWheel->GetComponent<RectTransform>();
    if (guiHandler->btnStore) m_store = guiHandler->btnStore->GetComponent<RectTransform>();
    if (m_wheel) m_wheelLobby = PlaceOf(*m_wheel);
    if (m_store) m_storeLobby = PlaceOf(*m_store);
}

void RoomHudLayout::LateUpdate() {
    const bool inRoom = gameHandler->TypeGame() == GameHandler::GAMETYPE::ROOM;
    // Placements are written only when the mode changes; m_inRoom starts false to match the lobby
    // places recorded in Start.
    if (inRoom == m_inRoom) return;
    m_inRoom = inRoom;
    if (m_wheel) {
        Place p = m_wheelLobby;
        if (inRoom) p.position = p.position + wheelShift;
        Apply(*m_wheel, p);
    }
    if (m_store) {
        Place p = m_storeLobby;
        // Anchors and pivot at (1, 1) tie the button's top right corner to its parent's, and
        // storeAt is the offset from there.
        if (inRoom) p = {{1, 1}, {1, 1}, {1, 1}, storeAt};
        Apply(*m_store, p);
    }
}
