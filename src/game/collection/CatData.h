#pragma once
// The records of a cat-texts file: {"items": [{"ID": 0, "Name": "...", "Desc": "..."}, ...]}. Members
// the records do not have are ignored.
#include <string>
#include <string_view>
#include <vector>

struct CatItem {
    int ID = 0;
    std::string Name;
    std::string Desc;
};

struct CatData {
    std::vector<CatItem> items;

    // Maps a file's text; false with a reason in `error` when it is not such a file.
    static bool FromJson(std::string_view text, CatData& out, std::string& error);
};
