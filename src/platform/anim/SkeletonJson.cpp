/*
 * Turns skeleton JSON text into a SkeletonData, or into one error message that says where the
 * trouble is. The public loader parses the text, then passes one Reader and one SkeletonData
 * through bones, slots, skins and animations in that order. The Reader carries the shared state:
 * its first error makes the later stages skip their work. Getters give back defaults after a
 * failure, so each caller checks ok() before storing an entry, and the half-filled data is dropped
 * at the end.
 */
#include "platform/anim/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace mew {

namespace {

using nlohmann::json;

// Reads fields with type checks; the first problem is kept with the path where it was found.
class Reader {
public:
    std::string error;
    bool ok() const { return error.empty(); }
    // Later calls are ignored, because a failed field yields a default that may cause further
    // errors; the first message is nearest the real cause.
    void Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
    }
    // A missing key quietly gives `def`, while a present key of the wrong type is an error. An
    // explicit null counts as the wrong type.
    float Num(const json& o, const char* key, float def, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return def;
        if (!it->is_number()) {
            Fail(where, std::string("\"") + key + "\" must be a number");
            return def;
        }
        return it->get<float>();
    }
    // `required` only asks that the key exists: "name": "" passes here, and a missing optional
    // text looks the same to the caller as an empty one.
    std::string Str(const json& o, const char* key, const std::string& where, bool required) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Fail(where, std::string("\"") + key + "\" is missing");
            return {};
        }
        if (!it->is_string()) {
            Fail(where, std::string("\"") + key + "\" must be a text");
            return {};
        }
        return it->get<std::string>();
    }
    Color ColorOf(const json& o, const char* key, Color def, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return def;
        // A value that is not a string becomes empty text, which fails the length test below and
        // so shares its error message.
        std::string s = it->is_string() ? it->get<std::string>() : std::string();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        bool hex = (s.size() == 6 || s.size() == 8) &&
                   s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex) {
            Fail(where, std::string("\"") + key + "\" must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
            return def;
        }
        // Reads the two hex digits at `i`. "#ff8000" has lost its # by now, so offsets 0, 2 and 4
        // give 255, 128 and 0, and alpha becomes 255 as there is no fourth pair.
        auto byte = [&](size_t i) {
            return static_cast<uint8_t>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16));
        };
        return Color::FromRGBA8(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
    }
    KeyCurve Curve(const json& k, const std::string& where) {
        auto it = k.find("curve");
        if (it == k.end()) return {};
        // An unknown word, or a list that is not exactly four numbers, falls through both branches
        // to the Fail below.
        if (it->is_string()) {
            if (*it == "linear") return KeyCurve::Linear();
            if (*it == "stepped") return KeyCurve::Stepped();
        } else if (it->is_array() && it->size() == 4 &&
                   std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            return KeyCurve::Bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                                    (*it)[3].get<float>());
        }
        Fail(where, "\"curve\" must be \"linear\", \"stepped\" or four numbers");
        return {};
    }
    // Null means either absent, which is no error, or of the wrong type, which is recorded.
    // Callers skip the section on null and learn the difference from ok(). The pointer looks into
    // the parsed document and lives only as long as it.
    const json* Array(const json& o, const char* key, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return nullptr;
        if (!it->is_array()) {
            Fail(where, std::string("\"") + key + "\" must be a list");
            return nullptr;
        }
        return &*it;
    }
    const json* Object(const json& o, const char* key, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return nullptr;
        if (!it->is_object()) {
            Fail(where, std::string("\"") + key + "\" must be an object");
            return nullptr;
        }
        return &*it;
    }
};

// Reads the list `key` of `owner` into keys of type Key. The time is common to all key types and
// read here; `fill` reads the rest and gets the key's path for its errors. Keys stay in file
// order, neither sorted nor checked for rising times. A missing list gives an empty vector.
template <class Key, class Fill>
std::vector<Key> Keys(Reader& r, const json& owner, const char* key, const std::string& where, Fill fill) {
    std::vector<Key> out;
    const json* list = r.Array(owner, key, where);
    if (!list) return out;
    // After an error the loop ends, so the result may be partial; ReadAnimations then discards the
    // whole animation.
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const json& k = (*list)[i];
        // Builds a path such as "cloud.animations.puff.bones.puff.rotate[0]", which leads straight
        // to the faulty key.
        std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        if (!k.is_object()) {
            r.Fail(at, "a key must be an object");
            break;
        }
        Key out1;
        out1.time = r.Num(k, "time", 0, at);
        fill(out1, k, at);
        out.push_back(std::move(out1));
    }
    return out;
}

