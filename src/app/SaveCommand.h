#pragma once
// `mewstack --export-save FILE` and `--import-save FILE`: the save snapshot from and to the data
// folder's progress, with no window and no scenes. Export writes the file atomically (a temporary file
// in the same folder, renamed into place), onto a new name or a regular file and nothing else; import
// applies a snapshot all or nothing and refuses a newer version or a malformed file with a message and
// exit status 2, changing nothing.
#include "app/AppOptions.h"

class SaveCommand {
public:
    // Whether the options ask for one of the two.
    static bool Requested(const AppOptions& options);
    // The exit status: 0 done, 2 refused or failed (the reason on standard error).
    static int Run(const AppOptions& options);

private:
    static int Export(const std::string& file);
    static int Import(const std::string& file);
};
