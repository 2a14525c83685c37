// The shell through the real program, by taps from the lobby: settings, the language, the text size,
// the promo panel (offline: the invalid message), credits, and back.
#include "GameSession.h"

#include <gtest/gtest.h>

namespace {

using e2e::GameSession;

// One session runs through all the steps, so each starts from the screen, language and text size
// the step before it left.
TEST(ShellRoad, APlayerReachesEverySettingByTaps) {
    GameSession s(e2e::ReturningPlayer(), {"--language", "en", "--offline"});
    ASSERT_TRUE(s.WaitState(20, [](const nlohmann::json& st) { return st["FlagKindOfGame"] == 0; }));
    s.Advance(0.5);
    ASSERT_TRUE(s.CloseDailyWheel());
    ASSERT_TRUE(s.Tap("btnSettings")["ok"].get<bool>());
    s.Advance(0.2);
    EXPECT_EQ(s.State()["shell"]["popups"], nlohmann::json::array({"Settings_Popup"}));
    EXPECT_EQ(s.Text("Lbl_Settings_Title"), "Settings");

    // The run starts in English, so a single tap must give index 1 and Spanish labels, with the
    // settings panel still open.
    s.Tap("btnLanguage");
    EXPECT_EQ(s.State()["shell"]["language"], 1);
    EXPECT_EQ(s.Text("Lbl_Settings_Title"), "Ajustes");
    EXPECT_EQ(s.Text("Lbl_Menu_Game"), "Jugar");
    s.Tap("btnTextSize");
    EXPECT_EQ(s.State()["shell"]["textSize"], 1);
    // The label is expected in Spanish because the language was switched first; moving this step
    // above that one would break the check.
    EXPECT_EQ(s.Text("lbl_textSize"), "Grande");

    s.Tap("btnPromoCodes");
    // The type command names no target, so the field is tapped before the text is sent.
    s.Tap("codeField");
    s.Send({{"cmd", "type"}, {"text", "welcome"}});
    s.Tap("btn_redeem");
    EXPECT_EQ(s.State()["shell"]["promo"], "invalid") << "offline with no promo server configured";
    s.Tap("btn_cancel");
    EXPECT_EQ(s.State()["shell"]["promo"], "closed");

    s.Tap("btnCredits");
    s.Advance(1);
    EXPECT_TRUE(s.Active("creditsContent"));
    s.Tap("btnCloseCredits");
    s.Tap("btnShare");
    // Only the presence of a notice is checked, not its wording.
    EXPECT_NE(s.State()["shell"]["notice"].get<std::string>(), "");
    s.Tap("btnCloseSettings");
    EXPECT_EQ(s.State()["shell"]["popups"], nlohmann::json::array());

    // The stored values must match the indexes read from the live state above, 1 for both.
    const nlohmann::json prefs = s.Prefs();
    EXPECT_EQ(prefs["LANGUAGE_KEY"]["value"], 1);
    EXPECT_EQ(prefs["TEXT_SIZE_KEY"]["value"], 1);
}

} // namespace
