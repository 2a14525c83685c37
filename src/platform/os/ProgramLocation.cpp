/*
 * Reads the program's own path from /proc and picks the data folder from up to three candidates,
 * the first match winning. A failed search comes back as an empty path.
 */
#include "platform/os/ProgramLocation.h"

#include <fstream>
#include <system_error>

namespace mew {

std::filesystem::path ProgramLocation::ExecutablePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path ProgramLocation::FindDataDir(const DataSearch& search, std::string* why) {
    if (!search.overridePath.empty()) return search.overridePath;
    std::error_code ec;
    std::string tried;
    if (!search.programDir.empty()) {
        // A programDir of /opt/game/bin with ../share/mewstack gives /opt/game/share/mewstack;
        // only the text is folded, no links are followed.
        std::filesystem::path installed = (search.programDir / search.installedRelative).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
        tried = installed.string();

        const std::filesystem::path marker = search.programDir / search.markerName;
        std::ifstream in(marker);
        std::string named;
        // Only the marker's first line counts; a missing or empty marker adds nothing to the
        // places tried.
        if (in && std::getline(in, named) && !named.empty()) {
            if (std::filesystem::is_directory(named, ec)) return named;
            tried += ", " + named + " (named by " + marker.string() + ")";
        }
    } else {
        tried = "nothing: the program's own location is unknown";
    }
    if (why) *why = "no data folder found; tried " + tried + "; set MEWSTACK_DATA to the folder";
    return {};
}

} // namespace mew
