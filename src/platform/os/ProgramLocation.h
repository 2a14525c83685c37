#pragma once
// Where the running program is, and where its packaged data sits relative to it. An installed game
// finds its data next to itself (<prefix>/bin/mewstack → <prefix>/share/mewstack) whatever prefix it
// was installed under, so no path is compiled in. A development build has a marker file next to its
// binary that names the source tree's data folder; installing never copies the marker.
#include <filesystem>
#include <string>

namespace mew {

class ProgramLocation {
public:
    // The running program's file with links resolved (/proc/self/exe); empty when the system will not say.
    static std::filesystem::path ExecutablePath();

    struct DataSearch {
        std::string overridePath;                // the MEWSTACK_DATA variable; wins when not empty
        std::filesystem::path programDir;        // the folder of the running program
        std::filesystem::path installedRelative; // e.g. "../share/mewstack", from programDir
        std::string markerName;                  // a file in programDir holding the data folder's path
    };
    // The data folder: the override, else the installed layout when that folder exists, else the
    // folder the marker names. Empty, with every place tried in `why`, when none is there.
    static std::filesystem::path FindDataDir(const DataSearch& search, std::string* why = nullptr);
};

} // namespace mew
