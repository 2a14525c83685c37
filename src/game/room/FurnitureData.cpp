/*
 * Turns the JSON text of the collections and the toys into objects, gathering problems as messages
 * instead of stopping at the first one. LoadCollections and LoadToys read the text, pass it to
 * ParseCollections or ParseToys and log the messages. Both parsers share ReadPricedList, which
 * learns the kinds it may meet from a PricedKinds value and calls Set only once kind, sprite and
 * price have all read well. A broken file therefore still yields a result, with the unread parts
 * left at their defaults.
 */
#include "game/room/FurnitureData.h"

#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>

using nlohmann::json;
using FURNITURE_COLLECTION = FurnitureHandler::FURNITURE_COLLECTION;
using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;
using FURNITURE_TOY = FurnitureHandler::FURNITURE_TOY;

namespace {
constexpr int kCollections = 7; // NONE and the six collections

// Compares the text with the name of each value from 0 to count - 1, so the match is exact,
// including case, and the enumeration must run from 0 without gaps. Anything but a string, or an
// unknown name, gives nullopt.
template <class Enum>
std::optional<Enum> EnumByName(const json& value, int count, std::string_view (*nameOf)(Enum)) {
    if (!value.is_string()) return std::nullopt;
    for (int i = 0; i < count; ++i)
        if (nameOf(static_cast<Enum>(i)) == value.get<std::string>()) return static_cast<Enum>(i);
    return std::nullopt;
}

// One priced picture: {"sprite": name, "price": coins}. Empty text when it reads well.
std::string ReadPriced(const json& entry, const FurnitureData::SpriteLookup& lookup, mew::SpritePtr& sprite,
                       int& price) {
    // The sprite is checked before the price, so an entry wrong in both is reported for its sprite
    // alone.
    auto s = entry.find("sprite");
    if (s == entry.end() || !s->is_string()) return "has no \"sprite\" name";
    // An empty lookup function is allowed: every name then counts as unknown.
    sprite = lookup ? lookup(s->get<std::string>()) : nullptr;
    if (!sprite) return "names the unknown sprite \"" + s->get<std::string>() + "\"";
    auto p = entry.find("price");
    // The number is compared as 64 bits before it is narrowed: 3000000000 fails the limit here
    // instead of wrapping in an int. A price written as 500.0 is refused too, since JSON reads it
    // as a floating-point number.
    if (p == entry.end() || !p->is_number_integer() || p->get<int64_t>() < 0 ||
        p->get<int64_t>() > FurnitureData::kMaxPrice)
        return "needs a \"price\" in whole coins from 0 to " + std::to_string(FurnitureData::kMaxPrice);
    price = static_cast<int>(p->get<int64_t>());
    return {};
}

std::optional<json> Parse(const std::string& text, const std::string& file,
                          std::vector<std::string>& errors) {
    // The last argument switches exceptions off, so bad text comes back as a discarded value to
    // test for.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back(file + ": not valid JSON");
        return std::nullopt;
    }
    return doc;
}

// The kinds a priced list names: each entry is {KEY: NAME, "sprite": …, "price": …}.
template <class Kind> struct PricedKinds {
    const char* key; // "item", "toy"
    int count;       // the kinds are 0…count-1
    std::string_view (*nameOf)(Kind);
    std::string Names() const {
        std::string names;
        for (int i = 0; i < count; ++i)
            names += (i ? ", " : "") + std::string(nameOf(static_cast<Kind>(i)));
        return names;
    }
};
// Each count must keep step with its enumeration: a kind at or beyond it is neither recognised by
// name nor reported as not for sale.
constexpr PricedKinds<FURNITURE_ITEM> kItems{"item", 10, &PlayerPrefsManager::ItemName};
constexpr PricedKinds<FURNITURE_TOY> kToys{"toy", 3, &PlayerPrefsManager::ToyName};

