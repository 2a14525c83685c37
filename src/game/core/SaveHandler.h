#pragma once
// The save snapshot: the player's progress taken from the preference store as one record, and a
// record (as JSON text) applied back onto it. A snapshot of a newer version of the game is refused.
// Applying is all or nothing: every write lands in the store's database in one transaction, so a crash
// or a full disk part-way leaves the progress as it was. Main thread only.
#include "game/core/PlayerSaveStructure.h"

#include <functional>
#include <string>
#include <string_view>

class SaveHandler {
public:
    static PlayerSaveStructure GameDataToSaveStructure();
    // False, changing nothing, when the text is no snapshot or its version is newer than the game's;
    // `error` says which.
    static bool StringToGameData(std::string_view data, std::string* error = nullptr);

    // Whether a snapshot of `snapshotVersion` may be applied by a game of `appVersion`: the three
    // numbers compared in order (major, then minor, then patch), so 1.3.0 takes 1.2.5 and 1.9.9
    // refuses 2.0.0. Missing or unreadable pieces count as 0.
    static bool IsVersionAccepted(std::string_view appVersion, std::string_view snapshotVersion);

    // Called after each write while a snapshot is applied, with the number of writes so far (tests use
    // it to stop the process part-way).
    static inline std::function<void(int)> applyProbe;

private:
    static bool ValidateAppVersion(std::string_view cloudSaveVersion);
};
