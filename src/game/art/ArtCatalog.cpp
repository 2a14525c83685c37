#include "game/art/ArtCatalog.h"

#include "game/art/ArtPaint.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

using mew::Color;
using nlohmann::json;

struct SkinRow {
    const char* key;
    bool premium;
    uint32_t base;
    const char* pattern;
    std::vector<uint32_t> colors;
    const char* accessory;
};

// Fallback catalogue, used until (or where) data/skins.json says otherwise.
const std::vector<SkinRow>& SkinRows() {
    static const std::vector<SkinRow> rows = {
        {"BANANA", false, 0xffe08a, "solid", {}, ""},
        {"SUNFLOWER", false, 0xffd36b, "tabby", {0xe9a23b}, ""},
        {"MAX", false, 0xf4b183, "tabby", {0xd9825b}, ""},
        {"TOAST", false, 0xe8c39e, "bicolor", {0xfff6ea}, ""},
        {"CINNAMON", false, 0xd99a6c, "stripes", {0xb8734a}, ""},
        {"REMY", false, 0xb8b8c8, "tuxedo", {0xffffff}, ""},
        {"SMOKEY", false, 0x8f8f9e, "solid", {}, ""},
        {"FLUFF", false, 0xfff8f0, "solid", {}, ""},
        {"BUNNY", false, 0xfff2f5, "points", {0xc9a48f}, ""},
        {"HARU", false, 0xfde2c8, "calico", {0xf0a35e, 0x5b4a4a}, ""},
        {"SPOTS", false, 0xfff8ee, "spots", {0x6b5b5b}, ""},
        {"YINYANG", false, 0x4a4350, "bicolor", {0xffffff}, ""},
        {"SUGAR", false, 0xfde4ec, "solid", {}, ""},
        {"MICHIE", false, 0xf6d5a8, "calico", {0xe8955a, 0x6e5a52}, ""},
        {"KOI", false, 0xfffaf2, "spots", {0xf29b5c}, ""},
        {"HONEY", false, 0xf9c46b, "tabby", {0xde9440}, ""},
        {"TAIGA", false, 0xd9d2c4, "stripes", {0x7d7367}, ""},
        {"CHEETAH", false, 0xf7d48e, "spots", {0x8a6240}, ""},
        {"CHUBBY", false, 0xf2c9a0, "solid", {}, ""},
        {"GASSY", false, 0xcde6b8, "spots", {0xa8c98e}, ""},
        {"CANDY", false, 0xffc8dc, "stripes", {0xffffff}, ""},
        {"APPLE", false, 0xf7a8a0, "bicolor", {0xfff3ec}, ""},
        {"TOM", false, 0x9aa3b5, "tabby", {0x6e778a}, ""},
        {"BEAR", false, 0xa8806a, "solid", {}, ""},
        {"COAL", false, 0x4b4452, "solid", {}, ""},
        {"AVOCADO", false, 0xcfe3a6, "bicolor", {0xf6eccb}, ""},
        {"COOKIES", false, 0xf3e1c7, "spots", {0x7a5a48}, ""},
        {"MOMO", false, 0xffd9cf, "points", {0xe59e8c}, ""},
        {"RACCOON", false, 0xa9a4ad, "stripes", {0x5e5865}, ""},
        {"FLAN", false, 0xfbe3a7, "points", {0xc98a4e}, ""},
        {"GREY", false, 0xbcc0ca, "solid", {}, ""},
        {"ACORN", false, 0xc79a6e, "bicolor", {0xf3e4cf}, ""},
        {"SMORE", false, 0xfff3e6, "calico", {0x9b6a4f, 0xe3b57a}, ""},
        {"SEPIA", false, 0xd7bfa3, "tabby", {0xa8896b}, ""},
        {"RAGGY", false, 0xe6dccf, "points", {0x8b776a}, ""},
        {"SESAME", false, 0xefe3cc, "spots", {0x4f4545}, ""},
        {"LILRAT", false, 0xcfc6c6, "tuxedo", {0xffffff}, ""},
        {"RASCAL", false, 0x6f6577, "tuxedo", {0xffffff}, ""},
        {"BIGFOOT", false, 0x9b7b63, "tabby", {0x73574a}, ""},
        {"NEAPOLITAN", false, 0xffd6e0, "calico", {0x9a6b52, 0xfff6e8}, ""},
        {"DOUG", false, 0xe0b98f, "solid", {}, ""},
        {"VAGABOND", false, 0xb3a394, "calico", {0x6e5e55, 0xe8c8a0}, ""},
        {"RAISIN", false, 0x8a6e8c, "solid", {}, ""},
        {"PEPPER", false, 0x5c5662, "spots", {0x2f2b33}, ""},
        {"BOLT", false, 0xffe680, "stripes", {0xf2b640}, ""},
        {"LATTE", false, 0xe9d2b4, "points", {0x9c7458}, ""},
        {"CURRY", false, 0xf5c35a, "calico", {0xd98a3a, 0xfff3d8}, ""},
        {"OTAKU", false, 0xd6ccf2, "solid", {}, "glasses"},
        {"PIRATE", false, 0xc9a385, "tabby", {0x8e6a50}, "bandana"},
        {"MARZIPAN", false, 0xfbe7c6, "bicolor", {0xf6b9c8}, ""},
        {"PEPPERONI", false, 0xf6b38e, "spots", {0xd9604f}, ""},
        {"LEMON", false, 0xfff1a0, "solid", {}, ""},
        {"WOODY", false, 0xc39a78, "stripes", {0x9c7558}, ""},
        {"SHROOM", false, 0xf5e6d6, "spots", {0xe36f6f}, ""},
        {"MOON", true, 0xe6e9f7, "solid", {}, "moon"},
        {"DONUT", true, 0xf6cfa0, "bicolor", {0xff9fc3}, "sprinkles"},
        {"CRYSTAL", true, 0xcdeffa, "solid", {}, "sparkles"},
        {"COSMIC", true, 0x5b4b8a, "galaxy", {0x2c2350, 0xf6a5d8}, "sparkles"},
        {"STAR", true, 0xfff0a8, "solid", {}, "star"},
        {"CELESTE", true, 0xb9dcff, "galaxy", {0x7fb2f0, 0xffffff}, "halo"},
        {"GOLDIE", true, 0xffd966, "solid", {}, "crown"},
        {"GLITTER", true, 0xf9c8f0, "solid", {}, "sparkles"},
        {"PETIT", true, 0xfff3f6, "points", {0xd8a0b0}, "bow"},
        {"PINK", true, 0xffb8d2, "solid", {}, "bow"},
        {"DOLL", true, 0xfff0e6, "calico", {0xf5b49a, 0x8d7266}, "flower"},
        {"SPRING", true, 0xd8f2c6, "solid", {}, "flower"},
        {"IRIS", true, 0xd9c9f5, "points", {0x8f73c9}, "flower"},
        {"WONDER", true, 0xffd3a8, "tabby", {0xe59a5f}, "tiara"},
        {"CASANOVA", true, 0x6a5f78, "tuxedo", {0xffffff}, "bowtie"},
        {"PIKANYAN", true, 0xffe15c, "stripes", {0xc99a2e}, "bolt"},
        {"CIAOKITTY", true, 0xffffff, "solid", {}, "bow"},
        {"COSMO", true, 0x3e3a66, "galaxy", {0x1f1c3d, 0x9fd8ff}, "headphones"},
        {"OSCAR", true, 0x9ea7b3, "tabby", {0x6b7480}, "tophat"},
        {"PINKY", true, 0xffc2e0, "spots", {0xff94c2}, "heart"},
        {"GLAZE", true, 0xfde6c0, "bicolor", {0x9c6a4a}, "sprinkles"},
        {"TERRA", true, 0xa8d89a, "calico", {0x6fae6a, 0xa87c5a}, "leaf"},
        {"AQUA", true, 0xa6e3f0, "stripes", {0x6cc3d9}, "bubbles"},
        {"IGNIS", true, 0xffb07a, "points", {0xe0603a}, "flame"},
        {"PEPPERMINT", true, 0xffffff, "stripes", {0xf28b9b}, "santahat"},
        {"GINGER", true, 0xe0a06a, "tabby", {0xb8733f}, "antlers"},
        {"PINE", true, 0xc9e6c0, "solid", {}, "festivescarf"},
    };
    return rows;
}

