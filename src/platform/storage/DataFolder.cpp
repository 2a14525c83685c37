/*
 * Reads files below one root folder shared by the whole process. Names pass through Resolve before
 * the disk is touched, and a refused name ends the call there. ReadText logs why it returns
 * nothing, while Exists just answers false.
 */
#include "platform/storage/DataFolder.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace mew {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = "data";
    return root;
}

// Only plain relative names: no absolute path and no ".." step out of the folder.
std::optional<std::filesystem::path> Resolve(std::string_view name) {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it stays
    // inside.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return RootPath() / rel;
}

} // namespace

void DataFolder::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
}

const std::filesystem::path& DataFolder::Root() {
    return RootPath();
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) {
        Log::Error(fmt::format("Data file name \"{}\" is not a name inside the data folder", name));
        return std::nullopt;
    }
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only on reading, so it is caught
    // first. A missing file passes here and is reported by the open below.
    if (std::filesystem::is_directory(*path, ec)) {
        Log::Error(fmt::format("Data file {} is a folder, not a file", path->string()));
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Cannot read data file {}: {}", path->string(), std::strerror(errno)));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is checked, not `text`: copying an empty file sets failbit on `text`, yet
    // an empty string is the valid result.
    if (in.bad()) {
        Log::Error(fmt::format("Reading data file {} failed", path->string()));
        return std::nullopt;
    }
    return std::move(text).str();
}

bool DataFolder::Exists(std::string_view name) {
    const auto path = Resolve(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

} // namespace mew
