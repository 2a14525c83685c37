#pragma once
// The skins and faces catalogue as the scene uses it: random unlocked looks for every cat that shows,
// sprites and name keys by id, the random unlocks of the rescue and the treats, and the Christmas
// window. The unlock arrays live in PlayerPrefsManager; this keeps only the sprites of the unlocked
// ones, rebuilt by LoadAvailableSkinsAndFaces.
#include "game/collection/CatEntryContainer.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"

#include <vector>

class SkinHandler : public mew::Component {
public:
    CatEntryContainer* _catEntries = nullptr;
    std::vector<mew::SpritePtr> catFaces;
    std::vector<mew::SpritePtr> availableSkins;
    std::vector<mew::SpritePtr> availableFaces;
    bool canUnlockXmasCats = false;

    static inline const mew::DateTime kXmasEnd{2023, 1, 7, 0, 0, 0};

    const std::vector<CatEntry>& CatEntries() const { return _catEntries->CatEntries; }

    void LoadAvailableSkinsAndFaces();
    mew::SpritePtr GetRandomSkin() const;
    mew::SpritePtr GetRandomFace() const;
    mew::SpritePtr GetSkinSprite(int skinID) const;
    mew::SpritePtr GetFaceSprite(int faceID) const;
    std::string GetSkinNameKey(int skinID) const;
    int GetTotalFaces() const { return static_cast<int>(catFaces.size()); }
    int GetUnlockedSkinCount() const;
    int UnlockRandomSkin();
    // -1 when nothing may be won (only Christmas skins are locked and their window has closed).
    int UnlockRandomPremiumSkin();
    // Null when every face is already unlocked.
    mew::SpritePtr UnlockRandomFace();
    bool HasPlayerUnlockedAllSkins() const;
    bool HasPlayerUnlockedAllNormalSkins() const;
    bool HasPlayerUnlockedAllPremiumSkins() const;
    bool HasPlayerUnlockedAllFaces() const;
    void CheckServerTime();
    void CalculateXmasExpiration(mew::DateTime dateTime);
};
