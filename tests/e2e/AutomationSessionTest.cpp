// Drives the real program through the automation protocol: one JSON answer per line, errors answered
// without stopping the session.
#include "ChildLog.h"
#include "GameSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the game once on a script of the given lines and returns its standard output parsed as one
// JSON value per line. The process id in the folder name keeps test processes running in parallel
// apart.
std::vector<nlohmann::json> RunScript(const std::vector<std::string>& lines) {
    auto dir = std::filesystem::temp_directory_path() / ("mewstack-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "script.jsonl";
    {
        // The inner scope closes the file, so everything is written out before the game opens it.
        std::ofstream out(script);
        for (auto& l : lines)
            out << l << "\n";
    }
    // Standard error goes to its own file, so that log text can't mix with the JSON and can be
    // quoted if the game fails.
    std::string cmd = std::string(MEWSTACK_BIN) + " --headless --seed 7 --data-dir " +
                      (dir / "data").string() + " --script " + script.string() + " 2>" +
                      (dir / "stderr.txt").string();
    std::vector<nlohmann::json> answers;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return answers;
    std::array<char, 65536> buf;
    std::string acc;
    // A line longer than the buffer arrives in pieces, so the output is joined first and split
    // afterwards.
    while (fgets(buf.data(), buf.size(), p))
        acc += buf.data();
    // pclose waits for the game to end; the log must be read before the folder is removed below.
    EXPECT_EQ(pclose(p), 0) << "the game's stderr:\n" << e2e::TailOf(dir / "stderr.txt");
    std::istringstream in(acc);
    std::string line;
    while (std::getline(in, line))
        answers.push_back(nlohmann::json::parse(line));
    std::filesystem::remove_all(dir);
    return answers;
}

} // namespace

TEST(AutomationSession, AnswersEveryLineInOrder) {
    auto answers = RunScript({
        R"({"cmd":"advance","seconds":0.5})", R"(not json)", R"({"cmd":"no-such-command"})",
        R"({"cmd":"advance"})", R"({"cmd":"find","prefix":""})", R"({"cmd":"tap","name":"NobodyByThisName"})",
        R"({"cmd":"quit"})",
        R"({"cmd":"advance","seconds":1})", // after quit: never read
    });
    // Eight lines go in and seven answers come back, since quit ends the session. This has to be
    // an ASSERT because the checks below index into the answers.
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_TRUE(answers[0]["ok"].get<bool>());
    EXPECT_NEAR(answers[0]["time"].get<double>(), 0.5, 1e-6);
    // The malformed line, the unknown command, advance without seconds and the tap on a missing
    // object.
    for (int i : {1, 2, 3, 5}) {
        EXPECT_FALSE(answers[i]["ok"].get<bool>()) << i;
        EXPECT_FALSE(answers[i]["error"].get<std::string>().empty()) << i;
    }
    EXPECT_TRUE(answers[4]["names"].is_array());
    EXPECT_TRUE(answers[6]["ok"].get<bool>());
}

// `state` with "fields" answers the run's basic numbers plus only the fields named.
TEST(AutomationSession, StateGathersOnlyTheFieldsAskedFor) {
    e2e::GameSession game({{"UNDERAGE_KEY", 0}, {"TUTORIAL_COMPLETE_KEY", 1}});
    // The predicate accepts any state, so this waits just for the first one.
    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json&) { return true; })) << game.Log();
    const nlohmann::json all = game.State();
    // No advance comes between the two requests, so their values can be compared.
    const nlohmann::json some = game.Send({{"cmd", "state"}, {"fields", {"dailyWheel"}}});
    ASSERT_TRUE(some["ok"].get<bool>()) << some.dump();
    for (const char* key : {"FlagKindOfGame", "canDropCat", "catInPlayX", "belowCatX", "gameOverState"})
        EXPECT_EQ(all[key], some[key]) << key;
    EXPECT_EQ(all["dailyWheel"], some["dailyWheel"]);
    for (const char* key : {"room", "tutorial", "shell", "album", "camera"}) {
        // Finding each key in the full answer first shows that its absence from the short one
        // comes from the filter, not from a misspelt name.
        EXPECT_TRUE(all.contains(key)) << key;
        EXPECT_FALSE(some.contains(key)) << key;
    }
}
