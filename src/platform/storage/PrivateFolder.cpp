/*
 * Builds a folder path one level at a time, giving each level it makes owner-only access and
 * leaving the mode of existing folders alone.
 */
#include "platform/storage/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace mew {

bool PrivateFolder::Create(const std::filesystem::path& dir, std::string* error) {
    if (dir.empty()) return true;
    std::filesystem::path built;
    for (const auto& part : dir.lexically_normal()) {
        built /= part;
        // A trailing slash ends the path in an empty part, which names nothing to make.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(built.c_str(), 0700) == 0) {
            // A very strict umask could take the owner's own bits away; the mode is meant exactly.
            ::chmod(built.c_str(), 0700);
            continue;
        }
        // Kept now because stat() below may overwrite errno.
        const int err = errno;
        struct stat st {};
        // stat() follows links, so a link to a folder passes.
        if (err == EEXIST && ::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (error)
            *error =
                built.string() + ": " +
                (err == EEXIST ? std::string("exists and is not a folder") : std::string(std::strerror(err)));
        return false;
    }
    return true;
}

} // namespace mew
