/*
 * Turns the skin and face catalogues, JSON text from disk or from the caller, into lists where the
 * index is the id. Both kinds take the same path: the text is parsed without exceptions, Entries
 * finds the array, and each entry is laid over the look already in its slot, so members it leaves
 * out keep their value. Skins start from plain defaults and log each problem as an error; faces
 * start from the built-in table and count unreadable entries in one warning. Slots are filled
 * before any entry is read, so bad input still gives a full list.
 */
#include "game/art/ArtCatalog.h"

#include "game/art/ArtPaint.h"
#include "game/art/CatAccessories.h"
#include "game/art/CatArt.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using mew::Color;
using nlohmann::json;

// The members follow the column order of the table in FaceRows; an empty string means the face has
// no such part.
struct FaceRow {
    const char* eyes;
    const char* mouth;
    const char* blush;
    const char* extra;
};

// A row's position is its face id, so a row inserted in the middle renumbers the ones after it.
// The table has kFaceCount rows and must keep that number, because its length is also the id range
// that ParseFaces accepts.
const std::vector<FaceRow>& FaceRows() {
    static const std::vector<FaceRow> rows = {
        {"round", "w", "pink", ""},
        {"happy", "w", "pink", ""},
        {"round", "open", "pink", ""},
        {"sleepy", "tiny", "", "zzz"},
        {"wink", "tongue", "pink", ""},
        {"star", "open", "pink", ""},
        {"heart", "w", "pink", ""},
        {"sparkle", ":3", "pink", ""},
        {"surprised", "o", "", ""},
        {"happy", "grin", "pink", ""},
        {"dot", ":3", "", ""},
        {"round", "tongue", "", ""},
        {"closed", "w", "lines", ""},
        {"sparkle", "open", "pink", "sparkles"},
        {"wink", "w", "", "heart"},
        {"angry", "frown", "", "anger"},
        {"cry", "wavy", "pink", "tear"},
        {"dizzy", "wavy", "", ""},
        {"xx", "open", "pink", ""},
        {"happy", "tongue", "pink", ""},
        {"round", "smile", "", "freckles"},
        {"halfclosed", "w", "pink", ""},
        {"star", "grin", "", "sparkles"},
        {"heart", "open", "pink", "heart"},
        {"dot", "tiny", "pink", ""},
        {"sleepy", "w", "", "bubble"},
        {"round", "fang", "pink", ""},
        {"surprised", "open", "", "sweat"},
        {"happy", ":3", "hearts", ""},
        {"sparkle", "tongue", "", ""},
        {"wink", "grin", "pink", ""},
        {"angry", "fang", "", ""},
        {"round", "kiss", "pink", "heart"},
        {"closed", "smile", "pink", "note"},
        {"dot", "flat", "", "sweat"},
        {"halfclosed", "smile", "", ""},
        {"xx", "tongue", "", ""},
        {"star", "w", "pink", ""},
        {"cry", "open", "", "tear"},
        {"heart", ":3", "hearts", "sparkles"},
        {"round", "o", "lines", ""},
        {"happy", "open", "pink", "sparkles"},
        {"sparkle", "w", "hearts", "flower"},
    };
    return rows;
}

// `ok` tells a file that could not be opened from an empty one, since both return empty text. An
// empty file goes on to the parser and is reported there as malformed.
std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads a member as text in any of the accepted shapes. True becomes "yes" and false becomes
// empty, the same as a missing member; numbers and arrays also give empty, so callers that accept
// a number must test for it themselves.
std::string JsonText(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "yes" : "";
    if (it->is_object()) { // {"kind": "...", ...} or {"type": "..."}
        // The first of these keys that holds a string wins: {"name": "a", "type": "b"} gives "b".
        for (const char* k : {"kind", "type", "name", "id"})
            if (it->contains(k) && (*it)[k].is_string()) return (*it)[k].get<std::string>();
    }
    return {};
}

