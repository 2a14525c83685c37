// The first-time tutorial as a new player meets it, through the real program: the consent, granny's
// letter, the guided stages and the first stacked cat, in both languages; and a restart in the middle.
// With MEWSTACK_SHOTS_DIR set the pictures are kept there (envelope, half-typed letter, stages).
#include "GameSession.h"
#include "Pictures.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

using e2e::ExpectPicture;
using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

using nlohmann::json;

std::string Letter(const json& state) {
    return state["tutorial"].value("letter", std::string());
}

std::string Rescue(const json& state) {
    return state.contains("rescue") ? state["rescue"].value("state", std::string()) : std::string();
}

bool RectInsideRect(const json& inner, const json& outer) {
    if (!inner.is_array() || !outer.is_array() || inner.size() != 4 || outer.size() != 4) return false;
    const double l = inner[0], t = inner[1], w = inner[2], h = inner[3];
    const double L = outer[0], T = outer[1], W = outer[2], H = outer[3];
    return l >= L - 0.5 && t >= T - 0.5 && l + w <= L + W + 0.5 && t + h <= T + H + 0.5;
}

bool RectsOverlap(const json& a, const json& b) {
    const double ax = a[0], ay = a[1], aw = a[2], ah = a[3], bx = b[0], by = b[1], bw = b[2], bh = b[3];
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// What is drawn over the object at a point (screen pixels): the UI graphics later in the drawing order
// than `drawn` (its own children aside), or for a world object every UI graphic there, except the
// tutorial's own hand, ring and dimming veil.
std::vector<std::string> DrawnOver(GameSession& game, const std::string& drawn, double x, double y) {
    const json items = game.Send({{"cmd", "ui"}})["items"];
    size_t from = 0;
    json id;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]["name"] == drawn) {
            from = i + 1;
            id = items[i]["id"];
            break;
        }
    std::vector<std::string> over;
    for (size_t i = from; i < items.size(); ++i) {
        const json& it = items[i];
        const std::string name = it["name"];
        if (name == "TutorialPointer" || name == "TutorialRing" || name == "TutorialBlocker") continue;
        if (!id.is_null() && it.contains("ancestors") &&
            std::find(it["ancestors"].begin(), it["ancestors"].end(), id) != it["ancestors"].end())
            continue;
        if (it.value("alpha", 1.0) <= 0.01) continue;
        const json& r = it["rect"];
        if (x >= r[0].get<double>() && y >= r[1].get<double>() &&
            x <= r[0].get<double>() + r[2].get<double>() && y <= r[1].get<double>() + r[3].get<double>())
            over.push_back(name);
    }
    return over;
}

// The hand's centre, or (-1, -1) while it is hidden.
std::pair<double, double> HandCentre(const json& tutorial) {
    const json& p = tutorial["pointer"];
    if (!p.is_array()) return {-1, -1};
    return {p[0].get<double>() + p[2].get<double>() / 2, p[1].get<double>() + p[3].get<double>() / 2};
}

// A newcomer who does what the hand shows: taps where it is, drags what it lies on.
class Newcomer {
public:
    Newcomer(GameSession& game, std::function<void(const std::string&)> shot)
        : m_game(game), m_shot(std::move(shot)) {}

    json Tutorial() { return m_game.State()["tutorial"]; }
    int Stage() {
        json t = Tutorial();
        return t["stage"].is_number() ? t["stage"].get<int>() : -1;
    }
    // The stage points at `name` with the hand lying inside that object; gives the hand's centre.
    std::pair<double, double> HandOn(const std::string& name) {
        json t = Tutorial();
        const std::string where = "stage " + t["stage"].dump() + " (" + t["text"].get<std::string>() + ")";
        EXPECT_EQ(t["highlight"], name) << where;
        json target = m_game.Send({{"cmd", "get"}, {"name", name}})["rect"];
        EXPECT_TRUE(RectInsideRect(t["pointer"], target))
            << where << ": the hand " << t["pointer"].dump() << " is not on " << name << " " << target.dump();
        m_shot("stage_" + t["stage"].dump() + "_" + name);
        auto [x, y] = HandCentre(t);
        if (x >= 0) {
            EXPECT_EQ(DrawnOver(m_game, name, x, y), std::vector<std::string>{})
                << where << ": over " << name;
        }
        return {x, y};
    }
    // Taps where the hand is, as a finger would (at once, no waiting for the control).
    void FollowHand(const std::string& name, double thenSeconds) {
        auto [x, y] = HandOn(name);
        ASSERT_GE(x, 0) << "no hand on " << name;
        m_game.Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
        m_game.Advance(thenSeconds);
    }
    void TapCard(int stage) {
        ASSERT_EQ(Stage(), stage);
        m_shot("stage_" + std::to_string(stage));
        EXPECT_TRUE(m_game.Active("TutorialBlocker"));
        m_game.Tap("TutorialDialog");
        m_game.Advance(0.5);
        ASSERT_EQ(Stage(), stage + 1) << "one tap, one stage";
    }

private:
    GameSession& m_game;
    std::function<void(const std::string&)> m_shot;
};

