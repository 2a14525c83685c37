// Whole runs through the real program: lobby cat, drops read from `state`, the settlement in the store.
#include "ChildLog.h"
#include "GameSession.h"

#include <fcntl.h>

using e2e::GameSession;

namespace {

int PrefInt(const nlohmann::json& prefs, const char* key) {
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1;
}

TEST(StackingRun, FiveAlignedCatsCompleteLevelOneAndBankFiveCoins) {
    GameSession game(e2e::ReturningPlayer());
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(game.StartRun()) << game.Log();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.DropCat(0.2f)) << "cat " << i << "\n" << game.Log();
    nlohmann::json s = game.State();
    EXPECT_EQ(s["score"], 5);
    EXPECT_EQ(s["matchCoins"], 5);
    EXPECT_EQ(s["gameOverState"], true);
    game.Advance(2.0); // the celebration, then the panel 1.5 s after the fifth landing
    EXPECT_TRUE(game.Active("Game_Over_UI"));
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "lbl_totalScore"}})["text"], "5");
    nlohmann::json prefs = game.Prefs();
    EXPECT_EQ(PrefInt(prefs, "CURRENT_LEVEL_KEY"), 2);
    EXPECT_EQ(PrefInt(prefs, "PLAYER_COINS_KEY"), 5);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
}

TEST(StackingRun, ToppleAtSevenOnLevelTwoKeepsTheLevelAndBanksTheCoinsOnce) {
    GameSession game(e2e::ReturningPlayer({{"CURRENT_LEVEL_KEY", 2}, {"PLAYER_COINS_KEY", 40}}));
    ASSERT_TRUE(game.StartRun()) << game.Log();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(game.DropCat(0.2f)) << "cat " << i << "\n" << game.Log();
    ASSERT_TRUE(game.DropCat(0, 1.8f)) << game.Log(); // far off: the tower topples
    nlohmann::json s = game.State();
    EXPECT_EQ(s["score"], 7) << "the toppling cat still scores";
    EXPECT_EQ(s["matchCoins"], 6) << "but earns nothing";
    EXPECT_EQ(s["gameOverState"], true);
    // Falling cats reach the fall-off zone, the 2-second delay fires, the camera looks down: all of
    // them ask for the end of the run; it is settled once.
    for (int i = 0; i < 10 && !game.Active("Game_Over_UI"); ++i)
        game.Advance(1.0);
    ASSERT_TRUE(game.Active("Game_Over_UI"));
    game.Advance(6.0);
    nlohmann::json prefs = game.Prefs();
    EXPECT_EQ(PrefInt(prefs, "CURRENT_LEVEL_KEY"), 2);
    EXPECT_EQ(PrefInt(prefs, "PLAYER_COINS_KEY"), 46);
    EXPECT_EQ(PrefInt(prefs, "GAMEOVER_COUNT_KEY"), 1);
    EXPECT_EQ(game.State()["camera"]["position"][1], 0.0) << "the look ended at the gameplay view";

    // Play again: a fresh run of level 2 with one cat in play.
    game.Tap("PlayAgainButton");
    game.Advance(1.2);
    s = game.State();
    EXPECT_FALSE(game.Active("Game_Over_UI"));
    EXPECT_EQ(s["gameOverState"], false);
    EXPECT_EQ(s["score"], 0);
    EXPECT_EQ(s["canDropCat"], true);
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "lbl_scoreText"}})["text"], "0/10");
}

TEST(StackingRun, AutoplayPlaysARunAndExits) {
    GameSession seeded(e2e::ReturningPlayer()); // only for its fresh data folder
    std::string cmd = std::string(MEWSTACK_BIN) + " --headless --seed 5 --data-dir " +
                      (seeded.dir() / "auto").string() + " --autoplay 3 2>" +
                      (seeded.dir() / "stderr.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "the game's stderr:\n"
                                           << e2e::TailOf(seeded.dir() / "stderr.txt");
    mew::PreferenceStore store(seeded.dir() / "auto");
    // The first-time tutorial's 100 coins buy its treat on the way.
    EXPECT_EQ(store.GetInt("PLAYER_COINS_KEY"), 3) << "three aligned cats, the fourth topples";
    EXPECT_EQ(store.GetInt("TREATS_STOCK_KEY"), 0) << "the tutorial's treat was bought and eaten";
    EXPECT_EQ(store.GetInt("TUTORIAL_COMPLETE_KEY"), 1)
        << "tapping the lobby cat ends the first-time tutorial";
    EXPECT_EQ(store.GetInt("NORMAL_TOY_STOCK_KEY"), 0) << "the tutorial's free wand was used in the rescue";
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL_KEY", 1), 1);
}

} // namespace
