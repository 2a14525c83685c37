// The first-time tutorial as a new player meets it, through the real program: the consent, granny's
// letter, the guided stages and the first stacked cat, in both languages; and a restart in the middle.
// With MEWSTACK_SHOTS_DIR set the pictures are kept there (envelope, half-typed letter, stages).
#include "GameSession.h"
#include "Pictures.h"

#include <fstream>
#include <functional>

using e2e::ExpectPicture;
using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

std::string Letter(const nlohmann::json& state) {
    return state["tutorial"].value("letter", std::string());
}

std::string Rescue(const nlohmann::json& state) {
    return state.contains("rescue") ? state["rescue"].value("state", std::string()) : std::string();
}

// The tutorial's first rescue as a player plays it: the window, the toy box, the free wand, the wand
// waved at the bush, the reward (skin 0, nothing new), and the way back home.
void PlayRescue(GameSession& game,
                const std::function<void(const std::string&, const std::vector<e2e::Shows>&)>& shot) {
    auto stage = [&] { return game.State()["tutorial"]["stage"]; };
    ASSERT_EQ(game.Tap("LobbyWindow")["ok"], true);
    ASSERT_TRUE(game.WaitState(10, [](const nlohmann::json& s) {
        return Rescue(s) == "Open" && s["rescue"]["flashing"] == false;
    })) << game.Log();
    EXPECT_EQ(stage(), 2) << "the window's tap moved the tutorial on";
    game.Tap("InventoryButton");
    game.Advance(0.6);
    game.Tap("InventorySlot_0");
    game.Advance(0.5);
    ASSERT_TRUE(game.Active("toyStoreUI")) << "no toy yet: the store offers one";
    game.Tap("BuyToyButton_0");
    game.Advance(0.5);
    EXPECT_FALSE(game.Active("toyStoreUI")) << "the tutorial's toy is free and closes the store";
    EXPECT_EQ(game.Prefs()["PLAYER_COINS_KEY"]["value"], 0);
    game.Tap("InventorySlot_0");
    game.Advance(0.6);
    ASSERT_EQ(Rescue(game.State()), "ToyPlaced");
    nlohmann::json toy = game.Send({{"cmd", "get"}, {"name", "toyObject"}});
    const double x = toy["screen"][0], y = toy["screen"][1];
    game.Send({{"cmd", "press"}, {"x", x}, {"y", y}});
    for (int i = 0; i < 600 && Rescue(game.State()) != "Reward"; ++i) {
        game.Send({{"cmd", "move"}, {"x", x + (i % 2 ? 60 : -60)}, {"y", y}});
        game.Advance(1.0 / 60);
    }
    game.Send({{"cmd", "release"}, {"x", x}, {"y", y}});
    ASSERT_EQ(Rescue(game.State()), "Reward");
    EXPECT_EQ(stage(), 3) << "the cat came out";
    ASSERT_TRUE(game.WaitState(15, [&](const nlohmann::json&) { return game.Active("RewardCloseButton"); }));
    game.Advance(1);
    shot("stage_rescued", {{"TutorialDialog", e2e::kCream}, {"RewardCloseButton", e2e::kGreenButton}});
    EXPECT_EQ(game.State()["rescue"]["lastRewardSkin"], 0);
    game.Tap("RewardCloseButton");
    game.Advance(1);
    EXPECT_EQ(stage(), 4) << "the reward was closed";
    game.Tap("RescueBackButton");
    ASSERT_TRUE(game.WaitState(10, [](const nlohmann::json& s) { return Rescue(s) == "Closed"; }));
    game.Advance(0.5);
    EXPECT_EQ(stage(), 5);
    EXPECT_EQ(game.Prefs()["PLAYER_COINS_KEY"]["value"], 100) << "exactly one treat's price";
    EXPECT_TRUE(game.Active("TreatsJar"));
    EXPECT_EQ(game.Prefs()["NORMAL_TOY_STOCK_KEY"]["value"], 0) << "the wand was used up";
}

