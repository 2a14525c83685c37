// The end-of-run card as a player sees it at the three screen sizes in both languages: the title
// stays clear of the caption under it, the ▶ button says what it does on one line inside it, the
// stat rows are centred on the card, the card stays on screen and the run's coin pill is out of it.
#include "GameSession.h"

namespace {

// A rectangle from the game's "get" answer is an array of left, top, width and height, with y
// growing downwards. For [100, 20, 50, 10] these four helpers give left 100, top 20, right 150 and
// bottom 30.
double Left(const nlohmann::json& r) {
    return r[0].get<double>();
}
double Top(const nlohmann::json& r) {
    return r[1].get<double>();
}
double Right(const nlohmann::json& r) {
    return r[0].get<double>() + r[2].get<double>();
}
double Bottom(const nlohmann::json& r) {
    return r[1].get<double>() + r[3].get<double>();
}

TEST(EndOfRunCard, TitleCaptionsAndRowsFitAtEverySizeInBothLanguages) {
    // completeLevel picks how the run is ended, and with it which title and button labels are
    // read; title and play are the exact texts expected there.
    struct Case {
        const char* screen;
        const char* language;
        bool completeLevel;
        const char* title;
        const char* play;
    } cases[] = {
        {"540x960", "en", false, "Oh no! The tower tumbled", "Play again"},
        {"720x1280", "en", false, "Oh no! The tower tumbled", "Play again"},
        {"1080x2400", "en", false, "Oh no! The tower tumbled", "Play again"},
        {"540x960", "es", false, "¡Oh, no! La torre se derrumbó", "Jugar otra vez"},
        {"720x1280", "es", false, "¡Oh, no! La torre se derrumbó", "Jugar otra vez"},
        {"1080x2400", "es", false, "¡Oh, no! La torre se derrumbó", "Jugar otra vez"},
        {"1080x2400", "en", true, "Level complete!", "Next level"},
        {"540x960", "es", true, "¡Nivel completado!", "Siguiente nivel"},
    };
    for (const Case& c : cases) {
        const std::string where =
            std::string(c.screen) + " " + c.language + (c.completeLevel ? " level" : " topple");
        SCOPED_TRACE(where);
        // A finished tutorial makes GameSession seed a fresh daily-wheel date, so the wheel does
        // not open over the lobby. Each case gets its own process and data folder, so no progress
        // carries over.
        e2e::GameSession game({{"UNDERAGE_KEY", 0}, {"TUTORIAL_COMPLETE_KEY", 1}},
                              {"--screen", c.screen, "--language", c.language});
        ASSERT_TRUE(game.running());
        ASSERT_TRUE(game.StartRun()) << game.Log();
        if (c.completeLevel) {
            // DropCat returns false once the run is over, so each of the five close drops needs a
            // run still in progress.
            for (int i = 0; i < 5; ++i)
                ASSERT_TRUE(game.DropCat(0.3f)) << i;
        } else {
            // With no cat below yet, the 0.3 is not used: the first cat falls within 0.5 of the
            // middle. The second waits until it is at least 2.0 away from the first, so it misses;
            // its result is left to the card check below.
            ASSERT_TRUE(game.DropCat(0.3f));
            game.DropCat(0, 2.0f);
        }
        // Waits at most 20 half-second steps, 10 seconds of game time, and stops as soon as the
        // card shows.
        for (int i = 0; i < 20 && !game.Active("Game_Over_UI"); ++i)
            game.Advance(0.5);
        ASSERT_TRUE(game.Active("Game_Over_UI")) << game.Log();
        game.Advance(1); // the card has eased in
        auto get = [&](const char* name) { return game.Send({{"cmd", "get"}, {"name", name}}); };

        const char* titleName = c.completeLevel ? "Lbl_LevelComplete_Title" : "Lbl_GameOver_Title";
        const nlohmann::json title = get(titleName), caption = get("Lbl_GameOver_Score");
        ASSERT_TRUE(title.value("active", false));
        EXPECT_EQ(title["text"], c.title);
        EXPECT_TRUE(title["fits"].get<bool>());
        EXPECT_LE(title["lines"].get<int>(), 2);
        // A clear gap, at least half the caption's own height, between the title's last line and it.
        const double gap = Top(caption["textRect"]) - Bottom(title["textRect"]);
        // A caption 30 high whose top is at 200 needs the title to end at 185 or higher; an
        // overlap makes the gap negative and fails too.
        EXPECT_GE(gap, caption["textRect"][3].get<double>() / 2)
            << "the title runs into its caption: " << title["textRect"] << " " << caption["textRect"];

        const nlohmann::json play = get(c.completeLevel ? "Lbl_EndOfRun_Next" : "Lbl_EndOfRun_Again");
        const nlohmann::json button = get("PlayAgainButton"), icon = get("PlayAgainIcon");
        ASSERT_TRUE(play.value("active", false));
        EXPECT_EQ(play["text"], c.play);
        EXPECT_EQ(play["lines"], 1);
        EXPECT_TRUE(play["fits"].get<bool>());
        // One pixel of slack is allowed here and at the button's right edge.
        EXPECT_GE(Left(play["textRect"]), Right(icon["rect"]) - 1) << "the caption runs under the ▶";
        EXPECT_LE(Right(play["textRect"]), Right(button["rect"]) + 1);

        const nlohmann::json card = get("EndOfRunCard")["rect"];
        const double centre = (Left(card) + Right(card)) / 2;
        // Naming std::pair in the first element lets the list's type be deduced for the second.
        for (auto [iconName, number] :
             {std::pair{"ScoreIcon", "lbl_totalScore"}, {"EndCoinIcon", "lbl_totalCoins"}}) {
            // A row runs from the icon's left edge to the end of the number's text, not of its
            // label box, so the digits' real width counts.
            const double left = Left(get(iconName)["rect"]), right = Right(get(number)["textRect"]);
            EXPECT_NEAR((left + right) / 2, centre, 3) << number << " row is off centre";
        }
        const std::string size = c.screen;
        // "540x960" splits at the x into 540 and 960, the limits for the card's right and bottom
        // edges.
        const double width = std::stod(size.substr(0, size.find('x')));
        const double height = std::stod(size.substr(size.find('x') + 1));
        EXPECT_GE(Left(card), 0);
        EXPECT_GE(Top(card), 0);
        EXPECT_LE(Right(card), width);
        EXPECT_LE(Bottom(card), height);
        EXPECT_FALSE(game.Active("CoinCounter")) << "the run's coin pill shows beside the card";
    }
}

} // namespace
