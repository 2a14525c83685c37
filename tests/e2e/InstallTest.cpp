// The game installed the way a package would install it (DESTDIR staging, prefix /usr) runs from there
// with no help from the build tree, the launcher entry and metadata pass the desktop's validators, and
// an uninstall leaves nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kAppId = "org.mewstack.Mewstack";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a shell command with its output in `log`; the exit status.
int Shell(const std::string& command, const fs::path& log) {
    const int rc = std::system((command + " >" + log.string() + " 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Width and height from a PNG's header (0, 0 when it is not one).
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string b = ReadFile(path);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), root).string());
    return files;
}

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mewstack-install-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        stage = dir / "stage";
        usr = stage / "usr";
        // Installing one component writes its own manifest, so the one of a player's `make install`
        // (install_manifest.txt) is left alone.
        manifest = fs::path(MEWSTACK_BUILD_DIR) / "install_manifest_game.txt";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::string Log(const char* name) { return ReadFile(dir / name); }

    fs::path dir, stage, usr, manifest;
};

TEST_F(Install, InstalledGameRunsFromItsPrefixValidatesAndUninstallsCleanly) {
    ASSERT_EQ(Shell(std::string("DESTDIR=") + stage.string() + " " + MEWSTACK_CMAKE + " --install " +
                        MEWSTACK_BUILD_DIR + " --prefix /usr --component game",
                    dir / "install.log"),
              0)
        << Log("install.log");

    // The programs, every data file of the source tree, the launcher entry, icons and metadata.
    EXPECT_TRUE(fs::exists(usr / "bin" / "mewstack"));
    if (std::string(MEWSTACK_SERVER_BIN).size()) {
        EXPECT_TRUE(fs::exists(usr / "bin" / "mewstack-server"));
    }
    EXPECT_FALSE(fs::exists(usr / "bin" / "mewstack-dev-data")) << "the build tree's marker was installed";
    std::string sourceData = ReadFile(fs::path(MEWSTACK_BUILD_DIR) / "mewstack-dev-data");
    sourceData.erase(sourceData.find_last_not_of('\n') + 1);
    std::set<std::string> installedData = FilesUnder(usr / "share" / "mewstack");
    for (const std::string& file : FilesUnder(sourceData))
        EXPECT_EQ(installedData.count(file), 1u) << file << " was not installed";
    // The art baked by the build, with every page its tables name.
    const fs::path art = usr / "share" / "mewstack" / "art";
    for (const char* set : {"startup", "game"}) {
        const std::string table = ReadFile(art / (std::string(set) + ".json"));
        EXPECT_FALSE(table.empty()) << set << " art was not installed";
        const std::regex page(R"re("file":"([^"]+\.qoi)")re");
        int pages = 0;
        for (auto m = std::sregex_iterator(table.begin(), table.end(), page); m != std::sregex_iterator();
             ++m) {
            ++pages;
            EXPECT_TRUE(fs::exists(art / (*m)[1].str())) << (*m)[1].str();
        }
        EXPECT_GT(pages, 0) << set;
    }
    const fs::path desktop = usr / "share" / "applications" / (std::string(kAppId) + ".desktop");
    const fs::path metainfo = usr / "share" / "metainfo" / (std::string(kAppId) + ".metainfo.xml");
    ASSERT_TRUE(fs::exists(desktop));
    ASSERT_TRUE(fs::exists(metainfo));
    for (int size : {32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size);
        const fs::path icon = usr / "share" / "icons" / "hicolor" / (edge + "x" + edge) / "apps" /
                              (std::string(kAppId) + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    // Each screenshot the metainfo names is installed, at the size it states.
    const std::string meta = ReadFile(metainfo);
    const std::regex image(
        R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/([^/<]+\.png)</image>)re");
    int shots = 0;
    for (auto m = std::sregex_iterator(meta.begin(), meta.end(), image); m != std::sregex_iterator(); ++m) {
        ++shots;
        const fs::path png = usr / "share" / "mewstack" / "screenshots" / (*m)[3].str();
        EXPECT_EQ(PngSize(png), std::make_pair(std::stoi((*m)[1]), std::stoi((*m)[2]))) << png;
    }
    EXPECT_GE(shots, 2) << meta;
    EXPECT_NE(meta.find(std::string("<release version=\"") + MEWSTACK_VERSION + "\""), std::string::npos);

    EXPECT_EQ(Shell("desktop-file-validate " + desktop.string(), dir / "desktop.log"), 0)
        << Log("desktop.log") << "(tools/install-deps.sh installs desktop-file-utils)";
    EXPECT_EQ(Shell("appstreamcli validate --no-net " + metainfo.string(), dir / "appstream.log"), 0)
        << Log("appstream.log") << "(tools/install-deps.sh installs appstream)";

    // The installed game plays a run from another folder, finding its data and its baked art next to
    // itself: nothing is drawn at start and nothing lands in the art cache folder.
    const std::string play = "cd " + (dir / "elsewhere").string() +
                             " && env -u MEWSTACK_DATA ASAN_OPTIONS=detect_leaks=0 " +
                             (usr / "bin" / "mewstack").string() + " --headless --autoplay 5 --data-dir " +
                             (dir / "save").string() + " --cache-dir " + (dir / "cache").string();
    ASSERT_EQ(Shell(play, dir / "play.log"), 0) << Log("play.log");
    EXPECT_NE(Log("play.log").find("Game data: " + (usr / "share" / "mewstack").string()), std::string::npos)
        << Log("play.log");
    EXPECT_EQ(Log("play.log").find("Missing string"), std::string::npos) << Log("play.log");
    for (const char* set : {"startup", "game"})
        EXPECT_NE(Log("play.log").find(std::string("Art (") + set + "): baked, " + art.string()),
                  std::string::npos)
            << Log("play.log");
    EXPECT_EQ(Log("play.log").find("drawing the art"), std::string::npos) << Log("play.log");
    EXPECT_EQ(FilesUnder(dir / "cache"), std::set<std::string>{}) << "the art cache folder was written";

    ASSERT_EQ(Shell(std::string("DESTDIR=") + stage.string() + " " + MEWSTACK_CMAKE + " -DMANIFEST=" +
                        manifest.string() + " -P " + MEWSTACK_BUILD_DIR + "/packaging/Uninstall.cmake",
                    dir / "uninstall.log"),
              0)
        << Log("uninstall.log");
    EXPECT_EQ(FilesUnder(stage), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(usr / "share" / "mewstack"));
}

} // namespace