struct FaceRow {
    const char* eyes;
    const char* mouth;
    const char* blush;
    const char* extra;
};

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

std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Text(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "yes" : "";
    if (it->is_object()) { // {"kind": "...", ...} or {"type": "..."}
        for (const char* k : {"kind", "type", "name", "id"})
            if (it->contains(k) && (*it)[k].is_string()) return (*it)[k].get<std::string>();
    }
    return {};
}

// The array of entries, whether the file is a bare array or an object holding one.
const json* Entries(const json& doc, const char* key) {
    if (doc.is_array()) return &doc;
    if (doc.is_object()) {
        if (doc.contains(key) && doc[key].is_array()) return &doc[key];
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
        int id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>() : static_cast<int>(i);
        if (id < 0 || id >= static_cast<int>(looks.size())) {
            ++bad;
            continue;
        }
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

std::string ArtCatalog::Normalize(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == ' ' || ch == '_' || ch == '-') continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    if (out == "none" || out == "no" || out == "false" || out == "null") out.clear();
    return out;
}

std::vector<SkinDesc> ArtCatalog::BuiltInSkins() {
    std::vector<SkinDesc> out;
    int id = 0;
    for (const SkinRow& r : SkinRows()) {
        SkinDesc s;
        s.id = id++;
        s.nameKey = r.key;
        s.premium = r.premium;
        s.base = mew::Color::FromHex(r.base);
        s.pattern = r.pattern;
        for (uint32_t c : r.colors)
            s.patternColors.push_back(mew::Color::FromHex(c));
        s.accessory = r.accessory;
        s.christmas = s.id >= 78;
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<FaceDesc> ArtCatalog::BuiltInFaces() {
    std::vector<FaceDesc> out;
    int id = 0;
    for (const FaceRow& r : FaceRows())
        out.push_back({id++, r.eyes, Normalize(r.mouth), r.blush, r.extra});
    return out;
}

std::vector<SkinDesc> ArtCatalog::ParseSkins(std::string_view text, std::string_view source) {
    return OverlayLooks(BuiltInSkins(), text, source, "Skin", "skins", [](const json& e, SkinDesc& s) {
        bool readable = true;
        if (auto k = Text(e, "nameKey"); !k.empty()) s.nameKey = k;
        std::string type = Normalize(Text(e, "type"));
        if (!type.empty()) s.premium = type == "premium" || type == "1";
        if (e.contains("type") && e["type"].is_number_integer()) s.premium = e["type"].get<int>() == 1;
        const char* baseKey = e.contains("baseColor") ? "baseColor" : "base";
        if (auto c = paint::ParseHex(Text(e, baseKey)))
            s.base = *c;
        else if (e.contains(baseKey))
            readable = false;
        if (e.contains("pattern")) s.pattern = Normalize(Text(e, "pattern"));
        auto colours = [&](const char* key, std::vector<mew::Color>& out) {
            if (!e.contains(key) || !e[key].is_array()) return;
            out.clear();
            for (const json& c : e[key])
                if (c.is_string())
                    if (auto col = paint::ParseHex(c.get<std::string>())) out.push_back(*col);
        };
        colours("patternColors", s.patternColors);
        colours("accessoryColors", s.accessoryColors);
        if (auto c = paint::ParseHex(Text(e, e.contains("eyeColor") ? "eyeColor" : "eyes"))) s.eyes = *c;
        if (e.contains("accessory")) s.accessory = Normalize(Text(e, "accessory"));
        if (e.contains("christmas") && e["christmas"].is_boolean()) s.christmas = e["christmas"].get<bool>();
        return readable;
    });
}

std::vector<FaceDesc> ArtCatalog::ParseFaces(std::string_view text, std::string_view source) {
    return OverlayLooks(BuiltInFaces(), text, source, "Face", "faces", [](const json& e, FaceDesc& f) {
        if (e.contains("eyes")) f.eyes = Normalize(Text(e, "eyes"));
        if (e.contains("mouth")) f.mouth = Normalize(Text(e, "mouth"));
        if (e.contains("blush")) {
            f.blush = Normalize(Text(e, "blush"));
            if (f.blush == "yes" || f.blush == "true") f.blush = "pink";
        }
        if (e.contains("extra")) f.extra = Normalize(Text(e, "extra"));
        return true;
    });
}

std::vector<SkinDesc> ArtCatalog::LoadSkins(const std::string& path) {
    return LoadLooks(path, "Skin", "skins", &ArtCatalog::ParseSkins, &ArtCatalog::BuiltInSkins);
}

std::vector<FaceDesc> ArtCatalog::LoadFaces(const std::string& path) {
    return LoadLooks(path, "Face", "faces", &ArtCatalog::ParseFaces, &ArtCatalog::BuiltInFaces);
}
