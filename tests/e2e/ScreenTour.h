#pragma once
// A walk over every screen of the game in one session, for the tests that check each screen the same
// way (captions, contrast, geometry). Each stop is reached from the lobby and left back to it; at each
// the visitor gets the "ui" answer: every UI graphic drawn, in drawing order.
#include "GameSession.h"
#include "Pictures.h"

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A screen rectangle [left, top, width, height].
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    static Box Of(const nlohmann::json& r) { return {r[0], r[1], r[2], r[3]}; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool Inside(const Box& o, double slack = 1.0) const {
        return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack &&
               bottom() <= o.bottom() + slack;
    }
    // The overlap's width and height (negative when apart).
    double OverlapW(const Box& o) const { return std::min(right(), o.right()) - std::max(x, o.x); }
    double OverlapH(const Box& o) const { return std::min(bottom(), o.bottom()) - std::max(y, o.y); }
    bool Overlaps(const Box& o, double slack = 1.0) const {
        return OverlapW(o) > slack && OverlapH(o) > slack;
    }
    std::string Text() const {
        return "[" + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " + std::to_string(int(w)) +
               "x" + std::to_string(int(h)) + "]";
    }
};

// The first characters of a text for a message, cut between two UTF-8 characters.
inline std::string Shorten(const std::string& text, size_t most) {
    if (text.size() <= most) return text;
    size_t at = most;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return text.substr(0, at) + "…";
}

struct TourOptions {
    std::string screen = "540x960";
    std::string language = "en";
    bool largeText = false;
    bool firstScreens = true; // the consent dialog of a first launch, in a session of its own
    bool run = true;          // a run and its end-of-run panel
    bool letter = false;      // the first launch's granny letter, typed and then read whole
};

using TourVisit =
    std::function<void(const std::string& stop, GameSession& game, const nlohmann::json& items)>;

namespace tour {

inline bool Wait(GameSession& g, const std::string& name, double seconds = 10) {
    return g.Send({{"cmd", "waitfor"}, {"name", name}, {"seconds", seconds}}).value("ok", false);
}
inline bool TapWait(GameSession& g, const std::string& tap, const std::string& shown) {
    if (!g.Tap(tap).value("ok", false)) return false;
    if (!Wait(g, shown)) return false;
    g.Advance(0.6); // panels ease in
    return true;
}
inline void Escape(GameSession& g, int times = 1) {
    for (int i = 0; i < times; ++i) {
        g.Send({{"cmd", "key"}, {"key", "Escape"}});
        g.Advance(0.5);
    }
}
inline bool InLobby(GameSession& g) {
    return g.WaitState(15, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }) &&
           Wait(g, "Lbl_Menu_Game") && (g.Advance(1.0), true);
}

} // namespace tour