// The tutorial's first treat: the jar, the purchase with the 100 coins, the treat dragged to the cat.
void PlayTreat(GameSession& game) {
    auto stage = [&] { return game.State()["tutorial"]["stage"]; };
    ASSERT_EQ(game.Tap("TreatsJar")["ok"], true);
    game.Advance(0.8);
    ASSERT_TRUE(game.Active("treatStoreUI")) << game.Log();
    game.Tap("btnBuyTreat");
    game.Advance(0.8);
    EXPECT_FALSE(game.Active("treatStoreUI")) << "a tutorial purchase closes the store";
    EXPECT_EQ(stage(), 6);
    EXPECT_EQ(game.Prefs()["PLAYER_COINS_KEY"]["value"], 0);
    ASSERT_EQ(game.Tap("TreatsJar")["ok"], true); // the treat comes out of the jar
    game.Advance(1);
    nlohmann::json treat = game.Send({{"cmd", "get"}, {"name", "treatObject"}});
    nlohmann::json mouth = game.Send({{"cmd", "get"}, {"name", "LobbyCat"}});
    ASSERT_TRUE(treat.contains("screen") && mouth.contains("screen")) << treat.dump() << mouth.dump();
    const double x0 = treat["screen"][0], y0 = treat["screen"][1];
    const double x1 = mouth["screen"][0], y1 = mouth["screen"][1];
    game.Send({{"cmd", "press"}, {"x", x0}, {"y", y0}});
    for (int i = 1; i <= 20; ++i) {
        game.Send({{"cmd", "move"}, {"x", x0 + (x1 - x0) * i / 20}, {"y", y0 + (y1 - y0) * i / 20}});
        game.Advance(1.0 / 60);
    }
    game.Send({{"cmd", "release"}, {"x", x1}, {"y", y1}});
    ASSERT_TRUE(game.WaitState(8, [](const nlohmann::json& s) { return s["tutorial"]["stage"] == 7; }))
        << "the cat eats the treat\n"
        << game.Log();
    game.Tap("TutorialDialog");
    game.Advance(0.5);
    EXPECT_EQ(stage(), 8);
    EXPECT_TRUE(game.Active("btnToGameplay")) << "the final message reveals the play button";
}

TEST(TutorialRoad, ANewPlayerReadsTheLetterFollowsTheStagesAndStacksACat) {
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        GameSession game({}, {"--language", lang});
        const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
        fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
        fs::create_directories(dir);
        auto shot = [&](const std::string& name, const std::vector<e2e::Shows>& shows) {
            fs::path p = dir / ("tutorial_" + name + "_" + lang + ".png");
            EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", p.string()}})["ok"], true);
            ExpectPicture(game, p, shows);
        };

        game.Advance(4);
        game.Tap("ConsentAdultButton");
        game.Tap("ConsentAcceptButton");
        ASSERT_TRUE(game.WaitState(10, [](const nlohmann::json& s) { return Letter(s) == "envelope"; }))
            << game.Log();
        game.Advance(1);
        shot("envelope", {{"closedEnvelope", 0xf3dcbc}});
        game.Tap("GrannyLetter"); // not open yet: nothing there to tap
        ASSERT_EQ(game.Tap("closedEnvelope")["ok"], true);
        game.Tap("closedEnvelope");
        game.Advance(2 + 5);
        std::string half = game.Send({{"cmd", "get"}, {"name", "lbl_grannyLetter"}})["text"];
        EXPECT_GT(half.size(), 100u);
        game.Tap("GrannyLetter"); // still typing: ignored
        EXPECT_EQ(Letter(game.State()), "typing");
        shot("letter_half", {{"GrannyLetter", 0xfffaf0}});
        ASSERT_TRUE(game.WaitState(30, [](const nlohmann::json& s) { return Letter(s) == "read"; }));
        EXPECT_GT(game.Send({{"cmd", "get"}, {"name", "lbl_grannyLetter"}})["text"].get<std::string>().size(),
                  half.size());
        game.Advance(1.1);
        EXPECT_TRUE(game.Active("tapIndicator"));
        game.Tap("GrannyLetter");
        game.Advance(0.3);

        nlohmann::json s = game.State();
        EXPECT_EQ(s["tutorial"]["running"], 0);
        EXPECT_EQ(s["tutorial"]["stage"], 0);
        EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "TutorialDialogText"}})["text"], s["tutorial"]["text"]);
        shot("stage_0", {{"TutorialDialog", e2e::kCream}});
        game.Tap("TutorialDialog");
        game.Advance(0.5);
        EXPECT_EQ(game.State()["tutorial"]["stage"], 1);
        shot("stage_1", {{"TutorialDialog", e2e::kCream}});
        PlayRescue(game, shot);
        PlayTreat(game);

        // The first run ends the tutorial; a cat is stacked.
        ASSERT_TRUE(game.StartRun()) << game.Log();
        s = game.State();
        EXPECT_TRUE(s["tutorial"]["running"].is_null());
        EXPECT_EQ(game.Prefs()["TUTORIAL_COMPLETE_KEY"]["value"], 1);
        ASSERT_TRUE(game.DropCat(0.12f)) << game.Log();
        s = game.State();
        EXPECT_GE(s["score"].get<int>(), 1);
        double gameTime = game.Advance(0)["time"];
        EXPECT_LT(gameTime, 60.0);
    }
}

