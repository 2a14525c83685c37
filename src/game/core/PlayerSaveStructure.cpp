/*
 * Turns the progress record into JSON text and back. On the way in, FromJson parses the text and
 * Read takes the fields one after another through small checking helpers; the first bad value
 * throws a Refusal, which FromJson turns into an empty result and a message, so a half-read record
 * never reaches the caller. On the way out, ToJson writes whatever the record holds without
 * checking it, so filling it with values that can be read back is the caller's job.
 */
#include "game/core/PlayerSaveStructure.h"

#include "game/core/UtilsTamvex.h"
#include "platform/os/Application.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>

namespace {
using Json = nlohmann::ordered_json;

// Not a std::exception, so only a handler that names this type takes it; a reader that throws it
// must run inside FromJson's try.
struct Refusal {
    std::string why;
};

// Returns a reference into `o`, which must outlive it. On a non-object, find() gives end() and the
// message would speak of a missing field, so callers check is_object() first.
const Json& Field(const Json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end()) throw Refusal{fmt::format("the field \"{}\" is missing", name)};
    return *it;
}

// A whole number of any size, as its exact text for messages. JSON gives huge ones as unsigned or as
// floats with nothing after the point; those are whole numbers too.
struct Whole {
    // Wide enough to test against INT_MAX before narrowing; rounding could only touch values far
    // beyond that limit.
    long double value;
    std::string text;
};
Whole WholeNumber(const Json& v, const std::string& what) {
    // Asked first because is_number_integer() is also true for unsigned values, and one above the
    // signed 64-bit maximum would not survive get<long long>().
    if (v.is_number_unsigned()) return {static_cast<long double>(v.get<unsigned long long>()), v.dump()};
    if (v.is_number_integer()) return {static_cast<long double>(v.get<long long>()), v.dump()};
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 passes and is quoted as 3, while 2.5 is refused. Infinity equals its own trunc,
        // hence the isfinite test.
        if (std::isfinite(d) && std::trunc(d) == d)
            return {static_cast<long double>(d), fmt::format("{:.0f}", d)};
    }
    throw Refusal{what + " is not a whole number"};
}

// A stock or a balance: never negative; one above what the game can hold is held at its maximum.
int Count(const Json& v, const std::string& what) {
    const Whole n = WholeNumber(v, what);
    if (n.value < 0) throw Refusal{fmt::format("{} is out of range ({})", what, n.text)};
    // Compared before the cast, since converting an out-of-range floating value to int is
    // undefined: 3000000000 becomes 2147483647.
    return n.value > INT_MAX ? INT_MAX : static_cast<int>(n.value);
}

// An index or a flag: only the values in 0…max mean something.
int Index(const Json& v, const std::string& what, int max) {
    const Whole n = WholeNumber(v, what);
    // Refused rather than clamped, because a clamped index would name a different piece.
    if (n.value < 0 || n.value > max) throw Refusal{fmt::format("{} is out of range ({})", what, n.text)};
    return static_cast<int>(n.value);
}

int Flag(const Json& v, const std::string& what) {
    const Whole n = WholeNumber(v, what);
    // 1.0 counts as 1, but a JSON true is no number and is already refused by WholeNumber.
    if (n.value != 0 && n.value != 1) throw Refusal{fmt::format("{} is neither 0 nor 1 ({})", what, n.text)};
    return static_cast<int>(n.value);
}

const Json& List(const Json& o, const char* name, size_t length) {
    const Json& v = Field(o, name);
    if (!v.is_array()) throw Refusal{fmt::format("\"{}\" is not a list", name)};
    if (v.size() != length)
        throw Refusal{fmt::format("\"{}\" has {} entries instead of {}", name, v.size(), length)};
    return v;
}

std::vector<int> Flags(const Json& o, const char* name, size_t length) {
    std::vector<int> out;
    const Json& v = List(o, name, length);
    // Position is identity here: entry i belongs to skin or face i, so the order must be kept.
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(Flag(v[i], fmt::format("{}[{}]", name, i)));
    return out;
}

