// The room as a player sees it, taken headless through taps and drags: a fresh player's bare room from
// the lobby end to the far end, a fully furnished room in each of the six styles, and every page of the
// furniture catalog (English at 540x960, Spanish at 1080x2400). With MEWSTACK_SHOTS_DIR set the pictures
// are kept there; either way each must be a real, non-blank picture.
#include "GameSession.h"
#include "Pictures.h"

#include <fstream>

using e2e::ExpectPicture;
using e2e::GameSession;
namespace fs = std::filesystem;

namespace {

// Each name completes a FURNITURE_SELECTED_ key in Furnished, so a misspelled one would leave that
// place unfurnished instead of failing to compile.
const char* const kItems[] = {"POST",  "BED",   "WINDOW", "PLAYGROUND", "SOFA",
                              "PHONE", "TABLE", "LIGHT",  "WALLPAPER",  "FOODBOWL"};
// The order carries meaning: collection number c is the style at index c - 1, so 1 is SECOND_HAND
// and 6 is XMAS.
const char* const kStyles[] = {"SECOND_HAND", "SIMPLE", "MODERN", "NATURAL", "ELEGANT", "XMAS"};

// Saved values for a returning player with one collection chosen for all ten places. The
// collection counts from 1 and is not range-checked here.
std::map<std::string, int> Furnished(int collection) {
    auto seed = e2e::ReturningPlayer({{"ROOM_TUTORIAL_COMPLETE_KEY", 1}, {"PLAYER_COINS_KEY", 4000}});
    for (const char* item : kItems)
        seed[std::string("FURNITURE_SELECTED_") + item] = collection;
    // Each toy gets two flags, since being unlocked and being selected are stored apart.
    for (const char* toy : {"MOUSE", "FISH", "OLI"}) {
        seed[std::string("TOY_") + toy + "_UNLOCK_KEY"] = 1;
        seed[std::string("TOY_") + toy + "_SELECT_KEY"] = 1;
    }
    return seed;
}

// Builds the unlock list as 81 flags joined by percent signs, so skin i's flag is at character 2 *
// i. Skin 0 is always unlocked, then every multiple of 3 or 7: the list begins 1%0%0%1%0%0%1%1,
// opening skins 0, 3, 6 and 7.
std::map<std::string, std::string> ManySkins() {
    std::string list = "1";
    for (int i = 1; i < 81; ++i)
        list += i % 3 == 0 || i % 7 == 0 ? "%1" : "%0";
    return {{"SKINS_UNLOCKED_KEY", list}};
}

// Drives one session and names its pictures. It keeps only a reference, so the session must
// outlive it, and Enter has to come before room pictures or drags.
class RoomShots {
public:
    explicit RoomShots(GameSession& game) : m_game(game) {
        const char* keep = std::getenv("MEWSTACK_SHOTS_DIR");
        // An unset or empty variable falls back to the session's own folder.
        m_dir = keep && *keep ? fs::path(keep) : game.dir();
        fs::create_directories(m_dir);
    }
    void Shot(const std::string& name, const std::vector<e2e::Shows>& shows) {
        fs::path p = m_dir / name;
        nlohmann::json a = m_game.Send({{"cmd", "screenshot"}, {"path", p.string()}});
        EXPECT_EQ(a["ok"], true) << a.dump();
        ExpectPicture(m_game, p, shows);
    }
    // Into the room by its button, as a player.
    void Enter() {
        // The lobby has to be reached first, as its button is the way in; mode 3 then confirms the
        // room.
        ASSERT_TRUE(m_game.WaitState(20, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }))
            << m_game.Log();
        m_game.Advance(0.5);
        ASSERT_EQ(m_game.Tap("btnToRoom")["ok"], true) << m_game.Log();
        ASSERT_TRUE(m_game.WaitState(5, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 3; }));
    }
    // One finger dragged from right to left moves the view towards the far end... and back.
    void Drag(float fromX, float toX, float y) {
        m_game.Send({{"cmd", "press"}, {"x", fromX}, {"y", y}});
        // Six equal moves, the last landing exactly on toX: from 81 to 459 each is 63 pixels.
        for (int i = 1; i <= 6; ++i)
            m_game.Send({{"cmd", "move"}, {"x", fromX + (toX - fromX) * i / 6}, {"y", y}});
        m_game.Send({{"cmd", "release"}, {"x", toX}, {"y", y}});
        m_game.Advance(1.2);
    }
    float CameraX() { return m_game.State()["camera"]["position"][0].get<float>(); }

