// Treats through the real program: the jar, the store, a treat dragged onto the lobby cat, and the
// game killed during the chewing and just after the face is won.
#include "GameSession.h"
#include "Pictures.h"

#include <fstream>

using e2e::ExpectPicture;
using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

// Plays the treat feature from outside by sending commands to the running game, moving its clock
// by hand and reading back its state, stored preferences and UI. One test goes through purchase,
// feeding and the new face, one watches the stock badge frame by frame, and one kills the game
// twice on the same data folder. All three share the drag helper, which needs the lobby reached
// and the treat already taken out of the jar. Timing matters throughout: the checks rely on how
// much game time has passed since the treat was let go.
nlohmann::json ScreenOf(GameSession& game, const char* name) {
    return game.Send({{"cmd", "get"}, {"name", name}})["screen"];
}

// Presses the treat, drags it onto the lobby cat in a few moves and lets go there; `shot` runs
// halfway.
void DragTreatToCat(GameSession& game, const std::function<void()>& halfway = {}) {
    // Both places are read before the press, because the treat's own position is expected to
    // change once it is dragged.
    const nlohmann::json from = ScreenOf(game, "treatObject"), to = ScreenOf(game, "LobbyCat");
    const float fx = from[0], fy = from[1], tx = to[0], ty = to[1];
    game.Send({{"cmd", "press"}, {"x", fx}, {"y", fy}});
    // One frame per input lets the game handle the press before the first move arrives.
    game.Advance(1.0 / 60);
    for (int i = 1; i <= 8; ++i) {
        // The steps are eighths of the way: from x 100 to 500 the first move goes to 150 and the
        // fourth to 300, where the callback runs with the finger still down.
        const float t = i / 8.0f;
        game.Send({{"cmd", "move"}, {"x", fx + (tx - fx) * t}, {"y", fy + (ty - fy) * t}});
        game.Advance(1.0 / 60);
        if (i == 4 && halfway) halfway();
    }
    game.Send({{"cmd", "release"}, {"x", tx}, {"y", ty}});
    game.Advance(1.0 / 60);
}

TEST(TreatsRoad, BuyFeedAndWinAFaceInBothLanguages) {
    struct Look {
        const char *language, *screen;
    };
    // Each language gets its own game and its own screen size, so nothing bought or won in the
    // first pass reaches the second.
    for (const Look& look : {Look{"en", "540x960"}, Look{"es", "1080x2400"}}) {
        SCOPED_TRACE(look.language);
        GameSession game(e2e::ReturningPlayer({{"PLAYER_COINS_KEY", 150}}),
                         {"--offline", "--language", look.language, "--screen", look.screen});
        const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
        const fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
        fs::create_directories(dir);
        auto shot = [&](const std::string& name, const std::vector<e2e::Shows>& shows) {
            // The language is part of the name, as both passes may write into the same kept
            // folder.
            const fs::path p = dir / ("treats_" + name + "_" + look.language + ".png");
            EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", p.string()}})["ok"], true);
            ExpectPicture(game, p, shows);
        };
        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
            << game.Log();
        game.Advance(0.5);
        EXPECT_FALSE(game.Active("goTreatsStock")) << "no treats yet";

        ASSERT_EQ(game.Tap("TreatsJar")["ok"], true);
        game.Advance(0.6);
        ASSERT_TRUE(game.Active("treatStoreUI"));
        shot("store", {{"btnBuyTreat", e2e::kGreenButton}, {"btnCloseTreatStore", e2e::kPinkButton}});
        ASSERT_EQ(game.Tap("btnBuyTreat")["ok"], true);
        game.Advance(0.2);
        // Read from the stored preferences, not from a label: 150 coins less the treat's price of
        // 100.
        EXPECT_EQ(game.Prefs()["PLAYER_COINS_KEY"]["value"], 50);
        ASSERT_EQ(game.Tap("btnCloseTreatStore")["ok"], true);
        game.Advance(0.2);
        EXPECT_TRUE(game.Active("goTreatsStock"));
        EXPECT_EQ(game.Text("lbl_treatsStock"), "1");
        shot("jar", {{"TreatsJar", 0xd0c0f2}, {"btnStore", e2e::kYellowButton}});

        ASSERT_EQ(game.Tap("TreatsJar")["ok"], true);
        game.Advance(0.8);
        ASSERT_TRUE(game.Active("treatObject"));
        DragTreatToCat(game, [&] {
            shot("drag", {{"treatObject", 0xf1957f}, {"btnStore", e2e::kYellowButton}});
        });
        // Long enough after the release for the chewing to have begun, short enough for it to be
        // still going on; the 2 seconds further down carry it past the end.
        game.Advance(0.3);
        nlohmann::json treats = game.State()["treats"];
        EXPECT_EQ(treats["eating"], true) << treats.dump();
        shot("chewing", {{"LobbyCat", 0xf7d765}, {"btnStore", e2e::kYellowButton}});
        game.Advance(2.0);
        treats = game.State()["treats"];
        EXPECT_EQ(treats["eating"], false);
        EXPECT_EQ(treats["stock"], 0);
        EXPECT_EQ(treats["treatShown"], false) << "eaten";
        // Ties the reported face to the sprite the cat really wears, so a face recorded but not
        // put on would fail.
        EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "LobbyCatFace"}})["sprite"], treats["lastFace"]);
        shot("new_face", {{"LobbyCatFace", 0xf7d765}, {"btnStore", e2e::kYellowButton}});
        game.Send({{"cmd", "quit"}});
    }
}