PlayerSaveStructure Read(const Json& o) {
    if (!o.is_object()) throw Refusal{"the snapshot is not a JSON object"};
    PlayerSaveStructure s;
    const Json& version = Field(o, "AppVersion");
    if (!version.is_string()) throw Refusal{"\"AppVersion\" is not a text"};
    // Any text passes here; SaveHandler compares the version afterwards.
    s.AppVersion = version.get<std::string>();
    s.Coins = Count(Field(o, "Coins"), "Coins");
    s.Treats = Count(Field(o, "Treats"), "Treats");
    s.CatToysNormal = Count(Field(o, "CatToysNormal"), "CatToysNormal");
    s.CatToysPremium = Count(Field(o, "CatToysPremium"), "CatToysPremium");
    s.SkinUnlockStatus = Flags(o, "SkinUnlockStatus", UtilsTamvex::SKINS);
    s.FaceUnlockStatus = Flags(o, "FaceUnlockStatus", UtilsTamvex::FACES);

    // The constructor has already put 50 entries in; left there, they would double the list and
    // the repeat check below would compare against them.
    s.FurnitureUnlockStates.clear();
    const Json& furniture = List(o, "FurnitureUnlockStates", UtilsTamvex::FURNITURE_COUNT());
    for (size_t i = 0; i < furniture.size(); ++i) {
        const std::string what = fmt::format("FurnitureUnlockStates[{}]", i);
        if (!furniture[i].is_object()) throw Refusal{what + " is not an object"};
        FurnitureUnlockState f;
        // INT_MAX only makes the narrowing to int sound; the real ranges are tested below with
        // messages of their own. Collections count from 1, so 0 and 6 are refused, while items run
        // from 0 to 9.
        f.collection = Index(Field(furniture[i], "collection"), what + ".collection", INT_MAX);
        f.item = Index(Field(furniture[i], "item"), what + ".item", INT_MAX);
        f.isUnlocked = Flag(Field(furniture[i], "isUnlocked"), what + ".isUnlocked");
        if (f.collection < 1 || f.collection > UtilsTamvex::FURNITURE_COLLECTIONS)
            throw Refusal{what + " names no collection of a snapshot"};
        if (f.item >= UtilsTamvex::FURNITURE_PER_COLLECTION) throw Refusal{what + " names no furniture item"};
        // An import replaces all the furniture, so each piece must be there once: a copy would leave
        // another piece out, and that piece's old state in place.
        for (size_t j = 0; j < i; ++j)
            if (s.FurnitureUnlockStates[j].collection == f.collection &&
                s.FurnitureUnlockStates[j].item == f.item)
                throw Refusal{fmt::format("{} repeats FurnitureUnlockStates[{}] (collection {}, item {})",
                                          what, j, f.collection, f.item)};
        // Added only once checked, so the list holds exactly i entries whenever the repeat check
        // indexes it. Entries may come in any order.
        s.FurnitureUnlockStates.push_back(f);
    }
    s.FurnitureToyUnlockStates.clear();
    const Json& toys = List(o, "FurnitureToyUnlockStates", UtilsTamvex::FURNITURE_TOY_COUNT);
    for (size_t i = 0; i < toys.size(); ++i) {
        const std::string what = fmt::format("FurnitureToyUnlockStates[{}]", i);
        if (!toys[i].is_object()) throw Refusal{what + " is not an object"};
        FurnitureToyUnlockState t;
        t.item = Index(Field(toys[i], "item"), what + ".item", INT_MAX);
        t.isUnlocked = Flag(Field(toys[i], "isUnlocked"), what + ".isUnlocked");
        if (t.item >= UtilsTamvex::FURNITURE_TOY_COUNT) throw Refusal{what + " names no furniture toy"};
        // Three entries, each below 3 and none repeated, means every toy is present.
        for (size_t j = 0; j < i; ++j)
            if (s.FurnitureToyUnlockStates[j].item == t.item)
                throw Refusal{
                    fmt::format("{} repeats FurnitureToyUnlockStates[{}] (toy {})", what, j, t.item)};
        s.FurnitureToyUnlockStates.push_back(t);
    }
    return s;
}
} // namespace

// The furniture entries start as collection 0, item 0, which Read does not accept;
// GameDataToSaveStructure overwrites all of them by index. Toys carry their own numbers from the
// start.
PlayerSaveStructure::PlayerSaveStructure()
    : AppVersion(mew::Application::version()), SkinUnlockStatus(UtilsTamvex::SKINS, 0),
      FaceUnlockStatus(UtilsTamvex::FACES, 0), FurnitureUnlockStates(UtilsTamvex::FURNITURE_COUNT()) {
    SkinUnlockStatus[0] = 1;
    FaceUnlockStatus[0] = 1;
    for (int j = 0; j < UtilsTamvex::FURNITURE_TOY_COUNT; ++j)
        FurnitureToyUnlockStates.push_back({j, 0});
}

std::string PlayerSaveStructure::ToJson() const {
    Json furniture = Json::array(), toys = Json::array();
    // A braced list made up of pairs that each begin with a string becomes a JSON object, not an
    // array.
    for (const FurnitureUnlockState& f : FurnitureUnlockStates)
        furniture.push_back({{"collection", f.collection}, {"item", f.item}, {"isUnlocked", f.isUnlocked}});
    for (const FurnitureToyUnlockState& t : FurnitureToyUnlockStates)
        toys.push_back({{"item", t.item}, {"isUnlocked", t.isUnlocked}});
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // text.
    Json o;
    o["AppVersion"] = AppVersion;
    o["Coins"] = Coins;
    o["Treats"] = Treats;
    o["CatToysNormal"] = CatToysNormal;
    o["CatToysPremium"] = CatToysPremium;
    o["SkinUnlockStatus"] = SkinUnlockStatus;
    o["FaceUnlockStatus"] = FaceUnlockStatus;
    o["FurnitureUnlockStates"] = std::move(furniture);
    o["FurnitureToyUnlockStates"] = std::move(toys);
    // dump() throws on text that is not valid UTF-8, so AppVersion has to be.
    return o.dump();
}

std::optional<PlayerSaveStructure> PlayerSaveStructure::FromJson(std::string_view text, std::string* error) {
    try {
        // The iterator pair lets `text` be a view without a terminating null.
        return Read(Json::parse(text.begin(), text.end()));
    } catch (const Refusal& r) {
        if (error) *error = r.why;
    } catch (const nlohmann::json::exception& e) {
        // Covers ordered_json too, as both share one exception class. `error` is written only on
        // failure, so a successful call leaves its old content.
        if (error) *error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}
