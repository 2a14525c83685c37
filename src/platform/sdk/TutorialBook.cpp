/*
 * Turns the JSON text of the tutorial data into a TutorialBook and looks texts up in it. Parse
 * reads the languages and their tables before the tutorials, because the text key of each stage is
 * checked against those tables. The small readers return false with a reason, and Parse puts the
 * source, tutorial and stage in front of it. The first fault ends the parse and the half-filled
 * book is dropped, so a caller gets a whole book or none. An absent optional member is no fault:
 * the reader leaves its output untouched and the default stands.
 */
#include "platform/sdk/TutorialBook.h"

#include <nlohmann/json.hpp>

namespace mew {
namespace {
using nlohmann::json;

// Writes `out` only on a match, so the caller sets the default beforehand and an absent member
// keeps it. A value that is not a string falls through to the same error as an unknown name, and
// the message shows the value as JSON.
template <class E>
bool ReadChoice(const json& stage, const char* member,
                std::initializer_list<std::pair<const char*, E>> choices, E& out, std::string& error) {
    auto it = stage.find(member);
    if (it == stage.end()) return true;
    if (it->is_string())
        for (const auto& [name, value] : choices)
            if (*it == name) {
                out = value;
                return true;
            }
    error = std::string("\"") + member + "\" is not one of its choices (" + it->dump() + ")";
    return false;
}

bool ReadString(const json& stage, const char* member, std::string& out, std::string& error) {
    auto it = stage.find(member);
    if (it == stage.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + member + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A list of non-empty names; a single text counts as a list of one when `single` is allowed.
bool ReadNames(const json& stage, const char* member, bool single, std::vector<std::string>& out,
               std::string& error) {
    // Names are appended to `out`, which therefore has to arrive empty. On a bad entry the names
    // before it stay in `out`, which is harmless because the failure discards the whole book.
    auto it = stage.find(member);
    if (it == stage.end()) return true;
    const std::string what = std::string("\"") + member + "\" must be " +
                             (single ? "an object's name or a list of names" : "a list of names");
    if (single && it->is_string()) {
        // An empty single text means the same as leaving the member out. Inside a list an empty
        // name is an error instead.
        if (it->get<std::string>().empty()) return true;
        out.push_back(it->get<std::string>());
        return true;
    }
    if (!it->is_array()) {
        error = what;
        return false;
    }
    for (const json& h : *it) {
        if (!h.is_string() || h.get<std::string>().empty()) {
            error = what;
            return false;
        }
        out.push_back(h.get<std::string>());
    }
    return true;
}

// The order matters here: the text has to be read before the default of `advance` can be chosen,
// and the rules that combine members are checked only once those members are final.
bool ReadStage(const json& j, TutorialStage& stage, std::string& error) {
    if (!j.is_object()) {
        error = "a stage must be an object";
        return false;
    }
    if (!ReadString(j, "text", stage.text, error) ||
        !ReadNames(j, "highlight", true, stage.highlights, error) ||
        !ReadNames(j, "keepClear", false, stage.keepClear, error))
        return false;
    // Keeps `highlight` equal to the first entry of `highlights`; code that changes one must
    // change the other.
    if (!stage.highlights.empty()) stage.highlight = stage.highlights.front();
    // Set before "advance" is read, since ReadChoice leaves it alone when the member is absent. A
    // stage with only a text gets Tap, one with only a highlight gets Game.
    stage.advance = stage.text.empty() ? StageAdvance::Game : StageAdvance::Tap;
    if (!ReadChoice(j, "placement",
                    {{"center", DialogPlacement::CENTER},
                     {"top", DialogPlacement::TOP},
                     {"bottom", DialogPlacement::BOTTOM}},
                    stage.placement, error) ||
        !ReadChoice(j, "advance",
                    {{"tap", StageAdvance::Tap},
                     {"game", StageAdvance::Game},
                     {"highlight", StageAdvance::Highlight}},
                    stage.advance, error) ||
        !ReadChoice(j, "pointer", {{"hand", StagePointer::Hand}, {"ring", StagePointer::Ring}}, stage.pointer,
                    error))
        return false;
    // Only an explicit "tap" gets here, because the default without a text is Game. Such a stage
    // would have no popup to tap and could not go on by itself.
    if (stage.text.empty() && stage.advance == StageAdvance::Tap) {
        error = "a stage without a text cannot wait for a tap on its popup";
        return false;
    }
    // Catches an empty text and an empty list as well as an absent member, since all three leave
    // `highlight` empty.
    if (stage.highlight.empty() && stage.advance == StageAdvance::Highlight) {
        error = "a stage that waits for a tap on its highlight needs a highlight";
        return false;
    }
    if (auto it = j.find("hooks"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"hooks\" must be a list of method names";
            return false;
        }
        for (const json& h : *it) {
            if (!h.is_string() || h.get<std::string>().empty()) {
                error = "\"hooks\" must be a list of method names";
                return false;
            }
            stage.hooks.push_back(h.get<std::string>());
        }
    }
    return true;
}
} // namespace

std::optional<TutorialBook> TutorialBook::Parse(std::string_view text, std::string_view source,
                                                std::string& error) {
    const std::string where(source);
    // The third argument turns exceptions off: malformed JSON comes back as a discarded value,
    // tested on the next line.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = where + ": not a JSON object";
        return std::nullopt;
    }
    TutorialBook book;
    auto langs = root.find("languages");
    auto texts = root.find("texts");
    if (langs == root.end() || !langs->is_array() || langs->empty() || texts == root.end() ||
        !texts->is_object()) {
        error = where + ": needs a list of \"languages\" and a \"texts\" object";
        return std::nullopt;
    }
    for (const json& l : *langs) {
        if (!l.is_string()) {
            error = where + ": \"languages\" must hold language codes";
            return std::nullopt;
        }
        const std::string code = l.get<std::string>();
        auto table = texts->find(code);
        if (table == texts->end() || !table->is_object()) {
            error = where + ": no texts for language \"" + code + "\"";
            return std::nullopt;
        }
        // `texts` and `languages` grow by one entry each per round, so one index means the same
        // language in both. Text and the check of the stage texts below rely on this.
        auto& out = book.texts.emplace_back();
        for (const auto& [key, value] : table->items()) {
            if (!value.is_string()) {
                error = where + ": text " + code + "/" + key + " is not a text";
                return std::nullopt;
            }
            out.emplace(key, value.get<std::string>());
        }
        book.languages.push_back(code);
    }
    auto tutorials = root.find("tutorials");
    if (tutorials == root.end() || !tutorials->is_array()) {
        error = where + ": needs a list of \"tutorials\"";
        return std::nullopt;
    }
    // Tutorials and stages are counted from zero in messages: "tutorial 0, stage 2" is the third
    // stage of the first tutorial. The tutorial number is also the index that starts it.
    for (size_t t = 0; t < tutorials->size(); ++t) {
        const json& tj = (*tutorials)[t];
        TutorialScript& script = book.tutorials.emplace_back();
        const std::string label = where + ": tutorial " + std::to_string(t);
        // The tests must stay in this order: `[]` on a constant JSON object requires that the key
        // exists, so contains() comes before it.
        if (!tj.is_object() || !tj.contains("stages") || !tj["stages"].is_array()) {
            error = label + " needs a list of \"stages\"";
            return std::nullopt;
        }
        if (tj.contains("name") && tj["name"].is_string()) script.name = tj["name"].get<std::string>();
        for (size_t s = 0; s < tj["stages"].size(); ++s) {
            // The reference stays valid for the whole round, because the vector grows again only
            // at the start of the next one.
            TutorialStage& stage = script.stages.emplace_back();
            std::string why;
            if (!ReadStage(tj["stages"][s], stage, why)) {
                error = label + ", stage " + std::to_string(s) + ": " + why;
                return std::nullopt;
            }
            // Every text a stage shows exists in every language, so no player meets a bare key.
            for (size_t l = 0; l < book.languages.size() && !stage.text.empty(); ++l)
                if (!book.texts[l].contains(stage.text)) {
                    error = label + ", stage " + std::to_string(s) + ": text \"" + stage.text +
                            "\" is missing in \"" + book.languages[l] + "\"";
                    return std::nullopt;
                }
        }
    }
    return book;
}

// Tries the given language, then language 0, and skips an index outside the tables. With tables
// for 0 and 1, language 5 reads table 0, and language 1 falls back to table 0 for a key it lacks.
// An empty book gives back the key, which is also how a caller can tell that a text does not
// exist.
std::string TutorialBook::Text(int language, std::string_view key) const {
    for (int l : {language, 0}) {
        if (l < 0 || l >= static_cast<int>(texts.size())) continue;
        if (auto it = texts[l].find(key); it != texts[l].end()) return it->second;
    }
    return std::string(key);
}

} // namespace mew