// Reads the entries of `list` (named `listAt` in messages) onto `out`'s shelf of kinds. A bad entry is
// named in `errors` and skipped (the first of a kind listed twice counts); then every kind that no
// entry gave is named, under `owner`, as not for sale.
template <class Kind, class Shelf>
void ReadPricedList(const json& list, const std::string& listAt, const std::string& owner,
                    const PricedKinds<Kind>& kinds, Shelf& out, const FurnitureData::SpriteLookup& lookup,
                    std::vector<std::string>& errors) {
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        std::string at = listAt + "[" + std::to_string(i) + "]";
        // The key is tested first because operator[] on a const json object requires it to be
        // present.
        auto kind = e.is_object() && e.contains(kinds.key)
                        ? EnumByName<Kind>(e[kinds.key], kinds.count, kinds.nameOf)
                        : std::nullopt;
        if (!kind) {
            errors.push_back(at + ": \"" + kinds.key + "\" must be one of " + kinds.Names());
            continue;
        }
        at += " (" + std::string(kinds.nameOf(*kind)) + ")";
        // Availability in `out` doubles as the record of kinds already read. Only an accepted
        // entry blocks a later one: if the first SOFA has a bad price, a second, sound SOFA is
        // still taken.
        if (out.IsAvailable(*kind)) {
            errors.push_back(at + ": the " + kinds.key + " is listed twice; the first one counts");
            continue;
        }
        // Read into locals, so an entry that fails halfway leaves nothing behind in `out`.
        mew::SpritePtr sprite;
        int price = 0;
        std::string problem = ReadPriced(e, lookup, sprite, price);
        if (!problem.empty()) {
            errors.push_back(at + " " + problem);
            continue;
        }
        out.Set(*kind, std::move(sprite), price);
    }
    // A kind whose only entry was rejected is named twice: once above with the reason, once here
    // with the consequence.
    for (int k = 0; k < kinds.count; ++k)
        if (!out.IsAvailable(static_cast<Kind>(k)))
            errors.push_back(owner + ": no usable " + std::string(kinds.nameOf(static_cast<Kind>(k))) +
                             ", so it is not for sale");
}

void ReadItems(const json& items, const std::string& where, FurnitureCollection& out,
               const FurnitureData::SpriteLookup& lookup, std::vector<std::string>& errors) {
    // A missing "items" arrives as a null value and ends here as well, giving one message instead
    // of one for each of the ten items.
    if (!items.is_array()) {
        errors.push_back(where + ": \"items\" must be a list");
        return;
    }
    ReadPricedList(items, where + ", items", where, kItems, out, lookup, errors);
}
} // namespace

