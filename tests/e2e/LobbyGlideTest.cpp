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

} // namespace
