// The start-up road through the real program: lasting state in --data-dir, the prefs command, the
// language chosen at start-up.
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test launches the game binary through the shell, feeds it JSON commands and judges it by
// the answers on standard output, the exit status and the log on standard error. The fixture gives
// every test its own temporary directory. Its data folder outlives a single Run, so preferences
// written by the test or by an earlier launch are what the next launch starts from. The script,
// the log and a config file lie beside that folder. The command-line test at the end needs no
// stored state and starts the binary without the fixture.
class StartupRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at once, and the test name separates
        // tests within one. A leftover directory of the same name is removed first, so no test
        // starts with old preferences.
        dir = fs::temp_directory_path() / ("mewstack-startup-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless with `args`, feeding the script on standard input; one JSON per answer.
    std::vector<nlohmann::json> Run(const std::string& args, const std::vector<std::string>& lines) {
        auto script = dir / "script.jsonl";
        {
            // The inner block closes the stream, which flushes it, before the shell opens the
            // script. Otherwise the game could read an empty or cut-off script.
            std::ofstream out(script);
            for (auto& l : lines)
                out << l << "\n";
        }
        // The command is pasted together without quoting, so `args` and the paths must be words
        // the shell leaves as they are. Standard error goes to a file, overwritten by each Run,
        // which keeps log lines out of the JSON answers.
        std::string cmd = std::string(MEWSTACK_BIN) + " --headless --seed 3 --data-dir " +
                          (dir / "data").string() + " " + args + " --script - < " + script.string() + " 2>" +
                          (dir / "stderr.txt").string();
        std::vector<nlohmann::json> answers;
        FILE* p = popen(cmd.c_str(), "r");
        // A failed popen gives an empty list, which the callers' size checks turn into a test
        // failure.
        if (!p) return answers;
        std::array<char, 65536> buf;
        std::string acc;
        // fgets returns at most 65535 characters at a time, so a longer answer arrives in pieces.
        // Gathering all the output before splitting it into lines keeps each answer whole.
        while (fgets(buf.data(), buf.size(), p))
            acc += buf.data();
        // pclose waits for the game to end, and 0 means a normal exit with code 0. This is an
        // EXPECT because a fatal ASSERT returns without a value, which does not compile in a
        // function returning a vector.
        EXPECT_EQ(pclose(p), 0);
        std::istringstream in(acc);
        std::string line;
        // parse throws on anything that is not JSON, so even one stray or empty line on standard
        // output fails the test.
        while (std::getline(in, line))
            answers.push_back(nlohmann::json::parse(line));
        return answers;
    }

    fs::path dir;
};

} // namespace

