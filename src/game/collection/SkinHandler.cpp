/*
 * Turns the stored unlock flags into lists of sprites to draw from, and carries out the random
 * unlocks. LoadAvailableSkinsAndFaces rebuilds both lists from PlayerPrefsManager, and the random
 * getters pick from them. Each unlock writes its flag first and rebuilds afterwards, so the new
 * look can be drawn at once. Skin ids index the catalogue's CatEntries and face ids index
 * catFaces. The premium unlock also depends on canUnlockXmasCats, which stays false until
 * CheckServerTime has led to a date before kXmasEnd.
 */
#include "game/collection/SkinHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/core/Random.h"

#include <algorithm>

using mew::SpritePtr;

void SkinHandler::LoadAvailableSkinsAndFaces() {
    const std::vector<int>& skins = PlayerPrefsManager::getSkinsUnlocked();
    const std::vector<int>& faces = PlayerPrefsManager::getFacesUnlocked();
    availableSkins.clear();
    availableFaces.clear();
    availableSkins.reserve(static_cast<size_t>(PlayerPrefsManager::getSkinsUnlockedCount()));
    availableFaces.reserve(static_cast<size_t>(PlayerPrefsManager::getFacesUnlockedCount()));
    // The position in the flag array is the id, and only the value 1 counts as unlocked.
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i] == 1) availableSkins.push_back(GetSkinSprite(static_cast<int>(i)));
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i] == 1) availableFaces.push_back(GetFaceSprite(static_cast<int>(i)));
}

SpritePtr SkinHandler::GetRandomSkin() const {
    // An empty list, as before the first load, falls back to the sprite of id 0.
    if (availableSkins.empty()) return GetSkinSprite(0);
    return availableSkins[static_cast<size_t>(
        mew::Random::Range(0, static_cast<int>(availableSkins.size())))];
}

SpritePtr SkinHandler::GetRandomFace() const {
    if (availableFaces.empty()) return GetFaceSprite(0);
    return availableFaces[static_cast<size_t>(
        mew::Random::Range(0, static_cast<int>(availableFaces.size())))];
}

// Gives null without a catalogue or for an id outside it, so callers may pass an id unchecked.
SpritePtr SkinHandler::GetSkinSprite(int skinID) const {
    if (!_catEntries || skinID < 0 || skinID >= static_cast<int>(_catEntries->CatEntries.size()))
        return nullptr;
    return _catEntries->CatEntries[static_cast<size_t>(skinID)].sprite;
}

SpritePtr SkinHandler::GetFaceSprite(int faceID) const {
    if (faceID < 0 || faceID >= static_cast<int>(catFaces.size())) return nullptr;
    return catFaces[static_cast<size_t>(faceID)];
}

std::string SkinHandler::GetSkinNameKey(int skinID) const {
    if (!_catEntries || skinID < 0 || skinID >= static_cast<int>(_catEntries->CatEntries.size())) return {};
    return _catEntries->CatEntries[static_cast<size_t>(skinID)].nameKey;
}

int SkinHandler::GetUnlockedSkinCount() const {
    return PlayerPrefsManager::getSkinsUnlockedCount();
}

int SkinHandler::UnlockRandomSkin() {
    std::vector<CatEntry> locked = _catEntries->LockedNormalCats();
    if (locked.empty()) return -1;
    // The number drawn is a position in the filtered list, not a skin id, so the id is read from
    // the entry found there.
    int id = locked[static_cast<size_t>(mew::Random::Range(0, static_cast<int>(locked.size())))].id;
    PlayerPrefsManager::unlockSkin(id, 1);
    LoadAvailableSkinsAndFaces();
    return id;
}

int SkinHandler::UnlockRandomPremiumSkin() {
    std::vector<CatEntry> locked = _catEntries->LockedPremiumCats();
    // Works on this method's own copy, so the catalogue keeps its entries. If only 78 and 80 are
    // still locked and the window is closed, the list becomes empty and the result is -1.
    if (!canUnlockXmasCats)
        std::erase_if(locked, [](const CatEntry& e) { return e.id == 78 || e.id == 79 || e.id == 80; });
    if (locked.empty()) return -1;
    int id = locked[static_cast<size_t>(mew::Random::Range(0, static_cast<int>(locked.size())))].id;
    PlayerPrefsManager::unlockSkin(id, 1);
    LoadAvailableSkinsAndFaces();
    return id;
}

SpritePtr SkinHandler::UnlockRandomFace() {
    const std::vector<int>& faces = PlayerPrefsManager::getFacesUnlocked();
    int count = static_cast<int>(faces.size());
    // Drawing until a locked face comes up would never end once all are unlocked.
    bool anyLocked = false;
    // Starts at 1 like the draw below, which leaves out face 0. Counting a locked face 0 here
    // would let the loop start with nothing it could ever find.
    for (int i = 1; i < count; ++i)
        anyLocked |= faces[static_cast<size_t>(i)] != 1;
    if (!anyLocked) return nullptr;
    int faceId;
    // Redraws until a locked face comes up, which gives each locked face the same chance.
    do {
        faceId = mew::Random::Range(1, count);
    } while (faces[static_cast<size_t>(faceId)] == 1);
    PlayerPrefsManager::unlockFace(faceId, 1);
    SpritePtr kept = GetFaceSprite(faceId);
    LoadAvailableSkinsAndFaces();
    return kept;
}

// Compares against the loaded sprites, so the answer is as old as the last
// LoadAvailableSkinsAndFaces. The normal and premium checks below ask the catalogue instead, while
// the face check uses the loaded list too.
bool SkinHandler::HasPlayerUnlockedAllSkins() const {
    return _catEntries->NormalCats + _catEntries->PremiumCats == static_cast<int>(availableSkins.size());
}
bool SkinHandler::HasPlayerUnlockedAllNormalSkins() const {
    return _catEntries->LockedNormalCats().empty();
}
bool SkinHandler::HasPlayerUnlockedAllPremiumSkins() const {
    return _catEntries->LockedPremiumCats().empty();
}
bool SkinHandler::HasPlayerUnlockedAllFaces() const {
    return availableFaces.size() == catFaces.size();
}

void SkinHandler::CheckServerTime() {
    bool online = InternetChecker::Instance && InternetChecker::Instance->hasInternetConnection();
    // Offline, or without the time service, the device's clock decides.
    if (!online || !ServerTimeHandler::Instance) {
        CalculateXmasExpiration(mew::DeviceClock::Now());
        return;
    }
    // The result arrives through the callback; until it does, canUnlockXmasCats keeps its previous
    // value.
    ServerTimeHandler::Instance->GetServerTime([this](mew::DateTime t) { CalculateXmasExpiration(t); });
}

void SkinHandler::CalculateXmasExpiration(mew::DateTime dateTime) {
    // The comparison is strict: at exactly kXmasEnd the difference is 0 and the window is closed.
    canUnlockXmasCats = mew::DateTime::SecondsBetween(dateTime, kXmasEnd) > 0;
}