// The road of a new player from the consent to the first landed cat, following the hand at every
// stage, in both languages and on a small, a middling and a tall phone (one case each, so they run
// side by side).
class NewcomerRoad : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(NewcomerRoad, FollowsTheHandFromTheLetterToTheFirstLandedCat) {
    // Named copies, not a structured binding: the lambdas below capture them.
    const std::string lang = std::get<0>(GetParam()), screen = std::get<1>(GetParam());
    GameSession game({}, {"--language", lang, "--screen", screen});
    const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
    fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
    fs::create_directories(dir);
    auto picture = [&](const std::string& name, const std::vector<e2e::Shows>& shows) {
        fs::path p = dir / ("tutorial_" + name + "_" + lang + "_" + screen + ".png");
        EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", p.string()}})["ok"], true);
        ExpectPicture(game, p, shows);
    };
    // A stage's picture shows its card.
    auto shot = [&](const std::string& name) { picture(name, {{"TutorialDialog", e2e::kCream}}); };
    Newcomer player(game, shot);

    game.Advance(4);
    game.Tap("ConsentAdultButton");
    game.Tap("ConsentAcceptButton");
    ASSERT_TRUE(game.WaitState(10, [](const json& s) { return Letter(s) == "envelope"; })) << game.Log();
    picture("envelope", {{"closedEnvelope", 0xf3dcbc}});
    ASSERT_EQ(game.Tap("closedEnvelope")["ok"], true);
    game.Advance(2 + 3);
    ASSERT_EQ(Letter(game.State()), "typing");
    picture("letter_typing", {{"GrannyLetter", 0xfffaf0}});
    // An impatient reader: the first tap shows the whole letter, the next one goes on.
    game.Tap("GrannyLetter");
    EXPECT_EQ(Letter(game.State()), "read");
    EXPECT_TRUE(game.Active("tapIndicator"));
    picture("letter_read", {{"GrannyLetter", 0xfffaf0}});
    game.Tap("GrannyLetter");
    game.Advance(0.3);
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"name", "TutorialDialogText"}})["text"],
              game.State()["tutorial"]["text"]);
    player.TapCard(0);

    // The rescue: the window, the toy box, the free wand waved at the bush.
    player.FollowHand("LobbyWindow", 0);
    ASSERT_TRUE(game.WaitState(10, [](const json& s) {
        return Rescue(s) == "Open" && s["rescue"]["flashing"] == false;
    })) << game.Log();
    ASSERT_EQ(player.Stage(), 2);
    player.FollowHand("InventoryButton", 0.8);
    EXPECT_EQ(game.Text("lblToyStockNormal"), "1") << "the tutorial's wand is in the box";
    player.FollowHand("InventorySlot_0", 0.8);
    EXPECT_FALSE(game.Active("toyStoreUI")) << "the free wand needs no store";
    ASSERT_EQ(Rescue(game.State()), "ToyPlaced");
    auto [x, y] = player.HandOn("toyObject");
    game.Send({{"cmd", "press"}, {"x", x}, {"y", y}});
    const double swing = std::stod(screen) / 12;
    for (int i = 0; i < 900 && Rescue(game.State()) != "Reward"; ++i) {
        game.Send({{"cmd", "move"}, {"x", x + (i % 2 ? swing : -swing)}, {"y", y}});
        game.Advance(1.0 / 60);
        if (i == 20) {
            // The heart bar shows the progress, clear of the card.
            json bar = game.Send({{"cmd", "get"}, {"name", "interestBarContainer"}});
            json card = game.Send({{"cmd", "get"}, {"name", "TutorialDialog"}});
            EXPECT_TRUE(bar.value("active", false));
            EXPECT_FALSE(RectsOverlap(bar["rect"], card["rect"]))
                << "the card " << card["rect"].dump() << " covers the heart bar " << bar["rect"].dump();
            shot("stage_2_wiggle");
        }
    }
    game.Send({{"cmd", "release"}, {"x", x}, {"y", y}});
    ASSERT_EQ(Rescue(game.State()), "Reward");
    EXPECT_EQ(player.Stage(), 3) << "the cat came out";
    ASSERT_TRUE(game.WaitState(15, [&](const json&) { return game.Active("RewardCloseButton"); }));
    game.Advance(1);
    EXPECT_EQ(game.State()["rescue"]["lastRewardSkin"], 0);
    player.FollowHand("RewardCloseButton", 1);
    ASSERT_EQ(player.Stage(), 4) << "the reward was closed";
    player.FollowHand("RescueBackButton", 0);
    ASSERT_TRUE(game.WaitState(10, [](const json& s) { return Rescue(s) == "Closed"; }));
    game.Advance(0.5);
    ASSERT_EQ(player.Stage(), 5);
    EXPECT_EQ(game.Prefs()["PLAYER_COINS_KEY"]["value"], 100) << "exactly one treat's price";
    EXPECT_EQ(game.Prefs()["NORMAL_TOY_STOCK_KEY"]["value"], 0) << "the wand was used up";

    // The first treat: the jar (not the coin store beside it), the purchase, the treat fed.
    player.FollowHand("TreatsJar", 0.8);
    EXPECT_TRUE(game.Active("treatStoreUI")) << game.Log();
    EXPECT_FALSE(game.Active("coinStoreObj"));
    player.FollowHand("btnBuyTreat", 0.8);
    EXPECT_FALSE(game.Active("treatStoreUI")) << "a tutorial purchase closes the store";
    ASSERT_EQ(player.Stage(), 6);
    EXPECT_EQ(game.Prefs()["PLAYER_COINS_KEY"]["value"], 0);
    game.Advance(0.5);
    EXPECT_TRUE(game.Active("treatObject")) << "the treat bought is out to be fed";
    auto [x0, y0] = player.HandOn("treatObject");
    json mouth = game.Send({{"cmd", "get"}, {"name", "LobbyCat"}});
    const double x1 = mouth["screen"][0], y1 = mouth["screen"][1];
    game.Send({{"cmd", "press"}, {"x", x0}, {"y", y0}});
    for (int i = 1; i <= 20; ++i) {
        game.Send({{"cmd", "move"}, {"x", x0 + (x1 - x0) * i / 20}, {"y", y0 + (y1 - y0) * i / 20}});
        game.Advance(1.0 / 60);
    }
    game.Send({{"cmd", "release"}, {"x", x1}, {"y", y1}});
    ASSERT_TRUE(game.WaitState(8, [](const json& s) { return s["tutorial"]["stage"] == 7; }))
        << "the cat eats the treat\n"
        << game.Log();
    player.TapCard(7);
    EXPECT_TRUE(game.Active("btnToGameplay")) << "the final message reveals the play button";

    // The first run ends the tutorial; a cat lands.
    player.FollowHand("LobbyCat", 0);
    ASSERT_TRUE(game.WaitState(10, [](const json& s) {
        return s["FlagKindOfGame"] == 1 && s["canDropCat"] == true;
    })) << game.Log();
    EXPECT_TRUE(game.State()["tutorial"]["running"].is_null());
    EXPECT_EQ(game.Prefs()["TUTORIAL_COMPLETE_KEY"]["value"], 1);
    ASSERT_TRUE(game.DropCat(0.12f)) << game.Log();
    EXPECT_GE(game.State()["score"].get<int>(), 1);
    picture("first_cat", {{"CoinCounter", e2e::kCream}});
    // Whatever the road made on its way keeps the names unique, as the scenes are built.
    std::map<std::string, int> names;
    const json found = game.Send({{"cmd", "find"}, {"prefix", ""}}); // kept: the loop walks into it
    for (const auto& name : found["names"])
        if (++names[name.get<std::string>()] == 2) ADD_FAILURE() << "two objects are named " << name;
}