// Visits every stop; a stop the game does not reach is a test failure naming it.
inline void TourEveryScreen(const TourOptions& o, const TourVisit& visit) {
    using namespace tour;
    // A fixed day, so the wheel's readiness and the seasonal offers are the same on every run.
    const std::vector<std::string> args = {"--screen",  o.screen, "--language",         o.language,
                                           "--offline", "--now",  "2026-06-15T18:30:00"};
    auto look = [&](const std::string& stop, GameSession& g) {
        const nlohmann::json ui = g.Send({{"cmd", "ui"}});
        ASSERT_TRUE(ui.value("ok", false)) << stop << ": " << ui.dump();
        visit(stop, g, ui["items"]);
    };
    const int textSize = o.largeText ? 1 : 0;
    if (o.firstScreens) {
        GameSession g({{"TEXT_SIZE_KEY", textSize}}, args);
        ASSERT_TRUE(g.running());
        ASSERT_TRUE(Wait(g, "ConsentAdultButton", 20)) << g.Log();
        g.Advance(0.6);
        look("consent_age", g);
        ASSERT_TRUE(TapWait(g, "ConsentAdultButton", "ConsentAcceptButton"));
        look("consent_terms", g);
        // A new player's granny letter: the envelope, then the letter read to its end.
        if (o.letter) {
            g.Advance(0.4);
            ASSERT_TRUE(TapWait(g, "ConsentAcceptButton", "closedEnvelope"))
                << "the granny letter not reached";
            look("letter_envelope", g);
            g.Tap("closedEnvelope");
            // A tap on the letter while it types shows it whole.
            ASSERT_TRUE(Wait(g, "GrannyLetter"));
            g.Advance(2);
            g.Tap("GrannyLetter");
            g.Advance(1.5);
            EXPECT_EQ(g.State()["tutorial"]["letter"], "read");
            look("letter_read", g);
            // The read letter starts the first-time tutorial: its first card, with the tap hint.
            g.Tap("GrannyLetter");
            ASSERT_TRUE(Wait(g, "TutorialDialog")) << "the tutorial's first card not reached";
            g.Advance(1.5);
            look("tutorial_card", g);
        }
    }

    // Coins for the stores' counters, a treat-less jar (it opens the treat store), a toured room, a toy, and
    // a wheel spun two weeks ago, ready: it opens over the lobby at launch.
    GameSession g(ReturningPlayer({{"TEXT_SIZE_KEY", textSize},
                                   {"PLAYER_COINS_KEY", 1234},
                                   {"ROOM_TUTORIAL_COMPLETE_KEY", 1},
                                   {"NORMAL_TOY_STOCK_KEY", 1}}),
                  args,
                  {{"DAILY_WHEEL_DATE_KEY", "06/01/2026 10:00:00"},
                   // Six cats, so the room shows its cats.
                   {"SKINS_UNLOCKED_KEY", UnlockList(81, {3, 7, 19, 27, 40})}});
    ASSERT_TRUE(g.running());
    ASSERT_TRUE(g.WaitState(15, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 0; }));
    ASSERT_TRUE(Wait(g, "Lbl_Menu_Game", 20)) << g.Log();
    if (Wait(g, "btnSpin")) {
        g.Advance(0.6);
        look("wheel", g);
    } else {
        ADD_FAILURE() << "the ready wheel did not open\n" << g.Log();
    }
    Escape(g);
    ASSERT_TRUE(InLobby(g)) << g.Log();
    look("lobby", g);
    struct Popup {
        const char* stop;
        std::vector<std::pair<const char*, const char*>> taps; // tap, then wait until shown
        int escapes;
    };
    const Popup popups[] = {
        {"settings", {{"btnSettings", "Settings_Popup"}}, 1},
        {"credits", {{"btnSettings", "Settings_Popup"}, {"btnCredits", "creditsContent"}}, 2},
        {"promo", {{"btnSettings", "Settings_Popup"}, {"btnPromoCodes", "codeField"}}, 2},
        {"coin_store", {{"btnStore", "coinStoreObj"}}, 1},
        {"treat_store", {{"TreatsJar", "treatStoreUI"}}, 1},
        {"album", {{"btnAlbum", "Gallery_Popup"}}, 1},
        {"album_faces", {{"btnAlbum", "Gallery_Popup"}, {"imgFacesButton", "GallerySlot_0"}}, 1},
        {"album_card",
         {{"btnAlbum", "Gallery_Popup"},
          {"imgSkinsButton", "GallerySlot_0"},
          {"GallerySlot_0", "lbl_CatName"}},
         2},
    };
    for (const Popup& p : popups) {
        bool reached = true;
        for (const auto& [tap, shown] : p.taps)
            reached = reached && TapWait(g, tap, shown);
        EXPECT_TRUE(reached) << p.stop << " not reached\n" << g.Log();
        if (reached) look(p.stop, g);
        Escape(g, p.escapes);
        ASSERT_TRUE(InLobby(g)) << "back from " << p.stop;
    }

    // The room and its catalog.
    if (TapWait(g, "btnToRoom", "btnToLobby")) {
        g.WaitState(10, [](const nlohmann::json& s) { return s["FlagKindOfGame"] == 3; });
        g.Advance(1);
        look("room", g);
        if (TapWait(g, "RoomTelephone", "FurnitureGallery_Popup")) look("catalog", g);
        Escape(g);
        EXPECT_TRUE(g.Tap("btnToLobby").value("ok", false));
    } else {
        ADD_FAILURE() << "room not reached";
    }
    ASSERT_TRUE(InLobby(g)) << "back from the room";

    // The rescue garden, its toy store and its inventory.
    if (g.Tap("LobbyWindow").value("ok", false) && Wait(g, "RescueBackButton")) {
        g.Advance(1.5);
        look("rescue", g);
        if (TapWait(g, "ToyStoreButton", "BuyToyButton_0")) look("toy_store", g);
        Escape(g);
        if (TapWait(g, "InventoryButton", "InventorySlot_0")) {
            look("inventory", g);
            // A toy waved in front of the bush until the cat comes out: the reward, then its photo.
            g.Tap("InventorySlot_0");
            g.Advance(0.6);
            look("toy_placed", g);
            const nlohmann::json toy = g.Send({{"cmd", "get"}, {"name", "toyObject"}});
            const double height = std::stod(o.screen.substr(o.screen.find('x') + 1));
            const double width = std::stod(o.screen), unit = height / 10;
            double x = toy["screen"][0], y = toy["screen"][1].get<double>() - height / 40, step = -0.3 * unit;
            g.Send({{"cmd", "press"}, {"x", x}, {"y", y}});
            for (int i = 0; i < 400 && g.State()["rescue"]["state"] == "ToyHeld"; ++i) {
                if (i == 10) look("toy_held", g);
                if (x + step < width * 0.15 || x + step > width * 0.85) step = -step;
                x += step;
                g.Send({{"cmd", "move"}, {"x", x}, {"y", y}});
            }
            g.Send({{"cmd", "release"}, {"x", x}, {"y", y}});
            if (Wait(g, "RewardScreenshotButton", 15)) {
                g.Advance(1.5);
                look("reward", g);
                if (TapWait(g, "RewardScreenshotButton", "ScreenshotCloseButton")) {
                    g.Advance(3);
                    look("photo_card", g);
                } else {
                    ADD_FAILURE() << "the photo card not reached";
                }
            } else {
                ADD_FAILURE() << "the rescue's reward not reached";
            }
        }
        // Escape closes the card and the reward, then leaves the garden.
        for (int i = 0; i < 4 && g.State()["FlagKindOfGame"] == 2; ++i)
            Escape(g);
    } else {
        ADD_FAILURE() << "rescue not reached";
    }
    ASSERT_TRUE(InLobby(g)) << "back from the rescue";

    if (!o.run) return;
    ASSERT_TRUE(g.StartRun());
    g.Advance(0.5);
    look("run", g);
    ASSERT_TRUE(g.DropCat(0.3f));
    g.DropCat(0, 1.6f); // 1.4 or more beside the cat below topples the tower
    ASSERT_TRUE(g.WaitState(20, [](const nlohmann::json& s) { return s["gameOverState"] == true; }));
    ASSERT_TRUE(Wait(g, "Game_Over_UI", 20));
    g.Advance(1.5);
    look("game_over", g);
}

} // namespace e2e