// Fills `anim` from its bone and slot tracks. A track that is absent still reaches its setter, as
// an empty list. Errors are left in `r`, so the caller must check ok() before keeping `anim`.
void ReadAnimation(Reader& r, SkeletonAnimation& anim, const json& a, const std::string& where) {
    anim.duration = r.Num(a, "duration", 0, where);
    if (const json* bones = r.Object(a, "bones", where))
        for (auto& [bone, tl] : bones->items()) {
            std::string at = where + ".bones." + bone;
            if (!tl.is_object()) {
                r.Fail(at, "must be an object");
                return;
            }
            anim.Rotate(bone, Keys<FloatKey>(r, tl, "rotate", at,
                                             [&](FloatKey& k, const json& j, const std::string& w) {
                                                 k.value = r.Num(j, "value", 0, w);
                                                 k.curve = r.Curve(j, w);
                                             }));
            // Makes the fill function for x/y keys with a given default for a missing axis: 0 for
            // translate, 1 for scale. A scale key with only "x": 2 therefore reads as (2, 1).
            // `def` is captured by value because the inner lambda outlives this call.
            auto vec = [&](float def) {
                return [&r, def](Vector2Key& k, const json& j, const std::string& w) {
                    k.value = {r.Num(j, "x", def, w), r.Num(j, "y", def, w)};
                    k.curve = r.Curve(j, w);
                };
            };
            anim.Translate(bone, Keys<Vector2Key>(r, tl, "translate", at, vec(0)));
            anim.Scale(bone, Keys<Vector2Key>(r, tl, "scale", at, vec(1)));
        }
    if (const json* slots = r.Object(a, "slots", where))
        for (auto& [slot, tl] : slots->items()) {
            std::string at = where + ".slots." + slot;
            if (!tl.is_object()) {
                r.Fail(at, "must be an object");
                return;
            }
            anim.Attachments(slot,
                             Keys<AttachmentKey>(r, tl, "attachment", at,
                                                 [&](AttachmentKey& k, const json& j, const std::string& w) {
                                                     // The name is optional here, so a key without one is
                                                     // the same as a key with "name": "".
                                                     k.name = r.Str(j, "name", w, false);
                                                 }));
            anim.Colors(slot, Keys<ColorKey>(r, tl, "color", at,
                                             [&](ColorKey& k, const json& j, const std::string& w) {
                                                 k.value = r.ColorOf(j, "color", Color::White(), w);
                                                 k.curve = r.Curve(j, w);
                                             }));
        }
}

// Adds the bones in list order. There is no ok() test before the list is fetched, but an earlier
// error still stops the loop through its condition.
void ReadBones(Reader& r, const json& root, const std::string& who, SkeletonData& data) {
    if (const json* bones = r.Array(root, "bones", who))
        for (size_t i = 0; i < bones->size() && r.ok(); ++i) {
            const json& b = (*bones)[i];
            std::string at = who + ".bones[" + std::to_string(i) + "]";
            if (!b.is_object()) {
                r.Fail(at, "must be an object");
                break;
            }
            // Braces evaluate their items from left to right, so with several bad fields the one
            // listed first here is the one reported.
            BoneDesc d{r.Str(b, "name", at, true), r.Str(b, "parent", at, false), r.Num(b, "x", 0, at),
                       r.Num(b, "y", 0, at),       r.Num(b, "rotation", 0, at),   r.Num(b, "scaleX", 1, at),
                       r.Num(b, "scaleY", 1, at)};
            // AddBone runs only on a cleanly read entry, since a failed read leaves defaults in
            // `d`. When it refuses the bone, its reason is joined to the entry's path.
            if (r.ok() && !data.AddBone(d)) r.Fail(at, data.lastError());
        }
    // Covers both a missing "bones" and an empty list, neither of which is an error to Array.
    if (r.ok() && data.bones().empty()) r.Fail(who, "a skeleton needs at least one bone");
}

void ReadSlots(Reader& r, const json& root, const std::string& who, SkeletonData& data) {
    // After an earlier failure the list is not even looked up; skins and animations begin with the
    // same guard.
    if (const json* slots = r.ok() ? r.Array(root, "slots", who) : nullptr)
        for (size_t i = 0; i < slots->size() && r.ok(); ++i) {
            const json& s = (*slots)[i];
            std::string at = who + ".slots[" + std::to_string(i) + "]";
            if (!s.is_object()) {
                r.Fail(at, "must be an object");
                break;
            }
            SlotDesc d{r.Str(s, "name", at, true), r.Str(s, "bone", at, true),
                       r.Str(s, "attachment", at, false), r.ColorOf(s, "color", Color::White(), at)};
            if (r.ok() && !data.AddSlot(d)) r.Fail(at, data.lastError());
        }
}

