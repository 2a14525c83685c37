// The page has no fontconfig: the fonts travel in its data pack under /fonts, the files the build
// machine's fontconfig gave for the desktop's patterns (web/CMakeLists.txt), named by their role.
#include "platform/backend/sdl/SdlFont.h"

#include <filesystem>

namespace mew {

std::string FindFontFile(const std::string& pattern) {
    static const std::pair<const char*, const char*> kFiles[] = {
        {"Quicksand:medium", "/fonts/regular.ttf"},
        {"Quicksand:bold", "/fonts/bold.ttf"},
        {"DejaVu Sans", "/fonts/fallback.ttf"},
        {"DejaVu Sans:bold", "/fonts/fallback-bold.ttf"},
    };
    for (const auto& [name, file] : kFiles) {
        std::error_code ec;
        if (pattern == name && std::filesystem::exists(file, ec)) return file;
    }
    return "";
}

std::vector<std::string> FindFontFiles(const std::vector<std::string>& patterns) {
    std::vector<std::string> files;
    for (const std::string& pattern : patterns)
        files.push_back(FindFontFile(pattern));
    return files;
}

} // namespace mew