// The array of entries, whether the file is a bare array or an object holding one.
const json* Entries(const json& doc, const char* key) {
    // The result points into `doc`, so the document must outlive it.
    if (doc.is_array()) return &doc;
    if (doc.is_object()) {
        if (doc.contains(key) && doc[key].is_array()) return &doc[key];
        // Without the expected key, any member holding an array will do. The JSON library keeps
        // object keys sorted, so with several arrays the first by name is taken, not the first in
        // the file.
        for (const auto& [k, v] : doc.items())
            if (v.is_array()) return &v;
    }
    return nullptr;
}

// Reads a looks file's entries over the built-in `looks`. An entry names its slot by "id" (or by its
// place in the list); `apply` reads its members into a copy of that slot and returns false when one
// was unreadable. Unreadable entries keep (some of) their built-in look and are counted in one warning.
template <class Desc, class Apply>
std::vector<Desc> OverlayLooks(std::vector<Desc> looks, std::string_view text, std::string_view source,
                               const char* what, const char* list, Apply apply) {
    // With exceptions turned off, malformed text yields a discarded value, which is then handled
    // like a document without a list.
    json doc = json::parse(text, nullptr, false);
    const json* arr = doc.is_discarded() ? nullptr : Entries(doc, list);
    if (!arr) {
        // The whole file is unusable: as loud as the catalogue reader is about the same mistake.
        mew::Log::Error(
            fmt::format("{} art: {} is not a list of {} (expected {{\"{}\": [...]}}); using built-in {}",
                        what, source, list, list, list));
        return looks;
    }
    int bad = 0;
    for (size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        if (!e.is_object()) {
            ++bad;
            continue;
        }
        // An entry without an integer id takes its position: the third entry goes to slot 2.
        // Skipped entries still count towards that position.
        int id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>() : static_cast<int>(i);
        if (id < 0 || id >= static_cast<int>(looks.size())) {
            ++bad;
            continue;
        }
        // Starting from the slot's current look means that two entries with the same id add up,
        // the later one winning where both set a member.
        Desc d = looks[id];
        d.id = id;
        if (!apply(e, d)) ++bad;
        looks[id] = std::move(d);
    }
    if (bad > 0)
        mew::Log::Warning(fmt::format("{} art: {} entries of {} were unreadable and keep built-in looks",
                                      what, bad, source));
    return looks;
}

// Handles only the file that cannot be read; whatever is wrong inside the text is left to `parse`,
// which gets the path as the source name for its messages.
template <class Desc>
std::vector<Desc> LoadLooks(const std::string& path, const char* what, const char* list,
                            std::vector<Desc> (*parse)(std::string_view, std::string_view),
                            std::vector<Desc> (*builtIn)()) {
    bool ok = false;
    std::string text = ReadFile(path, ok);
    if (!ok) {
        mew::Log::Warning(fmt::format("{} art: cannot read {}; using built-in {}", what, path, list));
        return builtIn();
    }
    return parse(text, path);
}

} // namespace

// Makes spellings compare equal: "Santa Hat", "santa_hat" and "santa-hat" all become "santahat".
// Words for nothing become empty, so "None" and a missing value look the same to callers.
std::string ArtCatalog::Normalize(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == ' ' || ch == '_' || ch == '-') continue;
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // above 127 can be.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    if (out == "none" || out == "no" || out == "false" || out == "null") out.clear();
    return out;
}

std::vector<FaceDesc> ArtCatalog::BuiltInFaces() {
    std::vector<FaceDesc> out;
    int id = 0;
    for (const FaceRow& r : FaceRows())
        out.push_back({id++, r.eyes, Normalize(r.mouth), r.blush, r.extra});
    return out;
}