// Nothing of the tutorial's progress is stored: a launch that finds it unfinished starts over with the
// letter and the first-launch stocks.
TEST(TutorialRoad, ARestartInTheMiddleShowsTheLetterAgainWithStocksReset) {
    GameSession game({{"UNDERAGE_KEY", 0},
                      {"PLAYER_COINS_KEY", 340},
                      {"NORMAL_TOY_STOCK_KEY", 2},
                      {"PREMIUM_TOY_STOCK_KEY", 1},
                      {"TREATS_STOCK_KEY", 3}});
    ASSERT_TRUE(game.WaitState(10, [](const nlohmann::json& s) { return Letter(s) == "envelope"; }))
        << game.Log();
    nlohmann::json prefs = game.Prefs();
    for (const char* key :
         {"PLAYER_COINS_KEY", "NORMAL_TOY_STOCK_KEY", "PREMIUM_TOY_STOCK_KEY", "TREATS_STOCK_KEY"})
        EXPECT_EQ(prefs[key]["value"], 0) << key;
    EXPECT_FALSE(game.Active("btnToGameplay")) << "the lobby's buttons wait for the tutorial";
}

} // namespace

namespace {

// The first room visit: the tour runs by its points of play and hands the view back at its end.
TEST(TutorialRoad, AFirstRoomVisitTakesTheTourAndGivesTheViewBack) {
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        GameSession game(e2e::ReturningPlayer(), {"--language", lang});
        const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
        fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
        fs::create_directories(dir);
        auto stage = [&] { return game.State()["tutorial"]; };
        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
        game.Advance(0.5);
        ASSERT_EQ(game.Tap("btnToRoom")["ok"], true);
        game.Tap("btnToRoom"); // a second tap within the punch enters once
        game.Advance(1);
        EXPECT_EQ(stage()["running"], 1);
        EXPECT_EQ(stage()["stage"], 0);
        game.Advance(3); // the sweep to the room's far end
        EXPECT_EQ(stage()["stage"], 1);
        EXPECT_LT(game.State()["camera"]["position"][0].get<double>(), -25);
        game.Tap("TutorialDialog");
        game.Advance(2.5); // back to the telephone
        ASSERT_EQ(stage()["stage"], 3) << game.Log();
        fs::path shot = dir / (std::string("tutorial_stage_room_phone_") + lang + ".png");
        EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", shot.string()}})["ok"], true);
        ExpectPicture(game, shot, {{"TutorialDialog", e2e::kCream}, {"RoomTelephone", 0xc49782}});
        EXPECT_TRUE(game.Active("TutorialRing"));
        ASSERT_EQ(game.Tap("RoomTelephone")["ok"], true);
        game.Advance(1);
        EXPECT_EQ(stage()["stage"], 4);
        EXPECT_TRUE(game.Active("FurnitureGallery_Popup"));
        game.Tap("FurnitureCatalogClose");
        game.Advance(1);
        EXPECT_EQ(stage()["stage"], 5);
        game.Tap("TutorialDialog");
        game.Advance(0.5);
        EXPECT_EQ(stage()["stage"], 6);
        ASSERT_EQ(game.Tap("RoomAlbum")["ok"], true);
        game.Advance(1);
        EXPECT_EQ(stage()["stage"], 7);
        EXPECT_EQ(game.Prefs()["ROOM_TUTORIAL_COMPLETE_KEY"]["value"], 1);
        game.Tap("TutorialDialog");
        game.Advance(0.5);
        EXPECT_TRUE(stage()["running"].is_null());

        // The view is the player's again (the album the last stage opened holds it until closed).
        nlohmann::json room = game.State()["room"];
        EXPECT_EQ(room["panning"]["isInTutorial"], false);
        EXPECT_EQ(game.State()["FlagKindOfGame"], 3);
    }
}

} // namespace