// One region attachment of a skin's slot (`here` names it in errors); its sprite by its own name
// unless it gives one.
RegionAttachment ReadAttachment(Reader& r, const std::string& name, const json& a, const std::string& here,
                                const SpriteResolver& sprites) {
    RegionAttachment ra;
    ra.name = name;
    std::string spriteName = r.Str(a, "sprite", here, false);
    if (spriteName.empty()) spriteName = name;
    // An empty resolver finds nothing, so every attachment then fails with "not found".
    ra.sprite = sprites ? sprites(spriteName) : nullptr;
    if (!ra.sprite) r.Fail(here, "sprite \"" + spriteName + "\" not found");
    ra.x = r.Num(a, "x", 0, here);
    ra.y = r.Num(a, "y", 0, here);
    ra.rotation = r.Num(a, "rotation", 0, here);
    ra.scaleX = r.Num(a, "scaleX", 1, here);
    ra.scaleY = r.Num(a, "scaleY", 1, here);
    ra.width = r.Num(a, "width", 0, here);
    ra.height = r.Num(a, "height", 0, here);
    ra.color = r.ColorOf(a, "color", Color::White(), here);
    return ra;
}

// A skin's slots, each an object of attachments.
void ReadSkin(Reader& r, const std::string& skin, const json& slotMap, const std::string& at,
              const SpriteResolver& sprites, SkeletonData& data) {
    if (!slotMap.is_object()) {
        r.Fail(at, "must be an object of slots");
        return;
    }
    // The JSON library keeps object members sorted by key, so attachments are added in
    // alphabetical order, not in file order. The same holds for skins, animations and their
    // tracks.
    for (auto& [slot, atts] : slotMap.items()) {
        if (!atts.is_object()) {
            r.Fail(at + "." + slot, "must be an object of attachments");
            return;
        }
        for (auto& [name, a] : atts.items()) {
            std::string here = at + "." + slot + "." + name;
            if (!a.is_object()) {
                r.Fail(here, "must be an object");
                return;
            }
            RegionAttachment ra = ReadAttachment(r, name, a, here, sprites);
            // `ra` is moved away only when everything so far was read well; a refusal by the data
            // is reported under the attachment's full path.
            if (r.ok() && !data.AddAttachment(skin, slot, std::move(ra))) r.Fail(here, data.lastError());
            if (!r.ok()) return;
        }
    }
}

void ReadSkins(Reader& r, const json& root, const std::string& who, const SpriteResolver& sprites,
               SkeletonData& data) {
    if (const json* skins = r.ok() ? r.Object(root, "skins", who) : nullptr)
        for (auto& [skin, slotMap] : skins->items()) {
            ReadSkin(r, skin, slotMap, who + ".skins." + skin, sprites, data);
            if (!r.ok()) break;
        }
}

void ReadAnimations(Reader& r, const json& root, const std::string& who, SkeletonData& data) {
    if (const json* anims = r.ok() ? r.Object(root, "animations", who) : nullptr)
        for (auto& [name, a] : anims->items()) {
            std::string at = who + ".animations." + name;
            if (!a.is_object()) {
                r.Fail(at, "must be an object");
                break;
            }
            // Built apart from `data` and moved in only once it was read without error.
            SkeletonAnimation anim;
            anim.name = name;
            ReadAnimation(r, anim, a, at);
            if (r.ok() && !data.AddAnimation(std::move(anim))) r.Fail(at, data.lastError());
            if (!r.ok()) break;
        }
}

} // namespace

SkeletonLoadResult LoadSkeletonJson(std::string_view text, const SpriteResolver& sprites) {
    SkeletonLoadResult result;
    // The false turns exceptions off: bad text gives a discarded value, tested next, instead of a
    // throw.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = "skeleton JSON: not valid JSON";
        return result;
    }
    if (!root.is_object()) {
        result.error = "skeleton JSON: the top level must be an object";
        return result;
    }
    Reader r;
    auto data = std::make_shared<SkeletonData>();
    // "skeleton" is the place named in an error, not a default value: without a "name" the data's
    // name stays empty.
    data->name = r.Str(root, "name", "skeleton", false);
    // Starts every error path: "cloud" when the file has a name, else "skeleton". A bone without a
    // name then reads as "skeleton JSON: cloud.bones[1]: "name" is missing".
    const std::string& who = data->name.empty() ? std::string("skeleton") : data->name;
    ReadBones(r, root, who, *data);
    ReadSlots(r, root, who, *data);
    ReadSkins(r, root, who, sprites, *data);
    ReadAnimations(r, root, who, *data);
    if (!r.ok()) {
        result.error = "skeleton JSON: " + r.error;
        return result;
    }
    // The result gets its data only here, so on every failure it stays null and the result tests
    // false.
    result.data = std::move(data);
    return result;
}

// Holding `sprites` by reference is enough, as the resolver is used only during this call.
SkeletonLoadResult LoadSkeletonJson(std::string_view text, const SpriteLibrary& sprites) {
    return LoadSkeletonJson(text, [&sprites](std::string_view n) { return sprites.Find(n); });
}

} // namespace mew
