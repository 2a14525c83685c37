#pragma once
// The player's progress as one record: the save snapshot that moves progress between machines. Its
// JSON form has the nine fields below, in this order, with these names; ToJson writes them so and
// FromJson reads them back, refusing anything that is not such a snapshot (see FromJson).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FurnitureUnlockState {
    int collection = 0; // a FURNITURE_COLLECTION value
    int item = 0;       // a FURNITURE_ITEM value
    int isUnlocked = 0; // 1 or 0
    bool operator==(const FurnitureUnlockState&) const = default;
};

struct FurnitureToyUnlockState {
    int item = 0; // a FURNITURE_TOY value
    int isUnlocked = 0;
    bool operator==(const FurnitureToyUnlockState&) const = default;
};

struct PlayerSaveStructure {
    std::string AppVersion;
    int Coins = 0;
    int Treats = 0;
    int CatToysNormal = 0;
    int CatToysPremium = 0;
    std::vector<int> SkinUnlockStatus;
    std::vector<int> FaceUnlockStatus;
    std::vector<FurnitureUnlockState> FurnitureUnlockStates;
    std::vector<FurnitureToyUnlockState> FurnitureToyUnlockStates;

    // A new record: the current version, nothing owned but skin 0 and face 0.
    PlayerSaveStructure();
    bool operator==(const PlayerSaveStructure&) const = default;

    std::string ToJson() const;
    // Reads a snapshot. Refused (nullopt, `error` says why, numbers quoted as written): text that is
    // not JSON, not an object, a missing field or one of the wrong type, a negative count, unlock lists
    // of another length than the game's (81 skins, 43 faces, 50 furniture, 3 toys), unlock flags other
    // than 0/1, furniture outside the five snapshot collections and their ten items, toys outside the
    // three, a piece of furniture or a toy listed twice. A count above 2147483647 is held there.
    // Standalone and side-effect free, so it can be fed anything.
    static std::optional<PlayerSaveStructure> FromJson(std::string_view text, std::string* error = nullptr);
};
