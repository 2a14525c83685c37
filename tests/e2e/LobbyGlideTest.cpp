// The lobby's title panel (the game's name, the coin pill, the album and settings buttons) belongs to
// the lobby: on every glide to and from the tower and the room it slides with the lobby's wall, frame
// by frame, instead of staying on screen over the sky.
#include "GameSession.h"

namespace {

class Glide {
public:
    explicit Glide(e2e::GameSession& game) : m_game(game) {}
    // Where the panel's pieces sit against the lobby cat, a world object, with the camera at rest.
    void Measure() {
        for (const char* name : kPieces)
            m_offset[name] = X(name) - CatX();
        m_lobbyCat = CatX();
    }
    // The camera is back at its lobby view.
    bool AtLobby() { return std::fabs(CatX() - m_lobbyCat) < 0.5; }
    // Frames of 1/60 s until `done`; on each one every piece still shown keeps its place against the
    // cat. Returns how many frames the camera was between its views with a piece on screen.
    int Follow(const std::function<bool()>& done, const std::string& what) {
        int moving = 0;
        for (int f = 0; f < 60 * 5 && !done(); ++f) {
            m_game.Advance(1.0 / 60);
            const double cat = CatX();
            bool any = false;
            for (const char* name : kPieces) {
                nlohmann::json g = m_game.Send({{"cmd", "get"}, {"name", name}});
                if (!g.value("active", false)) continue;
                const double x = g["rect"][0].get<double>(), w = g["rect"][2].get<double>();
                if (x + w <= 0 || x >= kWidth) continue; // off screen
                any = true;
                EXPECT_NEAR(x - cat, m_offset[name], 1.5) << what << ": " << name << " frame " << f;
            }
            if (any && std::fabs(cat - m_restCat) > 2) ++moving;
        }
        return moving;
    }
    void Rest() { m_restCat = CatX(); }

private:
    static constexpr double kWidth = 540;
    static constexpr const char* kPieces[] = {"GameTitle", "btnSettings", "LobbyCoinCounter"};
    double X(const char* name) {
        return m_game.Send({{"cmd", "get"}, {"name", name}})["rect"][0].get<double>();
    }
    double CatX() { return m_game.Send({{"cmd", "get"}, {"name", "LobbyCat"}})["screen"][0].get<double>(); }
    e2e::GameSession& m_game;
    std::map<std::string, double> m_offset;
    double m_restCat = 0, m_lobbyCat = 0;
};

TEST(LobbyGlide, TheTitlePanelLeavesAndComesBackWithTheLobby) {
    e2e::GameSession game(e2e::ReturningPlayer({{"ROOM_TUTORIAL_COMPLETE_KEY", 1}}), {"--screen", "540x960"});
    ASSERT_TRUE(game.running());
    auto mode = [&] { return game.State()["FlagKindOfGame"].get<int>(); };
    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
    game.Advance(0.5);
    ASSERT_TRUE(game.CloseDailyWheel());
    Glide glide(game);
    glide.Measure();

    glide.Rest();
    ASSERT_TRUE(game.Tap("LobbyCat").value("ok", false));
    EXPECT_GT(glide.Follow([&] { return mode() == 1 && game.State()["canDropCat"] == true; }, "to the tower"),
              3)
        << game.Log();

    ASSERT_TRUE(game.Tap("goLobbyButton").value("ok", false));
    glide.Rest();
    EXPECT_GT(glide.Follow([&] { return glide.AtLobby(); }, "back from the tower"), 3);
    EXPECT_EQ(mode(), 0);
    game.Advance(0.5);

    glide.Rest();
    ASSERT_TRUE(game.Tap("btnToRoom").value("ok", false));
    glide.Follow([&] { return game.Active("btnToLobby") && !game.Active("GameTitle"); }, "to the room");
    game.Advance(1.5);
    ASSERT_TRUE(game.Tap("btnToLobby").value("ok", false));
    glide.Rest();
    EXPECT_GT(glide.Follow([&] { return glide.AtLobby(); }, "back from the room"), 3);
}

// The heads-up buttons of the view being left open nothing while the camera glides to the next (the
// lobby's own props wait the same way): a store, a wheel or the settings opened then would cover the
// view the player is arriving in. At rest each opens its popup.
TEST(LobbyGlide, HudButtonsOpenNothingWhileTheCameraGlides) {
    // A wheel spun two weeks ago: ready, so its button opens it.
    e2e::GameSession game(e2e::ReturningPlayer({{"ROOM_TUTORIAL_COMPLETE_KEY", 1}}),
                          {"--screen", "540x960", "--offline", "--now", "2026-06-15T18:30:00"},
                          {{"DAILY_WHEEL_DATE_KEY", "06/01/2026 10:00:00"}});
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
    game.Advance(0.5);
    ASSERT_TRUE(game.CloseDailyWheel());
    auto opened = [&] {
        const nlohmann::json s = game.State();
        return !s["shell"]["popups"].empty() || s["dailyWheel"]["open"] == true;
    };
    // Where the lobby cat shows with the camera at the lobby and in the room: between the two the
    // camera glides.
    auto catX = [&] { return game.Send({{"cmd", "get"}, {"name", "LobbyCat"}})["screen"][0].get<double>(); };
    const double atLobby = catX();
    ASSERT_TRUE(game.Tap("btnToRoom").value("ok", false));
    game.Advance(2.5);
    const double inRoom = catX();
    ASSERT_TRUE(game.Tap("btnToLobby").value("ok", false));
    game.Advance(2.5);
    ASSERT_NEAR(catX(), atLobby, 0.5);
    auto midGlide = [&] {
        const double t = (catX() - atLobby) / (inRoom - atLobby);
        return t > 0.2 && t < 0.8;
    };
    struct Glide {
        const char* way;
        const char* start;   // the button that starts it
        const char* arrived; // shown once the camera is in the new view
    };
    const Glide glides[] = {{"to the room", "btnToRoom", "btnToLobby"},
                            {"back to the lobby", "btnToLobby", "btnToRoom"}};
    int tappedGlides = 0;
    for (const char* button : {"btnStore", "btnOpenDailyWheel", "btnSettings"}) {
        for (const Glide& glide : glides) {
            SCOPED_TRACE(std::string(button) + " " + glide.way);
            const nlohmann::json started = game.Tap(glide.start);
            ASSERT_TRUE(started.value("ok", false)) << started.dump();
            int taps = 0;
            for (int f = 0; f < 90; ++f) {
                game.Advance(1.0 / 60);
                if (midGlide() && game.Active(button) && game.Tap(button).value("ok", false)) ++taps;
            }
            game.Advance(2.5); // the glide is over
            ASSERT_TRUE(game.Active(glide.arrived)) << game.Log();
            if (taps == 0) continue; // not on the screen during this glide
            ++tappedGlides;
            if (!opened()) continue;
            ADD_FAILURE() << taps << " taps during the glide opened " << game.State()["shell"].dump();
            game.Send({{"cmd", "key"}, {"key", "Escape"}}); // Escape with nothing open would go back
            game.Advance(0.6);
            game.CloseDailyWheel();
            game.Advance(0.5);
        }
        // At rest in the lobby the button works.
        if (!game.Active(button)) continue;
        ASSERT_TRUE(game.Tap(button).value("ok", false));
        game.Advance(0.6);
        EXPECT_TRUE(opened()) << button << " at rest";
        game.Send({{"cmd", "key"}, {"key", "Escape"}});
        game.Advance(0.6);
        game.CloseDailyWheel();
        game.Advance(0.5);
        ASSERT_FALSE(opened());
    }
    EXPECT_GE(tappedGlides, 4) << "the store and the wheel are tapped on both glides";
}

} // namespace
