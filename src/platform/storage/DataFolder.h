#pragma once
// The packaged read-only data folder (localization texts, cat names, catalogues). Files are read whole
// as text. The root is set once at start-up; until then it is "data" under the working directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mew {

class DataFolder {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The whole file, or nothing (with an error in the log) when it is missing or unreadable. Names are
    // relative to the root; names that would leave the folder are refused.
    static std::optional<std::string> ReadText(std::string_view name);
    static bool Exists(std::string_view name);
};

} // namespace mew
