#pragma once
// The records of a localization file: {"items": [{"key": "...", "value": "..."}, ...]}. Members the
// records do not have are ignored.
#include <string>
#include <string_view>
#include <vector>

struct LocalizationItem {
    std::string key;
    std::string value;
};

struct LocalizationData {
    std::vector<LocalizationItem> items;

    // Maps a file's text; false with a reason in `error` when the text is not such a file (an item
    // without a string key or value counts as malformed rather than as an empty text).
    static bool FromJson(std::string_view text, LocalizationData& out, std::string& error);
};