private:
    GameSession& m_game;
    fs::path m_dir;
};

TEST(RoomScreenshots, AFreshPlayersBareRoomFromEndToEnd) {
    // The number repeats the width in the screen text, because the drag points below are fractions
    // of it; change both together.
    for (auto [screen, w] : {std::pair{"540x960", 540.0f}, {"1080x2400", 1080.0f}}) {
        GameSession game(e2e::ReturningPlayer({{"ROOM_TUTORIAL_COMPLETE_KEY", 1}}), {"--screen", screen});
        RoomShots shots(game);
        shots.Enter();
        nlohmann::json room = game.State()["room"];
        // With no furniture chosen the sofa's place is null, while the table still shows its
        // SECOND_HAND piece.
        EXPECT_EQ(room["places"]["SOFA"], nullptr);
        EXPECT_EQ(room["places"]["TABLE"], "furniture/SECOND_HAND/TABLE");
        EXPECT_FALSE(room["cats"][0].get<bool>() || room["cats"][1].get<bool>() ||
                     room["cats"][2].get<bool>());
        const std::string tag = std::string("_") + screen + ".png";
        shots.Shot("room_bare_lobby_end" + tag,
                   {{"btnStore", e2e::kYellowButton}, {"RoomTelephone", 0xc49782}});
        // The number of drags is not fixed. Each must lower the camera's x, so a view that stops
        // short of -25.2 fails the assertion instead of looping forever.
        while (shots.CameraX() > -25.2f) {
            float before = shots.CameraX();
            shots.Drag(w * 0.15f, w * 0.85f, w * 0.9f);
            ASSERT_LT(shots.CameraX(), before) << "the view follows the finger";
        }
        shots.Shot("room_bare_far_end" + tag, {{"btnStore", e2e::kYellowButton}});
        EXPECT_FALSE(game.Active("RoomLobbyButton")) << "far from the lobby end";
    }
}

TEST(RoomScreenshots, AFullyFurnishedRoomInEachStyle) {
    // A new session for each style, so no choice carries over from the one before.
    for (int c = 1; c <= 6; ++c) {
        GameSession game(Furnished(c), {}, ManySkins());
        RoomShots shots(game);
        shots.Enter();
        nlohmann::json places = game.State()["room"]["places"];
        EXPECT_EQ(places["SOFA"], std::string("furniture/") + kStyles[c - 1] + "/SOFA");
        const std::string name = std::string("room_") + kStyles[c - 1];
        shots.Shot(name + "_1.png", {{"btnStore", e2e::kYellowButton}});
        // Part 1 is the view on entering; parts 2 and 3 each follow one more drag of 380 pixels.
        for (int part = 2; part <= 3; ++part) {
            shots.Drag(90, 470, 860);
            shots.Shot(name + "_" + std::to_string(part) + ".png", {{"btnStore", e2e::kYellowButton}});
        }
    }
}

TEST(RoomScreenshots, EveryCatalogPageInBothLanguages) {
    for (auto [language, screen] : {std::pair{"en", "540x960"}, {"es", "1080x2400"}}) {
        // Before the Christmas offer ends, so its page is offered too.
        GameSession game(
            e2e::ReturningPlayer({{"ROOM_TUTORIAL_COMPLETE_KEY", 1}, {"PLAYER_COINS_KEY", 760}}),
            {"--language", language, "--screen", screen, "--now", "2022-12-20T18:00:00", "--offline"});
        RoomShots shots(game);
        shots.Enter();
        ASSERT_EQ(game.Tap("RoomTelephone")["ok"], true) << game.Log();
        game.Advance(0.5);
        // Checked before the loop, which taps the XMAS tab like the others.
        ASSERT_TRUE(game.State()["room"]["xmasPageShown"].get<bool>());
        for (const char* tab : {"SECOND_HAND", "SIMPLE", "MODERN", "NATURAL", "ELEGANT", "XMAS", "TOYS"}) {
            ASSERT_EQ(game.Tap(std::string("FurnitureTab_") + tab)["ok"], true) << tab;
            game.Advance(0.3);
            shots.Shot(std::string("catalog_") + tab + "_" + language + ".png",
                       {{"FurnitureCatalogClose", e2e::kOrangeButton}, {"lbl_furnitureCoins", 0xebd6b5}});
        }
        ASSERT_EQ(game.Tap("FurnitureCatalogClose")["ok"], true);
        game.Advance(0.3);
        EXPECT_FALSE(game.State()["room"]["catalogOpen"].get<bool>());
    }
}

} // namespace
