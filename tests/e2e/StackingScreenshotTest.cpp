// Pictures of the stacking game as a player sees it, taken headless: the lobby, a swaying tower of
// 30 cats, the tower toppling and the end-of-run panel. With MEWSTACK_SHOTS_DIR set they are kept
// there for a look; either way each must be a real, non-blank picture.
#include "GameSession.h"
#include "Pictures.h"

#include <fstream>

using e2e::ExpectPicture;
using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

// Mixed unlock lists, so the shots show a crowd of cats and faces rather than one calico over
// and over.
std::map<std::string, std::string> VariedUnlocks() {
    return {
        {"SKINS_UNLOCKED_KEY", e2e::UnlockList(81, {3, 7, 12, 19, 24, 27, 33, 40, 46, 52, 58, 63, 70, 74})},
        {"FACES_UNLOCKED_KEY", e2e::UnlockList(43, {2, 5, 9, 14, 21, 30, 37})}};
}

TEST(StackingScreenshots, LobbyTowerToppleAndEndOfRunPanel) {
    GameSession game(e2e::ReturningPlayer({{"CURRENT_LEVEL_KEY", 10}, {"PLAYER_COINS_KEY", 120}}), {},
                     VariedUnlocks());
    const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
    fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
    fs::create_directories(dir);
    auto shot = [&](const char* name, const std::vector<e2e::Shows>& shows) {
        fs::path p = dir / name;
        nlohmann::json a = game.Send({{"cmd", "screenshot"}, {"path", p.string()}});
        EXPECT_EQ(a["ok"], true) << a.dump();
        ExpectPicture(game, p, shows);
    };

    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
        << game.Log();
    ASSERT_TRUE(game.CloseDailyWheel());
    game.Advance(3.45); // the lobby cat's glow at its brightest
    shot("lobby.png", {{"btnToGameplay", e2e::kGreenButton}, {"btnStore", e2e::kYellowButton}});

    ASSERT_TRUE(game.StartRun());
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(game.DropCat(0.12f)) << "cat " << i << "\n" << game.Log();
    game.Advance(0.8);
    shot("tower_30.png", {{"CoinCounter", e2e::kCream}});

    ASSERT_TRUE(game.DropCat(0, 2.8f)); // well beyond the sway of the tower top
    // The camera looks back down the tumbling tower to the heap of frightened cats on the floor.
    ASSERT_TRUE(game.WaitState(10, [](const nlohmann::json& s) { return s["camera"]["position"][1] < 0.8; }))
        << game.State().dump();
    shot("topple.png", {{"CoinCounter", e2e::kCream}});

    for (int i = 0; i < 12 && !game.Active("Game_Over_UI"); ++i)
        game.Advance(0.5);
    ASSERT_TRUE(game.Active("Game_Over_UI"));
    game.Advance(0.3);
    shot("end_of_run.png", {{"EndOfRunCard", e2e::kCream}, {"PlayAgainButton", e2e::kGreenButton}});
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
    ExpectPicture(game, p, {{"CoinCounter", e2e::kCream}});
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "lbl_scoreText"}})["text"], "5/5");
}

} // namespace