// The puff after the last bite covers the jar: its stock badge (a UI number, otherwise drawn over the
// world) waits until the puff is gone, then shows the stock left.
TEST(TreatsRoad, ThePuffCoversTheJarsBadge) {
    for (const char* screen : {"540x960", "1080x2400"}) {
        SCOPED_TRACE(screen);
        // Two treats, so one is left after the meal. With none left the badge would be hidden
        // anyway, and its absence during the puff would prove nothing.
        GameSession game(e2e::ReturningPlayer({{"TREATS_STOCK_KEY", 2}}), {"--offline", "--screen", screen});
        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
            << game.Log();
        game.Advance(0.5);
        ASSERT_EQ(game.Tap("TreatsJar")["ok"], true);
        game.Advance(0.8);
        ASSERT_TRUE(game.Active("treatObject"));
        DragTreatToCat(game);
        int cloudFrames = 0, badgeOverCloud = 0;
        // At most 240 frames, 4 seconds of game time, so a puff that does not end cannot hang the
        // test.
        for (int frame = 0; frame < 240; ++frame) {
            game.Advance(1.0 / 60);
            const nlohmann::json treats = game.State()["treats"];
            if (treats["cloud"] != true) {
                // No puff while still eating means it is yet to come; no puff and no eating means
                // it is over, or did not appear at all.
                if (treats["eating"] != true) break;
                continue;
            }
            ++cloudFrames;
            if (game.Active("goTreatsStock")) ++badgeOverCloud;
        }
        // Guards the next check, which would hold trivially if no frame with the puff had been
        // seen.
        EXPECT_GT(cloudFrames, 3) << "the puff was seen";
        EXPECT_EQ(badgeOverCloud, 0) << "frames the stock badge was drawn over the puff";
        game.Advance(0.3);
        EXPECT_EQ(game.State()["treats"]["cloud"], false);
        EXPECT_TRUE(game.Active("goTreatsStock"));
        EXPECT_EQ(game.Text("lbl_treatsStock"), "1");
    }
}

TEST(TreatsRoad, AKilledGameKeepsTheTreatOrTheFaceButNeverHalfOfIt) {
    auto faces = [](GameSession& game) {
        // Unlocked faces are the '1' characters of the stored list; a list not stored yet counts
        // as 0.
        const nlohmann::json entry = game.Prefs()["FACES_UNLOCKED_KEY"];
        const std::string list = entry.is_object() ? entry.value("value", std::string()) : std::string();
        return static_cast<int>(std::count(list.begin(), list.end(), '1'));
    };
    // Declared outside the blocks, because all three launches work on this one folder while each
    // session ends with its block.
    fs::path dir;
    {
        GameSession game(e2e::ReturningPlayer({{"TREATS_STOCK_KEY", 1}}), {"--offline"});
        dir = game.KeepDir();
        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
        game.Advance(0.5);
        ASSERT_EQ(game.Tap("TreatsJar")["ok"], true);
        game.Advance(0.8);
        DragTreatToCat(game);
        game.Advance(1.0); // mid-chew
        // Makes sure the kill lands during the chewing; otherwise the checks after the relaunch
        // would be about another moment.
        ASSERT_EQ(game.State()["treats"]["eating"], true);
        game.Kill();
    }
    {
        GameSession game(GameSession::Relaunch{dir}, {"--offline"});
        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
        EXPECT_EQ(game.Prefs()["TREATS_STOCK_KEY"]["value"], 1) << "the treat was not spent";
        // Either no list is stored yet or it holds the one starting face, so both 0 and 1 mean
        // nothing was won.
        EXPECT_LE(faces(game), 1) << "and no face was won";
        game.Advance(0.5);
        ASSERT_EQ(game.Tap("TreatsJar")["ok"], true);
        game.Advance(0.8);
        DragTreatToCat(game);
        // Together with the assertion below, this puts the second kill shortly after the chewing
        // ends, leaving little time for a late save.
        game.Advance(1.95); // just past the moment the face is won
        ASSERT_EQ(game.State()["treats"]["eating"], false);
        game.Kill();
    }
    GameSession game(GameSession::Relaunch{dir}, {"--offline"});
    ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
    EXPECT_EQ(game.Prefs()["TREATS_STOCK_KEY"]["value"], 0);
    // The starting face plus the one won. Had just one of the two changes reached the store,
    // either this count or the stock above would be wrong.
    EXPECT_EQ(faces(game), 2) << "spent and won together";
}

} // namespace
