/*
 * Builds the skin catalogue and answers which skins of a type are locked or unlocked. The built-in
 * catalogue is the base, and a JSON text only overrides fields of its entries, so the size and the
 * rule that entry k has id k hold whatever the text contains. The type counts are derived from the
 * entries and have to be recounted after a type changes.
 */
#include "game/collection/CatEntryContainer.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

// Returns copies in id order; changing them does not touch the catalogue.
std::vector<CatEntry> CatEntryContainer::Filter(CatEntry::CatType type, bool unlocked) const {
    std::vector<CatEntry> out;
    for (const CatEntry& e : CatEntries)
        if (e._type == type && PlayerPrefsManager::isSkinUnlocked(e.id) == unlocked) out.push_back(e);
    return out;
}

void CatEntryContainer::RecountTypes() {
    NormalCats = PremiumCats = 0;
    for (const CatEntry& e : CatEntries)
        (e._type == CatEntry::CatType::Premium ? PremiumCats : NormalCats)++;
    IdCount = static_cast<int>(CatEntries.size());
}

CatEntryContainer CatEntryContainer::BuiltIn() {
    CatEntryContainer c;
    c.CatEntries.resize(UtilsTamvex::SKINS);
    // Ids 0 to 65 become normal and 66 to 80 premium, which gives counts of 66 and 15.
    for (int i = 0; i < UtilsTamvex::SKINS; ++i) {
        c.CatEntries[i].id = i;
        c.CatEntries[i].nameKey = "CAT_" + std::to_string(i);
        // The last skins of the catalogue are the premium ones, the Christmas three among them.
        c.CatEntries[i]._type = i >= 66 ? CatEntry::CatType::Premium : CatEntry::CatType::Normal;
    }
    c.RecountTypes();
    return c;
}

CatEntryContainer CatEntryContainer::FromJson(std::string_view json, std::string_view source) {
    CatEntryContainer c = BuiltIn();
    // Parsing with exceptions off yields a discarded value for broken text, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("skins") || !doc["skins"].is_array()) {
        mew::Log::Error(std::string(source) +
                        ": not a skin catalogue (expected {\"skins\": [...]}); using the built-in one");
        return c;
    }
    int bad = 0;
    for (const auto& s : doc["skins"]) {
        if (!s.is_object() || !s.contains("id") || !s["id"].is_number_integer()) {
            ++bad;
            continue;
        }
        int id = s["id"].get<int>();
        // The id is used as an index below, so one outside the catalogue is counted as bad and
        // skipped.
        if (id < 0 || id >= UtilsTamvex::SKINS) {
            ++bad;
            continue;
        }
        CatEntry& e = c.CatEntries[id];
        // A missing or non-string field keeps its present value; if an id appears twice, the later
        // entry overrides what it specifies.
        if (s.contains("nameKey") && s["nameKey"].is_string()) e.nameKey = s["nameKey"].get<std::string>();
        // Only the exact text "Premium" gives a premium skin; any other string means normal.
        if (s.contains("type") && s["type"].is_string())
            e._type = s["type"].get<std::string>() == "Premium" ? CatEntry::CatType::Premium
                                                                : CatEntry::CatType::Normal;
    }
    // The Christmas skins are premium whatever the text says: the rescue's window rule relies on it.
    for (int id : {78, 79, 80})
        c.CatEntries[id]._type = CatEntry::CatType::Premium;
    if (bad)
        mew::Log::Warning(std::string(source) + ": " + std::to_string(bad) +
                          " skin entries skipped (no valid id)");
    // BuiltIn counted the default types, which the text may have changed since.
    c.RecountTypes();
    return c;
}
