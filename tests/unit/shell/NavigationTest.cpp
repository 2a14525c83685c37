#include "ShellFixture.h"

#include "game/shell/CreditsHandler.h"

#include <array>

namespace {

// shown, hidden, or left as it was
enum Want { H = 0, S = 1, U = 2 };

struct NavCase {
    const char* name;
    bool tutorialFinished;
    bool firstWheel; // the daily wheel has never been shown
    void (*call)(GUI_Handler&);
    // btnToGameplay, btnToRoom, btnToLobby, btnAchievements, btnDailyWheel, btnStore
    std::array<Want, 6> want;
    // Exact counts for a single call: both counters go back to zero before each run, so a hook
    // firing twice fails too.
    int wheelCalls, roomCalls;
};

class NavigationTest : public ShellTest {
protected:
    // The tutorial starts out unfinished; the cases then write their own flag just before the call
    // under test.
    void Configure() override { store->SetInt(PlayerPrefsManager::TUTORIAL_COMPLETE_KEY, 0); }
    // The returned order must match NavCase::want, since the test pairs the two by index.
    std::array<mew::SceneObject*, 6> UseButtons() {
        std::array<mew::SceneObject*, 6> b{};
        const char* names[] = {"NavPlay", "NavRoom", "NavLobby", "NavAchievements", "NavWheel", "NavStore"};
        for (int i = 0; i < 6; ++i)
            b[i] = mew::CreateObject(names[i]);
        gui->btnToGameplay = b[0];
        gui->btnToRoom = b[1];
        gui->btnToLobby = b[2];
        gui->btnAchievements = b[3];
        gui->btnDailyWheel = b[4];
        gui->btnStore = b[5];
        return b;
    }
};

TEST_F(NavigationTest, EachCallShowsAndHidesItsButtonsAndCallsItsHooks) {
    const NavCase cases[] = {
        {"lobby, tutorial finished",
         true,
         false,
         [](GUI_Handler& g) { g.GoToLobby(); },
         {S, S, H, H, S, S},
         0,
         0},
        {"lobby, first wheel", true, true, [](GUI_Handler& g) { g.GoToLobby(); }, {S, S, H, H, S, S}, 1, 0},
        {"lobby, in the tutorial",
         false,
         true,
         [](GUI_Handler& g) { g.GoToLobby(); },
         {U, U, H, H, S, S},
         0,
         0},
        {"gameplay", true, true, [](GUI_Handler& g) { g.GoToGameplay(); }, {H, H, H, H, H, H}, 0, 0},
        {"room", true, true, [](GUI_Handler& g) { g.GoToRoom(); }, {H, H, S, H, U, U}, 0, 1},
        {"rescue", true, true, [](GUI_Handler& g) { g.GoToRescue(); }, {H, H, H, H, H, H}, 0, 0},
    };
    auto buttons = UseButtons();
    int wheel = 0, room = 0;
    bool before = false;
    gui->dailyWheel_OnEnteredLobby = [&] {
        EXPECT_TRUE(buttons[0]->activeSelf()) << "the wheel comes right after the play button shows";
        ++wheel;
    };
    // Only the hidden start proves the order: the room case wants the lobby button shown, so with
    // before false a button already changed would read true here. With before true both orders
    // look the same.
    gui->roomCatsHandler_OnEnterRoom = [&] {
        EXPECT_EQ(buttons[2]->activeSelf(), before)
            << "the room's cats are redrawn before the buttons change";
        ++room;
    };
    for (const NavCase& c : cases)
        for (bool b : {false, true}) {
            // Set ahead of the call because the room hook compares against it.
            before = b;
            SCOPED_TRACE(std::string(c.name) +
                         (before ? ", buttons shown before" : ", buttons hidden before"));
            store->SetInt(PlayerPrefsManager::TUTORIAL_COMPLETE_KEY, c.tutorialFinished);
            // The stored value is the reverse of the field: 0 means the wheel has not been shown
            // yet.
            store->SetInt(PlayerPrefsManager::FIRST_DAILY_WHEEL_KEY, c.firstWheel ? 0 : 1);
            for (auto* button : buttons)
                button->SetActive(before);
            wheel = room = 0;
            c.call(*gui);
            for (int i = 0; i < 6; ++i) {
                // U resolves to the starting state: in the room case the store button must stay
                // shown when it began shown, and hidden when it began hidden.
                const bool expected = c.want[i] == U ? before : c.want[i] == S;
                EXPECT_EQ(buttons[i]->activeSelf(), expected) << buttons[i]->name();
            }
            EXPECT_EQ(wheel, c.wheelCalls);
            EXPECT_EQ(room, c.roomCalls);
        }
}

} // namespace

namespace {

// An impatient player taps the gear while the lobby cat's punch starts the run.
TEST_F(ShellTest, LeavingTheLobbyClosesItsPopups) {
    // Plain function pointers: GCC 12's sanitizer build mishandles a list of member pointers.
    using Leave = void (*)(GUI_Handler&);
    // The popups are opened again on each pass, so the three routes start from the same state.
    for (Leave leave :
         {Leave{[](GUI_Handler& g) { g.GoToGameplay(); }}, Leave{[](GUI_Handler& g) { g.GoToRoom(); }},
          Leave{[](GUI_Handler& g) { g.GoToRescue(); }}}) {
        gui->GUI_OpenSettings();
        gui->GUI_OpenCredits();
        gui->GUI_OpenPromoCodes();
        gui->GUI_ShowCoinStore();
        leave(*gui);
        EXPECT_FALSE(Shown("coinStoreObj"));
        EXPECT_FALSE(Shown("Settings_Popup"));
        EXPECT_FALSE(Shown("creditsContent"));
        EXPECT_FALSE(Shown("promoCodesUI"));
        // Hiding the credits is not enough; their scrolling must have stopped as well.
        EXPECT_FALSE(ctx.creditsHandler->rolling());
    }
}

} // namespace