std::vector<FurnitureCollection> FurnitureData::ParseCollections(const std::string& text,
                                                                 const std::string& file,
                                                                 const SpriteLookup& lookup,
                                                                 std::vector<std::string>& errors) {
    // All seven entries are made and labelled before the text is parsed, so every return below
    // hands back a list that can be indexed by collection value.
    std::vector<FurnitureCollection> out(kCollections);
    for (int c = 0; c < kCollections; ++c)
        out[static_cast<size_t>(c)].collection = static_cast<FURNITURE_COLLECTION>(c);
    std::vector<bool> seen(kCollections, false);
    auto doc = Parse(text, file, errors);
    if (!doc) return out;
    if (!doc->is_object() || !doc->contains("collections") || !(*doc)["collections"].is_array()) {
        errors.push_back(file + ": needs a \"collections\" list");
        return out;
    }
    const json& list = (*doc)["collections"];
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        std::string at = file + ": collections[" + std::to_string(i) + "]";
        auto c = e.is_object() && e.contains("collection")
                     ? EnumByName<FURNITURE_COLLECTION>(e["collection"], kCollections,
                                                        &PlayerPrefsManager::CollectionName)
                     : std::nullopt;
        // NONE is a name that EnumByName accepts, but entry 0 must stay without pictures, so the
        // file may not fill it.
        if (!c || *c == FURNITURE_COLLECTION::NONE) {
            errors.push_back(at + ": \"collection\" must be one of SECOND_HAND, SIMPLE, MODERN, NATURAL, "
                                  "ELEGANT, XMAS");
            continue;
        }
        at += " (" + std::string(PlayerPrefsManager::CollectionName(*c)) + ")";
        auto index = static_cast<size_t>(*c);
        if (seen[index]) {
            errors.push_back(at + ": the collection is listed twice; the first one counts");
            continue;
        }
        // Marked before the items are read, so a collection counts as listed even when its items
        // turn out unusable. Unlike a rejected item, it cannot be given again further down.
        seen[index] = true;
        FurnitureCollection& col = out[index];
        // The field is optional. A value of the wrong type is reported, but the collection is
        // still read, with the offer flag left false.
        if (auto l = e.find("limitedTimeOffer"); l != e.end()) {
            if (l->is_boolean())
                col.IsLimitedTimeOffer = l->get<bool>();
            else
                errors.push_back(at + ": \"limitedTimeOffer\" must be true or false");
        }
        ReadItems(e.value("items", json()), at, col, lookup, errors);
    }
    // Starts at 1 because NONE is never listed.
    for (int c = 1; c < kCollections; ++c)
        if (!seen[static_cast<size_t>(c)])
            errors.push_back(
                file + ": the collection " +
                std::string(PlayerPrefsManager::CollectionName(static_cast<FURNITURE_COLLECTION>(c))) +
                " is missing, so none of it is for sale");
    return out;
}

FurnitureToyCollection FurnitureData::ParseToys(const std::string& text, const std::string& file,
                                                const SpriteLookup& lookup,
                                                std::vector<std::string>& errors) {
    FurnitureToyCollection out;
    auto doc = Parse(text, file, errors);
    if (!doc) return out;
    if (!doc->is_object()) {
        errors.push_back(file + ": must be an object with \"empty\" and \"toys\"");
        return out;
    }
    // The picture for an empty place is optional here: when "empty" is absent or not a string,
    // sprEmpty keeps its default and no message is added.
    if (auto e = doc->find("empty"); e != doc->end() && e->is_string())
        out.sprEmpty = lookup ? lookup(e->get<std::string>()) : nullptr;
    const json toys = doc->value("toys", json());
    if (!toys.is_array()) {
        errors.push_back(file + ": needs a \"toys\" list");
        return out;
    }
    ReadPricedList(toys, file + ": toys", file, kToys, out, lookup, errors);
    return out;
}

namespace {
// Failure shows in `errors`, which both loaders test before they parse the returned text.
std::string ReadFile(const char* name, std::vector<std::string>& errors) {
    auto text = mew::DataFolder::ReadText(name);
    if (!text) {
        errors.push_back(std::string(name) + ": cannot be read from the data folder");
        return "";
    }
    return *text;
}
void LogAll(const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        mew::Log::Error(e);
}
} // namespace

std::vector<FurnitureCollection> FurnitureData::LoadCollections(const SpriteLookup& lookup) {
    std::vector<std::string> errors;
    std::string text = ReadFile(kCollectionsFile, errors);
    std::vector<std::string> ignored; // nothing to list beyond the unreadable file
    // An unreadable file is replaced by an empty list, so the caller still gets seven entries. The
    // six "missing" messages this produces go to `ignored`, leaving only the real cause in the
    // log.
    auto out = errors.empty() ? ParseCollections(text, kCollectionsFile, lookup, errors)
                              : ParseCollections("{\"collections\":[]}", kCollectionsFile, lookup, ignored);
    LogAll(errors);
    return out;
}

FurnitureToyCollection FurnitureData::LoadToys(const SpriteLookup& lookup) {
    std::vector<std::string> errors;
    std::string text = ReadFile(kToysFile, errors);
    FurnitureToyCollection out;
    if (errors.empty()) out = ParseToys(text, kToysFile, lookup, errors);
    LogAll(errors);
    return out;
}
