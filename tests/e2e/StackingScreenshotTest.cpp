// Pictures of the stacking game as a player sees it, taken headless: the lobby, a swaying tower of
// 30 cats, the tower toppling and the end-of-run panel. With MEWSTACK_SHOTS_DIR set they are kept
// there for a look; either way each must be a real, non-blank picture.
#include "GameSession.h"

#include <fstream>

using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

// A PNG with real content: its signature, and more bytes than a flat-colour frame compresses to.
void ExpectPicture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << path;
    EXPECT_GT(bytes.size(), 30000u) << path << " looks blank";
}

// The unlock lists as the game stores them ("%"-joined 0/1 flags, index 0 always 1), so the shots show a
// mixed crowd of cats and faces rather than one calico over and over.
std::map<std::string, std::string> VariedUnlocks() {
    auto list = [](int length, std::initializer_list<int> unlocked) {
        std::vector<int> flags(static_cast<size_t>(length), 0);
        flags[0] = 1;
        for (int id : unlocked)
            flags[static_cast<size_t>(id)] = 1;
        std::string text;
        for (int i = 0; i < length; ++i)
            text += (i ? "%" : "") + std::to_string(flags[static_cast<size_t>(i)]);
        return text;
    };
    return {{"SKINS_UNLOCKED_KEY", list(81, {3, 7, 12, 19, 24, 27, 33, 40, 46, 52, 58, 63, 70, 74})},
            {"FACES_UNLOCKED_KEY", list(43, {2, 5, 9, 14, 21, 30, 37})}};
}

TEST(StackingScreenshots, LobbyTowerToppleAndEndOfRunPanel) {
    GameSession game(e2e::ReturningPlayer({{"CURRENT_LEVEL_KEY", 10}, {"PLAYER_COINS_KEY", 120}}), {},
                     VariedUnlocks());
    const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
    fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
    fs::create_directories(dir);
    auto shot = [&](const char* name) {
        fs::path p = dir / name;
        nlohmann::json a = game.Send({{"cmd", "screenshot"}, {"path", p.string()}});
        EXPECT_EQ(a["ok"], true) << a.dump();
        ExpectPicture(p);
    };

    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
        << game.Log();
    ASSERT_TRUE(game.CloseDailyWheel());
    game.Advance(3.45); // the lobby cat's glow at its brightest
    shot("lobby.png");

    ASSERT_TRUE(game.StartRun());
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(game.DropCat(0.12f)) << "cat " << i << "\n" << game.Log();
    game.Advance(0.8);
    shot("tower_30.png");

    ASSERT_TRUE(game.DropCat(0, 2.8f)); // well beyond the sway of the tower top
    // The camera looks back down the tumbling tower to the heap of frightened cats on the floor.
    ASSERT_TRUE(game.WaitState(10, [](const nlohmann::json& s) { return s["camera"]["position"][1] < 0.8; })) << game.State().dump();
    shot("topple.png");

    for (int i = 0; i < 12 && !game.Active("Game_Over_UI"); ++i)
        game.Advance(0.5);
    ASSERT_TRUE(game.Active("Game_Over_UI"));
    game.Advance(0.3);
    shot("end_of_run.png");
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "lbl_totalScore"}})["text"], "31");
}

} // namespace

namespace {

TEST(StackingScreenshots, LevelCompleteCelebration) {
    GameSession game(e2e::ReturningPlayer(), {}, VariedUnlocks());
    const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
    fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
    fs::create_directories(dir);
    ASSERT_TRUE(game.StartRun()) << game.Log();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.DropCat(0.12f));
    game.Advance(0.45);
    fs::path p = dir / "level_complete.png";
    ASSERT_EQ(game.Send({{"cmd", "screenshot"}, {"path", p.string()}})["ok"], true);
    ExpectPicture(p);
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "lbl_scoreText"}})["text"], "5/5");
}

} // namespace
