// The daily wheel as a player meets it, through the real program offline with a pinned clock: it opens
// by itself for a returning player, a spin turns it and shows the prize, and the HUD button then counts
// the day down. Pictures of each step in both languages and two screen sizes; with MEWSTACK_SHOTS_DIR
// set they are kept there.
#include "GameSession.h"
#include "Pictures.h"

#include <fstream>

using e2e::ExpectPicture;
using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

struct WheelLook {
    const char* language;
    const char* screen;
    const char* ready; // the HUD's text when the wheel is ready
    const char* spin;  // the spin button's caption
};

TEST(DailyWheelScreens, OpensSpinsShowsThePrizeAndCountsDown) {
    const WheelLook looks[] = {{"en", "540x960", "Ready!", "Spin!"},
                               {"es", "1080x2400", "¡Lista!", "¡Girar!"}};
    for (const WheelLook& look : looks) {
        SCOPED_TRACE(look.language);
        // Last spun long ago: the wheel is ready.
        GameSession game(e2e::ReturningPlayer({{"PLAYER_COINS_KEY", 40}}),
                         {"--offline", "--now", "2026-12-24T18:30:00", "--language", look.language,
                          "--screen", look.screen},
                         {{"DAILY_WHEEL_DATE_KEY", "01/01/2026 08:00:00"}});
        const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
        const fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
        fs::create_directories(dir);
        auto shot = [&](const std::string& name, const std::vector<e2e::Shows>& shows) {
            const fs::path p = dir / ("wheel_" + name + "_" + look.language + ".png");
            EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", p.string()}})["ok"], true);
            ExpectPicture(game, p, shows);
        };
        auto text = [&](const char* name) {
            return game.Send({{"cmd", "get"}, {"name", name}}).value("text", "");
        };

        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
            << game.Log();
        game.Advance(1);
        ASSERT_TRUE(game.Active("dailyWheelContainer")) << "a ready wheel opens by itself";
        EXPECT_EQ(text("lblWheelTimer"), look.ready);
        EXPECT_EQ(text("Lbl_WR_Spin"), look.spin) << "written by the label binder";
        shot("open", {{"btnSpin", e2e::kGreenButton}, {"WheelBanner", e2e::kPinkPanel}});

        ASSERT_EQ(game.Tap("btnSpin")["ok"], true);
        game.Advance(1.1);
        shot("spinning", {{"btnSpin", 0x6c8062}}); // dimmed while the wheel turns
        nlohmann::json wheel = game.State()["dailyWheel"];
        EXPECT_EQ(wheel["spinning"], true);
        game.Advance(3);
        ASSERT_TRUE(game.Active("wheelRewardsContainer"));
        shot("prize", {{"wheelRewardsContainer", e2e::kCream}, {"btnCollectPrize", e2e::kGreenButton}});
        EXPECT_FALSE(text("productDescription").empty());

        ASSERT_EQ(game.Tap("btnCollectPrize")["ok"], true);
        game.Advance(0.5);
        EXPECT_FALSE(game.Active("dailyWheelContainer"));
        EXPECT_EQ(text("lblWheelTimer"), "23h 59m");
        nlohmann::json prefs = game.Prefs();
        EXPECT_EQ(prefs["DAILY_WHEEL_DATE_KEY"]["value"].get<std::string>().substr(0, 17),
                  "12/24/2026 18:30:");
        EXPECT_LT(prefs["DAILY_WHEEL_COOLDOWN_KEY"]["value"].get<double>(), 86400.0);
        // The prize went where it belongs.
        const int section = game.State()["dailyWheel"]["section"];
        const int coins = prefs["PLAYER_COINS_KEY"]["value"];
        EXPECT_EQ(coins, section == 2 ? 90 : section == 5 ? 140 : 40);
        // Tapping the waiting button only shakes it.
        ASSERT_EQ(game.Tap("btnOpenDailyWheel")["ok"], true);
        game.Advance(0.2);
        EXPECT_FALSE(game.Active("dailyWheelContainer"));
        game.Advance(1);
        shot("countdown", {{"WheelTimerPill", e2e::kCream}, {"btnStore", e2e::kYellowButton}});
        game.Send({{"cmd", "quit"}});
    }
}

} // namespace
