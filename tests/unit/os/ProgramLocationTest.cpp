// The data folder is found from where the program is: an installed layout, a build tree's marker, or
// the MEWSTACK_DATA override; a program with none of them says where it looked.
#include "platform/os/ProgramLocation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

using namespace mew;
namespace fs = std::filesystem;

TEST(ProgramLocation, TheExecutableIsThisTestProgram) {
    const fs::path self = ProgramLocation::ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    // rfind with position 0 can match only at the very start, so this is a prefix test: the test
    // binary's name has to begin with "test_".
    EXPECT_EQ(self.filename().string().rfind("test_", 0), 0u) << self;
}

TEST(ProgramLocation, DataFolderComesFromOverrideInstallLayoutOrMarker) {
    // The process id keeps runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("mewstack-location-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path bin = root / "prefix" / "bin", installed = root / "prefix" / "share" / "mewstack";
    const fs::path source = root / "src" / "data";
    // The installed folder is not made here, because its presence is what the cases vary.
    fs::create_directories(bin);
    fs::create_directories(source);

    struct Case {
        const char* what;
        bool installLayout, marker;
        std::string overridePath;
        fs::path expected;
    } cases[] = {
        {"installed", true, false, "", installed},
        {"installed beats the marker", true, true, "", installed},
        {"build tree marker", false, true, "", source},
        {"override beats both", true, true, "/opt/elsewhere", "/opt/elsewhere"},
        {"nothing", false, false, "", ""},
    };
    for (const Case& c : cases) {
        // Each case starts with neither layout nor marker. Without this, the folder made for
        // "installed" would still win in "build tree marker".
        fs::remove_all(root / "prefix" / "share");
        fs::remove(bin / "mewstack-dev-data");
        if (c.installLayout) fs::create_directories(installed);
        // The temporary stream closes at the end of the statement, so the marker is on disk before
        // FindDataDir reads it. The newline must not end up in the path.
        if (c.marker) std::ofstream(bin / "mewstack-dev-data") << source.string() << "\n";
        std::string why;
        // The test never creates /opt/elsewhere, yet expects it back: an override is taken as
        // given.
        const fs::path found = ProgramLocation::FindDataDir(
            {c.overridePath, bin, "../share/mewstack", "mewstack-dev-data"}, &why);
        EXPECT_EQ(found, c.expected) << c.what;
        if (c.expected.empty()) {
            EXPECT_NE(why.find((root / "prefix" / "share" / "mewstack").string()), std::string::npos) << why;
            EXPECT_NE(why.find("MEWSTACK_DATA"), std::string::npos) << why;
        }
    }
    // A marker naming a folder that is gone is no data folder.
    std::ofstream(bin / "mewstack-dev-data") << (root / "gone").string() << "\n";
    std::string why;
    // The last case removed the share folder, so the marker is the only candidate left, and the
    // reason must name the folder it pointed to.
    EXPECT_TRUE(
        ProgramLocation::FindDataDir({"", bin, "../share/mewstack", "mewstack-dev-data"}, &why).empty());
    EXPECT_NE(why.find("gone"), std::string::npos) << why;
    fs::remove_all(root);
}
