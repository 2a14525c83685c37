// Coin counters fit their pills at every screen size up to nine digits: the digits shrink first, then
// read as a short form ("1.2M"); they stay on one line, inside the pill and clear of the coin icon.
// The run's score ("0/1000" at level 200) shrinks to stay clear of the coin pill and the back button.
#include "GameSession.h"

namespace {

bool Inside(const nlohmann::json& inner, const nlohmann::json& outer) {
    const double slack = 1.0;
    return inner[0].get<double>() >= outer[0].get<double>() - slack &&
           inner[1].get<double>() >= outer[1].get<double>() - slack &&
           inner[0].get<double>() + inner[2].get<double>() <=
               outer[0].get<double>() + outer[2].get<double>() + slack &&
           inner[1].get<double>() + inner[3].get<double>() <=
               outer[1].get<double>() + outer[3].get<double>() + slack;
}

void ExpectFits(e2e::GameSession& game, const char* label, const char* pill, const char* icon,
                const std::string& expected, const std::string& where) {
    nlohmann::json l = game.Send({{"cmd", "get"}, {"name", label}});
    nlohmann::json p = game.Send({{"cmd", "get"}, {"name", pill}});
    nlohmann::json i = game.Send({{"cmd", "get"}, {"name", icon}});
    ASSERT_TRUE(l.value("active", false)) << where;
    EXPECT_EQ(l["text"], expected) << where;
    EXPECT_EQ(l["lines"], 1) << where;
    EXPECT_TRUE(l["fits"].get<bool>()) << where;
    EXPECT_TRUE(Inside(l["textRect"], p["rect"]))
        << where << " text " << l["textRect"] << " pill " << p["rect"];
    const double iconRight = i["rect"][0].get<double>() + i["rect"][2].get<double>();
    EXPECT_GE(l["textRect"][0].get<double>(), iconRight - 1.0) << where << " runs under the icon";
}

// The score's text keeps a visible gap to the controls on either side: more than its outline, which is
// about a ninetieth of the screen's width.
void ExpectScoreClear(e2e::GameSession& game, double screenWidth, const std::string& expected,
                      const std::string& where) {
    nlohmann::json l = game.Send({{"cmd", "get"}, {"name", "lbl_scoreText"}});
    nlohmann::json pill = game.Send({{"cmd", "get"}, {"name", "CoinCounter"}})["rect"];
    nlohmann::json back = game.Send({{"cmd", "get"}, {"name", "goLobbyButton"}})["rect"];
    ASSERT_TRUE(l.value("active", false)) << where;
    EXPECT_EQ(l["text"], expected) << where;
    EXPECT_EQ(l["lines"], 1) << where;
    EXPECT_TRUE(l["fits"].get<bool>()) << where;
    const nlohmann::json& text = l["textRect"];
    const double gap = screenWidth / 54;
    EXPECT_LE(text[0].get<double>() + text[2].get<double>(), pill[0].get<double>() - gap)
        << where << " score " << text << " touches the coin pill " << pill;
    EXPECT_GE(text[0].get<double>(), back[0].get<double>() + back[2].get<double>() + gap)
        << where << " score " << text << " touches the back button " << back;
}

TEST(CounterFit, CoinPillsHoldUpToNineDigitsAtEveryScreenSize) {
    struct Row {
        int coins;
        const char* shown;
        int level; // the goal is five cats a level
        const char* score;
    } rows[] = {{0, "0", 1, "0/5"},
                {9999, "9999", 10, "0/50"},
                {99999, "99999", 200, "0/1000"},
                {1234567, "1.2M", 2000, "0/10000"},
                {999999999, "999M", 200000, "0/1000000"}};
    for (const char* screen : {"540x960", "720x1280", "1080x2400"}) {
        for (const auto& [coins, shown, level, scoreText] : rows) {
            const std::string where = std::string(screen) + " " + std::to_string(coins);
            e2e::GameSession game({{"UNDERAGE_KEY", 0},
                                   {"TUTORIAL_COMPLETE_KEY", 1},
                                   {"PLAYER_COINS_KEY", coins},
                                   {"CURRENT_LEVEL_KEY", level}},
                                  {"--screen", screen});
            ASSERT_TRUE(game.running());
            ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
            game.Advance(0.5);
            ExpectFits(game, "lbl_lobbyCoins", "LobbyCoinCounter", "LobbyCoinIcon", shown, "lobby " + where);
            ASSERT_TRUE(game.StartRun()) << where;
            ExpectFits(game, "lbl_gameplayCoins", "CoinCounter", "CoinIcon", shown, "run " + where);
            ExpectScoreClear(game, std::stod(screen), scoreText, "run " + where);
        }
    }
}

} // namespace
