#pragma once
// What the automation `state` command tells about the room: what each furniture and toy place shows,
// which cat slots are shown, the catalog and its Christmas tab, the panning flags and the coin
// counters. Null when the game scene is not loaded.
#include <nlohmann/json.hpp>

class RoomAutomationState {
public:
    static nlohmann::json Get();
};
