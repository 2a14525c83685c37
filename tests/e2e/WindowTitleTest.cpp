// The window is named from the localization key APP_TITLE in the player's language and follows a switch
// of language; under a real X server it shows the game's icon. The packaged title is the same in both
// languages, so the first test plays from a copy of the data whose titles differ.
#include "GameSession.h"
#include "Xvfb.h"

#include <fstream>
#include <sstream>

using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

fs::path SourceData() {
    std::ifstream marker(fs::path(MEWSTACK_BUILD_DIR) / "mewstack-dev-data");
    std::string path;
    std::getline(marker, path);
    return path;
}

// A copy of the packaged data with APP_TITLE set to `title` in the language file `file`.
void Retitle(const fs::path& data, const char* file, const std::string& title) {
    const fs::path path = data / file;
    std::ifstream in(path);
    nlohmann::json texts = nlohmann::json::parse(in);
    for (auto& item : texts["items"])
        if (item["key"] == "APP_TITLE") item["value"] = title;
    std::ofstream(path) << texts.dump(2);
}

TEST(Window, TitleComesFromTheLocalizationKeyAndFollowsTheLanguage) {
    const fs::path data = fs::temp_directory_path() / ("mewstack-title-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::copy(SourceData(), data, fs::copy_options::recursive);
    Retitle(data, "Localization_EN.json", "Mewstack (English)");
    Retitle(data, "Localization_ES.json", "Mewstack (español)");
    setenv("MEWSTACK_DATA", data.c_str(), 1);
    GameSession game(e2e::ReturningPlayer());
    unsetenv("MEWSTACK_DATA");

    // Named before the game's texts are loaded, from the stored language's file.
    EXPECT_EQ(game.Send({{"cmd", "window"}})["title"], "Mewstack (English)");
    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
        << game.Log();
    EXPECT_EQ(game.Send({{"cmd", "window"}})["title"], "Mewstack (English)");
    EXPECT_EQ(game.Send({{"cmd", "window"}})["icon"], false) << "headless has no window to show an icon";
    game.Advance(0.5);
    ASSERT_TRUE(game.CloseDailyWheel());
    ASSERT_EQ(game.Tap("btnSettings")["ok"], true);
    game.Advance(0.2);
    ASSERT_EQ(game.Tap("btnLanguage")["ok"], true);
    game.Advance(0.1);
    EXPECT_EQ(game.Send({{"cmd", "window"}})["title"], "Mewstack (español)");
    ASSERT_EQ(game.Tap("btnLanguage")["ok"], true);
    game.Advance(0.1);
    EXPECT_EQ(game.Send({{"cmd", "window"}})["title"], "Mewstack (English)");
    fs::remove_all(data);
}

TEST(Window, ShowsTheIconAndTheTitleUnderX) {
    e2e::Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb (tools/install-deps.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("mewstack-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
        mew::PreferenceStore store(dir / "data");
        for (const auto& [key, value] : e2e::ReturningPlayer({{"LANGUAGE_KEY", 1}}))
            store.SetInt(key, value);
    }
    // The window runs on the real clock: wait for the game scene however long loading takes.
    std::ofstream(dir / "script.jsonl") << R"({"cmd":"waitfor","name":"GameHandler","seconds":120})"
                                        << "\n"
                                        << R"({"cmd":"advance","seconds":0.2})"
                                        << "\n"
                                        << R"({"cmd":"window"})"
                                        << "\n"
                                        << R"({"cmd":"quit"})"
                                        << "\n";
    const std::string cmd = "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                            MEWSTACK_BIN + " --seed 5 --language en --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "script.jsonl").string() + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    std::ifstream errIn(dir / "err.txt"), outIn(dir / "out.txt");
    std::stringstream err, out;
    err << errIn.rdbuf();
    out << outIn.rdbuf();
    ASSERT_EQ(rc, 0) << err.str();
    std::string line;
    nlohmann::json window;
    for (std::istringstream lines(out.str()); std::getline(lines, line);) {
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_object() && answer.contains("title")) window = answer;
    }
    ASSERT_TRUE(window.is_object()) << out.str() << err.str();
    EXPECT_EQ(window["title"], "Mewstack") << "the stored language (Spanish) names the window";
    EXPECT_EQ(window["icon"], true) << err.str();
    fs::remove_all(dir);
}

} // namespace
