#pragma once
// Folders that hold a player's progress or a server's key: created for the owner only (0700), whatever
// the umask, so other users on the machine cannot read or plant files in them.
#include <filesystem>
#include <string>

namespace mew {

class PrivateFolder {
public:
    // Creates `dir` and any missing parents with mode 0700; folders that exist already are left as they
    // are. False with `error` set when a part cannot be created or is not a folder.
    static bool Create(const std::filesystem::path& dir, std::string* error);
};

} // namespace mew
