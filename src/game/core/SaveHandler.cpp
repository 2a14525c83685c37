#include "game/core/SaveHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "platform/os/Application.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <tuple>

namespace {
using Collection = PlayerPrefsManager::FURNITURE_COLLECTION;
using Item = PlayerPrefsManager::FURNITURE_ITEM;
using Toy = PlayerPrefsManager::FURNITURE_TOY;

std::array<int, 3> VersionNumbers(std::string_view v) {
    std::array<int, 3> out{0, 0, 0};
    for (int& n : out) {
        const size_t dot = v.find('.');
        const std::string_view piece = v.substr(0, dot);
        int value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        const bool whole = end == piece.data() + piece.size() && !piece.empty() && piece.front() != '-';
        // A number too long for an int is a very large one (a far newer version), not 0.
        if (whole && ec == std::errc::result_out_of_range)
            n = INT_MAX;
        else
            n = (whole && ec == std::errc()) ? value : 0;
        if (dot == std::string_view::npos) break;
        v.remove_prefix(dot + 1);
    }
    return out;
}

// Writes made so far in the current application; StringToGameData sets it back to 0 each time.
int g_writes = 0;
void Wrote() {
    ++g_writes;
    if (SaveHandler::applyProbe) SaveHandler::applyProbe(g_writes);
}
} // namespace

PlayerSaveStructure SaveHandler::GameDataToSaveStructure() {
    PlayerSaveStructure s;
    s.AppVersion = mew::Application::version();
    // Written as the game reads them, so that an import takes back whatever the store holds: a stock
    // below 0 owns nothing, and an unlock entry is unlocked only when it is 1.
    s.Coins = std::max(0, PlayerPrefsManager::getPlayerCoins());
    s.Treats = std::max(0, PlayerPrefsManager::GetTreatsStock());
    s.CatToysNormal = std::max(0, PlayerPrefsManager::GetToyStockForToyType(0));
    s.CatToysPremium = std::max(0, PlayerPrefsManager::GetToyStockForToyType(1));
    auto flags = [](const std::vector<int>& entries) {
        std::vector<int> out;
        out.reserve(entries.size());
        for (int e : entries)
            out.push_back(e == 1 ? 1 : 0);
        return out;
    };
    s.SkinUnlockStatus = flags(PlayerPrefsManager::getSkinsUnlocked());
    s.FaceUnlockStatus = flags(PlayerPrefsManager::getFacesUnlocked());
    for (int c = 1; c <= UtilsTamvex::FURNITURE_COLLECTIONS; ++c)
        for (int i = 0; i < UtilsTamvex::FURNITURE_PER_COLLECTION; ++i) {
            const bool unlocked = PlayerPrefsManager::IsFurnitureItemUnlockedForCollection(
                static_cast<Item>(i), static_cast<Collection>(c));
            s.FurnitureUnlockStates[(c - 1) * UtilsTamvex::FURNITURE_PER_COLLECTION + i] = {c, i,
                                                                                            unlocked ? 1 : 0};
        }
    for (int j = 0; j < UtilsTamvex::FURNITURE_TOY_COUNT; ++j)
        s.FurnitureToyUnlockStates[j] = {
            j, PlayerPrefsManager::IsFurnitureToyUnlocked(static_cast<Toy>(j)) ? 1 : 0};
    return s;
}

bool SaveHandler::IsVersionAccepted(std::string_view appVersion, std::string_view snapshotVersion) {
    const auto app = VersionNumbers(appVersion), snap = VersionNumbers(snapshotVersion);
    // Compares number by number, not as text, so 1.10.0 accepts 1.9.9. Equal versions are
    // accepted.
    return std::tie(app[0], app[1], app[2]) >= std::tie(snap[0], snap[1], snap[2]);
}

bool SaveHandler::ValidateAppVersion(std::string_view cloudSaveVersion) {
    return IsVersionAccepted(mew::Application::version(), cloudSaveVersion);
}

bool SaveHandler::StringToGameData(std::string_view data, std::string* error) {
    const std::optional<PlayerSaveStructure> parsed = PlayerSaveStructure::FromJson(data, error);
    if (!parsed) return false;
    const PlayerSaveStructure& s = *parsed;
    if (!ValidateAppVersion(s.AppVersion)) {
        if (error)
            *error = "the snapshot is of version " + s.AppVersion + ", newer than this game's " +
                     mew::Application::version();
        return false;
    }

    mew::PreferenceStore::Batch batch(PlayerPrefsManager::Store());
    g_writes = 0;
    // A snapshot is a returning player's progress: the first-time tutorial, which starts a new player
    // from nothing, must not run over it in a new data folder.
    PlayerPrefsManager::SetPlayerFinishedTutorial();
    PlayerPrefsManager::setPlayerCoins(s.Coins);
    Wrote();
    PlayerPrefsManager::SetTreatsStock(s.Treats);
    Wrote();
    PlayerPrefsManager::SetToyStockForToyType(0, s.CatToysNormal);
    Wrote();
    PlayerPrefsManager::SetToyStockForToyType(1, s.CatToysPremium);
    Wrote();
    // Every entry is written, 0s included: a locked entry locks that skin or face again.
    for (size_t i = 0; i < s.SkinUnlockStatus.size(); ++i) {
        PlayerPrefsManager::unlockSkin(static_cast<int>(i), s.SkinUnlockStatus[i]);
        Wrote();
    }
    for (size_t i = 0; i < s.FaceUnlockStatus.size(); ++i) {
        PlayerPrefsManager::unlockFace(static_cast<int>(i), s.FaceUnlockStatus[i]);
        Wrote();
    }
    for (const FurnitureUnlockState& f : s.FurnitureUnlockStates) {
        PlayerPrefsManager::UnlockFurnitureItemForCollection(
            static_cast<Item>(f.item), static_cast<Collection>(f.collection), f.isUnlocked);
        Wrote();
    }
    for (const FurnitureToyUnlockState& t : s.FurnitureToyUnlockStates) {
        PlayerPrefsManager::UnlockFurnitureToy(static_cast<Toy>(t.item), t.isUnlocked);
        Wrote();
    }
    if (!batch.Commit()) {
        // The values are in memory and the store retries at its next save; say so rather than succeed.
        if (error) *error = "the snapshot was applied but could not be written to disk yet";
        return false;
    }
    return true;
}
