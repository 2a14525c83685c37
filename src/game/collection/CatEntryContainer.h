#pragma once
// The whole skin catalogue, in id order (entry k has id k). The locked/unlocked lists read the
// preference store on every call, so they are always current.
#include "game/collection/CatEntry.h"

#include <string>
#include <string_view>
#include <vector>

class CatEntryContainer {
public:
    std::vector<CatEntry> CatEntries;
    int IdCount = 0;
    int NormalCats = 0;
    int PremiumCats = 0;
    CatEntry::CatType NewCatType = CatEntry::CatType::Normal;
    std::string NewCatName;

    int TotalCats() const { return NormalCats + PremiumCats; }
    std::vector<CatEntry> UnlockedNormalCats() const { return Filter(CatEntry::CatType::Normal, true); }
    std::vector<CatEntry> LockedNormalCats() const { return Filter(CatEntry::CatType::Normal, false); }
    std::vector<CatEntry> UnlockedPremiumCats() const { return Filter(CatEntry::CatType::Premium, true); }
    std::vector<CatEntry> LockedPremiumCats() const { return Filter(CatEntry::CatType::Premium, false); }

    // Reads the catalogue of "skins.json" ({"skins":[{"id","nameKey","type":"Normal"|"Premium"}…]}).
    // Always 81 entries: ids the text lacks (or a text that cannot be read, which is logged) get the
    // built-in entry, and the counts are recomputed from the result.
    static CatEntryContainer FromJson(std::string_view json, std::string_view source);
    static CatEntryContainer BuiltIn();
    void RecountTypes();

private:
    std::vector<CatEntry> Filter(CatEntry::CatType type, bool unlocked) const;
};