namespace {

// What a skin entry says that the art cannot draw, or nothing.
struct SkinReading {
    // Each problem is worded to follow "skin 5 (CAT_5) has" in the message ParseSkins builds, so
    // it starts with an article.
    SkinDesc skin;
    std::vector<std::string> problems;
};

// `s` comes in as the slot's current look and is changed only where the entry says something
// usable. Nothing is logged here, since the caller knows the source and the id.
SkinReading ReadSkin(const json& e, SkinDesc s) {
    SkinReading r;
    if (auto k = JsonText(e, "nameKey"); !k.empty()) s.nameKey = k;
    std::string type = ArtCatalog::Normalize(JsonText(e, "type"));
    if (!type.empty()) s.premium = type == "premium" || type == "1";
    // JsonText gives empty for a number, so an integer type needs this separate test: 1 is
    // premium, any other integer is not.
    if (e.contains("type") && e["type"].is_number_integer()) s.premium = e["type"].get<int>() == 1;
    // "baseColor" wins when both spellings are present. An absent colour silently keeps the
    // current one, while one that is present but unreadable is reported.
    const char* baseKey = e.contains("baseColor") ? "baseColor" : "base";
    if (auto c = paint::ParseHex(JsonText(e, baseKey)))
        s.base = *c;
    else if (e.contains(baseKey))
        r.problems.push_back(fmt::format("an unreadable {} {}", baseKey, e[baseKey].dump()));
    // An array replaces the whole list, and an empty one clears it; anything else leaves the list
    // alone. Unreadable colours are dropped and the later ones move up, so if the second of three
    // is bad, the third ends at index 1.
    auto colours = [&](const char* key, std::vector<mew::Color>& out) {
        if (!e.contains(key) || !e[key].is_array()) return;
        out.clear();
        for (const json& c : e[key]) {
            auto col = c.is_string() ? paint::ParseHex(c.get<std::string>()) : std::nullopt;
            if (col)
                out.push_back(*col);
            else
                r.problems.push_back(fmt::format("an unreadable colour {} in {}", c.dump(), key));
        }
    };
    colours("patternColors", s.patternColors);
    colours("accessoryColors", s.accessoryColors);
    if (auto c = paint::ParseHex(JsonText(e, e.contains("eyeColor") ? "eyeColor" : "eyes"))) s.eyes = *c;
    if (e.contains("christmas") && e["christmas"].is_boolean()) s.christmas = e["christmas"].get<bool>();
    // Names the art has no drawing for would silently draw as a plain cat: they are errors, and the
    // skin keeps the rest of its look.
    if (e.contains("pattern")) {
        std::string pattern = ArtCatalog::Normalize(JsonText(e, "pattern"));
        if (CatArt::KnowsPattern(pattern)) {
            s.pattern = pattern.empty() ? "solid" : pattern;
        } else {
            // The message quotes the text before normalising, so it can be searched for in the
            // file.
            r.problems.push_back(fmt::format(
                "an unknown pattern \"{}\" (drawn as a plain coat; the art knows solid, tabby, stripes, "
                "spots, patches, calico, tuxedo, bicolor, points and galaxy)",
                JsonText(e, "pattern")));
        }
    }
    if (e.contains("accessory")) {
        std::string accessory = ArtCatalog::Normalize(JsonText(e, "accessory"));
        if (CatAccessories::Knows(accessory))
            s.accessory = accessory;
        else
            r.problems.push_back(
                fmt::format("an unknown accessory \"{}\" (left off; the art knows names like crown, bow, "
                            "scarf, santa_hat, star_pattern or none)",
                            JsonText(e, "accessory")));
    }
    r.skin = std::move(s);
    return r;
}

// Also the starting point for listed skins: an entry for id 7 without a nameKey keeps "CAT_7".
SkinDesc UnlistedSkin(int id) {
    SkinDesc s;
    s.id = id;
    s.nameKey = "CAT_" + std::to_string(id);
    return s;
}

} // namespace