TEST_F(StartupRoad, PrefsAnswersEveryStoredEntryWithItsType) {
    {
        // The entries are written into the same folder that Run passes as --data-dir, and the
        // block destroys the store before the game opens it.
        mew::PreferenceStore store(dir / "data");
        store.SetInt("PLAYER_COINS_KEY", 250);
        // 12.5 has an exact binary form, so the float widens to the same double that is expected
        // below. A value such as 12.3 would change when widened.
        store.SetFloat("DAILY_WHEEL_COOLDOWN_KEY", 12.5f);
        store.SetString("REVIEW_DATE_KEY", "12/24/2026 10:00:00");
        ASSERT_TRUE(store.Save());
    }
    auto answers = Run("", {R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(answers.size(), 2u);
    const auto& prefs = answers[0]["prefs"];
    EXPECT_EQ(prefs["PLAYER_COINS_KEY"], (nlohmann::json{{"type", "int"}, {"value", 250}}));
    EXPECT_EQ(prefs["DAILY_WHEEL_COOLDOWN_KEY"], (nlohmann::json{{"type", "float"}, {"value", 12.5}}));
    EXPECT_EQ(prefs["REVIEW_DATE_KEY"], (nlohmann::json{{"type", "text"}, {"value", "12/24/2026 10:00:00"}}));
}

TEST_F(StartupRoad, SpanishLanguageIsStoredAndConsentIsAskedOnlyOnTheFirstLaunch) {
    auto first = Run("--language es", {
                                          R"({"cmd":"advance","seconds":4})",
                                          R"({"cmd":"get","name":"ConsentTitle"})",
                                          R"({"cmd":"tap","name":"ConsentUnderageButton"})",
                                          R"({"cmd":"tap","name":"ConsentAcceptButton"})",
                                          R"({"cmd":"advance","seconds":0.5})",
                                          R"({"cmd":"find","prefix":"Loading"})",
                                          R"({"cmd":"prefs"})",
                                          R"({"cmd":"quit"})",
                                      });
    // Answers are found by their place in the script: 1 is the title, 5 the search for Loading, 6
    // the preferences. A command inserted earlier shifts these indices.
    ASSERT_EQ(first.size(), 8u);
    for (const auto& a : first)
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_TRUE(first[1]["active"].get<bool>());
    EXPECT_EQ(first[1]["text"], "¡Te damos la bienvenida a Mewstack!");
    EXPECT_EQ(first[5]["names"], nlohmann::json::array()); // the loading scene gave way to the game scene
    const auto& prefs = first[6]["prefs"];
    EXPECT_EQ(prefs["LANGUAGE_KEY"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(prefs["INITIAL_LANG_SELECTED"]["value"], 1);
    EXPECT_EQ(prefs["UNDERAGE_KEY"], (nlohmann::json{{"type", "int"}, {"value", 1}}));

    // Next launch, on a German system: no dialog, straight through, the Spanish choice kept.
    auto second = Run("--language de", {
                                           R"({"cmd":"advance","seconds":4})",
                                           R"({"cmd":"find","prefix":"Consent"})",
                                           R"({"cmd":"find","prefix":"Loading"})",
                                           R"({"cmd":"prefs"})",
                                       });
    // This script has no quit, so the launch also shows that the game exits with 0 when its input
    // ends. Run checks that status.
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1]["names"], nlohmann::json::array());
    EXPECT_EQ(second[2]["names"], nlohmann::json::array());
    EXPECT_EQ(second[3]["prefs"]["LANGUAGE_KEY"]["value"], 1);
    EXPECT_EQ(second[3]["prefs"]["UNDERAGE_KEY"]["value"], 1);
}

TEST_F(StartupRoad, CommandLineSettingsWinOverTheFilesAndSecretsStayOut) {
    {
        // The temporary stream closes at the end of the statement, before the launch. The command
        // line overrides only probe_url, so time_server_url must still come from the file.
        std::ofstream(dir / "mewstack.toml") << "time_server_url = \"https://127.0.0.1:9/file-time\"\n"
                                                "probe_url = \"https://127.0.0.1:9/file-probe\"\n"
                                                "promo_secret = \"FileSecret77\"\n";
    }
    const std::string missingCa = (dir / "no-such-ca.pem").string();
    auto answers = Run("--offline --config " + (dir / "mewstack.toml").string() +
                           " --probe-url https://127.0.0.1:9/cli-probe --ca-file " + missingCa,
                       {R"({"cmd":"quit"})"});
    ASSERT_EQ(answers.size(), 1u);
    std::ifstream in(dir / "stderr.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string summary;
    // The loop breaks on the first match with `summary` still holding that line, which is why it
    // is declared outside.
    for (std::istringstream lines(log); std::getline(lines, summary);)
        if (summary.find("Settings: time_server_url=") != std::string::npos) break;
    EXPECT_NE(summary.find("probe_url=https://127.0.0.1:9/cli-probe"), std::string::npos) << summary;
    EXPECT_NE(summary.find("time_server_url=https://127.0.0.1:9/file-time"), std::string::npos) << summary;
    EXPECT_NE(summary.find("ca_file=" + missingCa), std::string::npos) << summary;
    EXPECT_NE(summary.find("promo_secret=set"), std::string::npos) << summary;
    // These two checks search the whole log, not just the summary line: neither the overridden
    // address nor the secret's text may appear anywhere.
    EXPECT_EQ(log.find("file-probe"), std::string::npos) << log;
    EXPECT_EQ(log.find("FileSecret77"), std::string::npos) << log;
    // A missing CA file is reported but does not stop the game, since Run has already required
    // exit code 0.
    EXPECT_NE(log.find("ca_file \"" + missingCa + "\" does not exist"), std::string::npos) << log;
}

TEST_F(StartupRoad, SplashTaglineSpeaksTheSystemLanguage) {
    const struct {
        const char* language;
        const char* tagline;
    } cases[] = {{"es", "¡Apílalos alto y hazlos felices!"}, {"en", "Stack them high, keep them happy!"}};
    for (const auto& c : cases) {
        // The get comes before any advance, so it reads the tagline at the very start. Both
        // launches share one data folder, so the en case also needs the Spanish text not to carry
        // over.
        auto answers = Run(std::string("--language ") + c.language,
                           {R"({"cmd":"get","name":"Tagline"})", R"({"cmd":"quit"})"});
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0]["text"], c.tagline) << answers[0].dump();
    }
}

// --version answers the release and --help lists every option, one line each, both exiting 0.
TEST(CommandLine, VersionAndHelp) {
    const struct {
        const char* args;
        std::vector<const char*> mentions;
    } cases[] = {
        {"--version", {"mewstack 1.0.0"}},
        {"--help", {"--headless", "--data-dir", "--script", "--autoplay", "--version", "--offline"}}};
    for (const auto& c : cases) {
        // Joining the two streams lets the text arrive on either. No script is given, so the
        // option itself must end the program, or the read loop would not finish.
        FILE* p = popen((std::string(MEWSTACK_BIN) + " " + c.args + " 2>&1").c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        std::array<char, 4096> buf;
        while (fgets(buf.data(), buf.size(), p))
            out += buf.data();
        EXPECT_EQ(pclose(p), 0) << c.args;
        for (const char* m : c.mentions)
            EXPECT_NE(out.find(m), std::string::npos) << c.args << " " << m << "\n" << out;
    }
}