INSTANTIATE_TEST_SUITE_P(TutorialRoad, NewcomerRoad,
                         ::testing::Combine(::testing::Values("en", "es"),
                                            ::testing::Values("540x960", "720x1280", "1080x2400")),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                             for (char& c : name)
                                 if (c == 'x') c = '_';
                             return name;
                         });

// From a new launch to the welcome card (the first stage of the guided road).
void ReachWelcome(GameSession& game) {
    game.Advance(4);
    game.Tap("ConsentAdultButton");
    game.Tap("ConsentAcceptButton");
    ASSERT_TRUE(game.WaitState(10, [](const json& s) { return Letter(s) == "envelope"; })) << game.Log();
    game.Tap("closedEnvelope");
    game.Advance(2.5);
    game.Tap("GrannyLetter"); // all of it at once
    game.Tap("GrannyLetter");
    game.Advance(0.3);
    ASSERT_EQ(game.State()["tutorial"]["stage"], 0);
}

// The welcome card waits for a tap. A tap on the window it is about to point at reaches the window
// and goes on past both stages; a tap anywhere else goes on by one.
TEST(TutorialRoad, ATapDuringTheWelcomeCardMovesOnByWhatItReached) {
    struct Case {
        const char* tap;
        int stage;
        bool rescue;
    } cases[] = {{"LobbyWindow", 2, true}, {"TutorialDialog", 1, false}, {"LobbyCat", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        GameSession game({}, {"--screen", "720x1280"});
        ReachWelcome(game);
        json at = game.Send({{"cmd", "get"}, {"name", c.tap}});
        game.Send({{"cmd", "tap"}, {"x", at["screen"][0]}, {"y", at["screen"][1]}});
        game.Advance(2);
        json s = game.State();
        EXPECT_EQ(s["tutorial"]["stage"], c.stage);
        EXPECT_EQ(Rescue(s) == "Open", c.rescue) << Rescue(s);
        EXPECT_EQ(s["FlagKindOfGame"], c.rescue ? 2 : 0);
    }
}

// The tutorial's wand is in the toy box; a player who opens the toy store anyway (the golden wand's
// empty slot) finds its close button clear of the card, with the hand on it, and the toys given
// away, not priced at coins the player does not have.
TEST(TutorialRoad, TheToyStoreOpenedDuringTheTutorialKeepsItsCloseButtonInSight) {
    struct Case {
        const char *screen, *lang, *free;
    } cases[] = {{"540x960", "en", "Free"}, {"1080x2400", "es", "Gratis"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const char* screen = c.screen;
        GameSession game({}, {"--screen", screen, "--language", c.lang});
        ReachWelcome(game);
        game.Tap("TutorialDialog");
        game.Advance(0.5);
        game.Tap("LobbyWindow");
        ASSERT_TRUE(game.WaitState(10, [](const json& s) {
            return Rescue(s) == "Open" && s["rescue"]["flashing"] == false;
        })) << game.Log();
        game.Tap("InventoryButton");
        game.Advance(0.8);
        EXPECT_EQ(game.Text("lblToyStockNormal"), "1");
        EXPECT_EQ(game.Text("lblToyStockPremium"), "0");
        game.Tap("InventorySlot_1");
        game.Advance(0.8);
        ASSERT_TRUE(game.Active("toyStoreUI"));
        EXPECT_EQ(game.Text("lbl_playerCoinsRescue"), "<sprite=15> 0");
        for (const char* price : {"ToyPrice_0", "ToyPrice_1"})
            EXPECT_EQ(game.Text(price), c.free) << price;
        json close = game.Send({{"cmd", "get"}, {"name", "CloseToyStoreButton"}});
        json card = game.Send({{"cmd", "get"}, {"name", "TutorialDialog"}});
        EXPECT_FALSE(RectsOverlap(close["rect"], card["rect"])) << close.dump() << card.dump();
        json t = game.State()["tutorial"];
        EXPECT_EQ(t["highlight"], "CloseToyStoreButton");
        EXPECT_TRUE(RectInsideRect(t["pointer"], close["rect"])) << t.dump();
        const double x = t["pointer"][0].get<double>() + t["pointer"][2].get<double>() / 2;
        const double y = t["pointer"][1].get<double>() + t["pointer"][3].get<double>() / 2;
        game.Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
        game.Advance(0.5);
        EXPECT_FALSE(game.Active("toyStoreUI"));
        EXPECT_EQ(game.State()["tutorial"]["stage"], 2);
    }
}

// A player who leaves the guided road for a run (the lobby cat, which ends the tutorial) finds the
// lobby whole when coming back: the jar, the coin pill and the album.
TEST(TutorialRoad, EndingTheTutorialEarlyRevealsTheLobby) {
    GameSession game({}, {"--screen", "720x1280"});
    ReachWelcome(game);
    game.Tap("TutorialDialog");
    game.Advance(0.5);
    ASSERT_EQ(game.State()["tutorial"]["stage"], 1) << "the window stage waits";
    for (const char* hidden : {"TreatsJar", "LobbyCoinCounter", "lbl_lobbyCoins", "PhotoAlbum"})
        EXPECT_FALSE(game.Active(hidden)) << hidden;
    ASSERT_EQ(game.Tap("LobbyCat")["ok"], true);
    ASSERT_TRUE(game.WaitState(10, [](const json& s) { return s["FlagKindOfGame"] == 1; })) << game.Log();
    EXPECT_TRUE(game.State()["tutorial"]["running"].is_null());
    EXPECT_EQ(game.Prefs()["TUTORIAL_COMPLETE_KEY"]["value"], 1);
    game.Advance(1);
    ASSERT_EQ(game.Tap("goLobbyButton")["ok"], true);
    ASSERT_TRUE(game.WaitState(10, [](const json& s) { return s["FlagKindOfGame"] == 0; })) << game.Log();
    game.Advance(2);
    for (const char* shown : {"TreatsJar", "LobbyCoinCounter", "lbl_lobbyCoins", "PhotoAlbum", "btnToRoom"})
        EXPECT_TRUE(game.Active(shown)) << shown;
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

// The first room visit's opening sweep moves the room under the finger: a tap on the album, or on
// the coin store's button in the corner, then opens nothing and moves the tour on by nothing, so
// the next card still shows and the telephone the tour comes back to is not covered.
TEST(TutorialRoad, TheAlbumWaitsForItsStageOfTheRoomTour) {
    struct Case {
        const char *tap, *opens;
    } cases[] = {{"RoomAlbum", "Gallery_Popup"}, {"btnStore", "coinStoreObj"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        GameSession game(e2e::ReturningPlayer(), {"--screen", "720x1280"});
        ASSERT_TRUE(game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
        game.Advance(0.5);
        ASSERT_EQ(game.Tap("btnToRoom")["ok"], true);
        game.Advance(1.5);
        ASSERT_EQ(game.State()["tutorial"]["stage"], 0) << "sweeping";
        nlohmann::json at = game.Send({{"cmd", "get"}, {"name", c.tap}});
        ASSERT_TRUE(at.contains("screen")) << at.dump();
        game.Send({{"cmd", "tap"}, {"x", at["screen"][0]}, {"y", at["screen"][1]}});
        game.Advance(0.2);
        EXPECT_FALSE(game.Active(c.opens)) << "opened over the moving room";
        EXPECT_EQ(game.State()["tutorial"]["stage"], 0);
        game.Advance(2);
        nlohmann::json t = game.State()["tutorial"];
        EXPECT_EQ(t["stage"], 1);
        EXPECT_TRUE(game.Active("TutorialDialog"));
        EXPECT_EQ(game.Text("TutorialDialogText"), t["text"]);
        EXPECT_NE(t["text"].get<std::string>().find("nap"), std::string::npos) << t["text"];
        // On the sweep back, the same tap.
        game.Tap("TutorialDialog");
        game.Advance(0.3);
        ASSERT_EQ(game.State()["tutorial"]["stage"], 2);
        at = game.Send({{"cmd", "get"}, {"name", c.tap}});
        game.Send({{"cmd", "tap"}, {"x", at["screen"][0]}, {"y", at["screen"][1]}});
        game.Advance(2.5);
        t = game.State()["tutorial"];
        ASSERT_EQ(t["stage"], 3);
        EXPECT_FALSE(game.Active(c.opens));
        auto [x, y] = HandCentre(t);
        EXPECT_EQ(DrawnOver(game, "RoomTelephone", x, y), std::vector<std::string>{});
    }
}

// The first room visit: the tour runs by its points of play and hands the view back at its end.
TEST(TutorialRoad, AFirstRoomVisitTakesTheTourAndGivesTheViewBack) {
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        GameSession game(e2e::ReturningPlayer(), {"--language", lang});
        const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
        fs::path dir = keep && *keep ? fs::path(keep) : game.dir();
        fs::create_directories(dir);
        auto stage = [&] { return game.State()["tutorial"]; };
        // The hand of the stage lies on the room's own object (the lobby button: the room's, not the run's),
        // with nothing drawn over it there; `drawn` is its graphic where the object is a holder.
        auto handOn = [&](const char* name, const char* drawn = nullptr) {
            nlohmann::json t = stage();
            EXPECT_EQ(t["highlight"], name) << "stage " << t["stage"];
            nlohmann::json target = game.Send({{"cmd", "get"}, {"name", name}})["rect"];
            EXPECT_TRUE(RectInsideRect(t["pointer"], target))
                << name << " " << t.dump() << " " << target.dump();
            auto [x, y] = HandCentre(t);
            EXPECT_EQ(DrawnOver(game, drawn ? drawn : name, x, y), std::vector<std::string>{})
                << "over " << name;
            return std::pair{x, y};
        };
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
        handOn("RoomTelephone");
        ASSERT_EQ(game.Tap("RoomTelephone")["ok"], true);
        game.Advance(1);
        EXPECT_EQ(stage()["stage"], 4);
        EXPECT_TRUE(game.Active("FurnitureGallery_Popup"));
        game.Tap("FurnitureCatalogClose");
        game.Advance(1);
        EXPECT_EQ(stage()["stage"], 5);
        handOn("RoomTable");
        game.Tap("TutorialDialog");
        game.Advance(0.5);
        EXPECT_EQ(stage()["stage"], 6);
        handOn("RoomAlbum");
        ASSERT_EQ(game.Tap("RoomAlbum")["ok"], true);
        game.Advance(1);
        // The album is the player's to look at; the last card, about the house button the album
        // covers, waits until it is closed (by its button or by Escape).
        EXPECT_EQ(stage()["stage"], 7);
        EXPECT_TRUE(game.Active("Gallery_Popup"));
        EXPECT_FALSE(game.Active("TutorialDialog"));
        EXPECT_FALSE(game.Active("TutorialPointer"));
        if (lang == std::string("en"))
            game.Tap("GalleryCloseButton");
        else
            game.Send({{"cmd", "key"}, {"key", "Escape"}});
        game.Advance(0.5);
        EXPECT_FALSE(game.Active("Gallery_Popup"));
        EXPECT_EQ(stage()["stage"], 8);
        auto [x, y] = handOn("RoomLobbyButton", "btnToLobby");
        EXPECT_EQ(game.Prefs()["ROOM_TUTORIAL_COMPLETE_KEY"]["value"], 1);
        if (lang == std::string("en")) {
            game.Tap("TutorialDialog");
            game.Advance(0.5);
            EXPECT_TRUE(stage()["running"].is_null());
            // The view is the player's again.
            nlohmann::json room = game.State()["room"];
            EXPECT_EQ(room["panning"]["isInTutorial"], false);
            EXPECT_EQ(game.State()["FlagKindOfGame"], 3);
        } else {
            // Where the hand is, the house button takes the tap: home, and the tour is over.
            game.Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
            game.Advance(2);
            EXPECT_TRUE(stage()["running"].is_null());
            EXPECT_FALSE(game.Active("TutorialDialog"));
            EXPECT_EQ(game.State()["FlagKindOfGame"], 0);
        }
    }
}

} // namespace
