#pragma once
// The authored data of the tutorial-stage framework: the texts of each language by key, and the
// tutorials as lists of stages. Read from one JSON file:
//
//   {"languages": ["en", "es"],
//    "texts": {"en": {"KEY": "text", ...}, "es": {...}},
//    "tutorials": [{"name": "first", "stages": [
//        {"text": "KEY", "highlight": "ObjectName", "placement": "top", "advance": "tap",
//         "pointer": "hand", "hooks": ["TM_Something"]}, ...]}, ...]}
//
// A stage's members are all optional: no text means no popup (the stage waits for the game), no
// highlight means nothing is pointed at, placement is center/top/bottom (center by default), advance is
// "tap" (a tap on the popup goes on; the default when there is a text), "game" (the game moves it on;
// the default without a text) or "highlight" (a tap on the highlighted object goes on, and the tap
// reaches the object as well), pointer is "hand" or "ring", and hooks are the game's methods
// called by name, in order, when the stage begins.
//
// "highlight" may also be a list: the stage points at the first of its objects that shows, so one
// stage can lead through several taps (a button, then what it opens). "keepClear" lists objects the
// card must leave visible, such as a progress bar the stage is about; each counts wherever its parent
// shows, even before the object itself appears, so the card does not jump when it does.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mew {

enum class DialogPlacement { CENTER = 0, TOP = 1, BOTTOM = 2 };
enum class StageAdvance { Tap, Game, Highlight };
enum class StagePointer { Hand, Ring };

struct TutorialStage {
    std::string text;
    std::string highlight;               // the first of highlights, "" for none
    std::vector<std::string> highlights; // pointed at: the first of them that shows
    std::vector<std::string> keepClear;  // the card never covers these where their screen shows
    DialogPlacement placement = DialogPlacement::CENTER;
    StageAdvance advance = StageAdvance::Tap;
    StagePointer pointer = StagePointer::Hand;
    std::vector<std::string> hooks;
};

struct TutorialScript {
    std::string name;
    std::vector<TutorialStage> stages;
};

struct TutorialBook {
    std::vector<std::string> languages; // position = the number given to set language
    std::vector<std::map<std::string, std::string, std::less<>>> texts; // one table per language
    std::vector<TutorialScript> tutorials;

    // Reads the file's text; on any fault nullopt and a message naming `source` and the entry.
    static std::optional<TutorialBook> Parse(std::string_view json, std::string_view source,
                                             std::string& error);

    // The text of `key` in a language, else in the first language, else the key itself.
    std::string Text(int language, std::string_view key) const;
};

} // namespace mew