std::vector<SkinDesc> ArtCatalog::ParseSkins(std::string_view text, std::string_view source) {
    std::vector<SkinDesc> skins;
    skins.reserve(kSkinCount);
    for (int id = 0; id < kSkinCount; ++id)
        skins.push_back(UnlistedSkin(id));
    json doc = json::parse(text, nullptr, false);
    const json* arr = doc.is_discarded() ? nullptr : Entries(doc, "skins");
    if (!arr) {
        mew::Log::Error(
            fmt::format("Skin art: {} is not a list of skins (expected {{\"skins\": [...]}}); every "
                        "cat is drawn plain",
                        source));
        return skins;
    }
    std::vector<bool> listed(kSkinCount, false);
    for (size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        // A non-object gets its position as id only for the sake of the expression; the next test
        // rejects it whatever its position.
        int id = e.is_object() && e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>()
                                                                                  : static_cast<int>(i);
        if (!e.is_object() || id < 0 || id >= kSkinCount) {
            // The entry's text is cut to 60 characters to keep the log line short.
            mew::Log::Error(fmt::format("Skin art: {}: entry {} ({}) is no skin of ids 0-{}; skipped", source,
                                        i, e.dump().substr(0, 60), kSkinCount - 1));
            continue;
        }
        SkinReading r = ReadSkin(e, skins[id]);
        r.skin.id = id;
        for (const std::string& problem : r.problems)
            mew::Log::Error(
                fmt::format("Skin art: {}: skin {} ({}) has {}", source, id, r.skin.nameKey, problem));
        skins[id] = std::move(r.skin);
        // An entry with problems still counts as listed, so the message about missing skins names
        // only ids that had no accepted entry.
        listed[id] = true;
    }
    std::string missing;
    for (int id = 0; id < kSkinCount; ++id)
        if (!listed[id]) missing += (missing.empty() ? "" : ", ") + std::to_string(id);
    if (!missing.empty())
        mew::Log::Error(
            fmt::format("Skin art: {} lists no skin {}; drawn as plain cream cats", source, missing));
    return skins;
}

std::vector<FaceDesc> ArtCatalog::ParseFaces(std::string_view text, std::string_view source) {
    // Only members present in the entry are touched, so "extra": "none" removes a built-in extra
    // while leaving it out keeps it. The reader returns true in every case, so the warning counts
    // just non-objects and ids out of range.
    return OverlayLooks(BuiltInFaces(), text, source, "Face", "faces", [](const json& e, FaceDesc& f) {
        if (e.contains("eyes")) f.eyes = Normalize(JsonText(e, "eyes"));
        if (e.contains("mouth")) f.mouth = Normalize(JsonText(e, "mouth"));
        if (e.contains("blush")) {
            f.blush = Normalize(JsonText(e, "blush"));
            // JSON true arrives here as "yes" and the text "true" as itself; both ask for the
            // ordinary blush.
            if (f.blush == "yes" || f.blush == "true") f.blush = "pink";
        }
        if (e.contains("extra")) f.extra = Normalize(JsonText(e, "extra"));
        return true;
    });
}

std::vector<SkinDesc> ArtCatalog::LoadSkins(const std::string& path) {
    bool ok = false;
    std::string text = ReadFile(path, ok);
    if (!ok) {
        // An unreadable file gives the same full list as an unusable one, so callers can index by
        // skin id either way.
        mew::Log::Error(fmt::format("Skin art: cannot read {}; every cat is drawn plain", path));
        std::vector<SkinDesc> plain;
        plain.reserve(kSkinCount);
        for (int id = 0; id < kSkinCount; ++id)
            plain.push_back(UnlistedSkin(id));
        return plain;
    }
    return ParseSkins(text, path);
}

// Reads and parses the file again on each call, and logs its problems again too.
std::vector<SkinDesc> ArtCatalog::PackagedSkins() {
    return LoadSkins((mew::DataFolder::Root() / "skins.json").string());
}

std::vector<FaceDesc> ArtCatalog::LoadFaces(const std::string& path) {
    return LoadLooks(path, "Face", "faces", &ArtCatalog::ParseFaces, &ArtCatalog::BuiltInFaces);
}
