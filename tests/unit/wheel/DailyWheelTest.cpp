// The daily wheel on the real game scene: the draw, the prizes, the day's wait across relaunches
// offline (the phone's clock) and against the reference server with its clock pinned.
#include "WheelFixture.h"

#include "game/core/BigNumberFormatter.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/UiSparkles.h"
#include "game/shell/GUI_Handler.h"
#include "game/stacking/GameHandler.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

using mew::DateTime;

namespace {

// Options for a server whose clock is held at t, so a test can put the server hours ahead of the
// phone and still expect exact timer texts.
mew::server::ServerOptions FixedAt(DateTime t) {
    mew::server::ServerOptions o;
    o.now = t;
    o.fixedTime = true;
    return o;
}

TEST_F(WheelGame, DrawsTheSectionOfEachChanceAndStopsOnIt) {
    Launch(kLaunch);
    // r counts the thresholds strictly below it.
    const std::pair<float, int> draws[] = {{0.0f, 0}, {0.02f, 0}, {0.021f, 1}, {0.12f, 1},
                                           {0.5f, 2}, {0.62f, 2}, {0.63f, 3},  {0.64f, 3},
                                           {0.7f, 4}, {0.74f, 4}, {0.75f, 5},  {1.0f, 5}};
    // The draws sit on both sides of each change: 0.02 still gives section 0 and 0.021 gives 1.
    // The top draw, 1.0, must give 5 and not 6, which would index past the six sections.
    for (auto [r, section] : draws)
        EXPECT_EQ(wheel->SectionForChance(r), section) << "r = " << r;
    // Five full turns, then half a section, then 60 degrees for each section: 1800 + 30 for
    // section 0, 1800 + 30 + 2 * 60 = 1950 for section 2, 1800 + 30 + 5 * 60 = 2130 for section 5.
    EXPECT_FLOAT_EQ(wheel->AngleForSection(0), 1830);
    EXPECT_FLOAT_EQ(wheel->AngleForSection(2), 1950);
    EXPECT_FLOAT_EQ(wheel->AngleForSection(5), 2130);

    ASSERT_TRUE(WheelOpen()) << "never spun: the wheel opens by itself";
    wheel->forcedChance = 0.5f;
    wheel->btnSpin->Click();
    engine->Advance(1.5);
    const float midway = wheel->wheelTransform->localEulerZ();
    EXPECT_GT(midway, 0) << "turning";
    engine->Advance(wheel->spinDuration);
    // The transform reports the angle without its full turns, so the 1950 asked for reads as 150.
    EXPECT_NEAR(wheel->wheelTransform->localEulerZ(), 1950 - 5 * 360, 0.01) << "section 2 under the pointer";
}

TEST_F(WheelGame, PrizesAreGivenAtOnceAndShownAfterTheTurn) {
    Launch(kLaunch);
    wheel->rewards[0].quantity = 3; // a toy's quantity is not an amount
    struct Case {
        float r;
        int toys, treats, coins;
        const char* quantity; // shown quantity, or null when hidden
    };
    // The toy case adds one toy although its label reads x3, the treat case hides the label, and
    // the coins case adds the 50 that it shows.
    const Case cases[] = {{0.01f, 1, 0, 0, "x3"}, {0.1f, 0, 1, 0, nullptr}, {0.3f, 0, 0, 50, "x50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        PlayerPrefsManager::setPlayerCoins(0);
        PlayerPrefsManager::SetToyStockForToyType(0, 0);
        PlayerPrefsManager::SetTreatsStock(0);
        // Opened directly, because the first case already starts the day's wait and
        // GUI_OpenWheelManually would then only shake the button.
        wheel->ShowDailyWheel();
        wheel->ShowRoulette();
        wheel->forcedChance = c.r;
        wheel->btnSpin->Click();
        // No frame has run since the click, so the stock can only have changed inside the click
        // itself. Quitting in mid-turn therefore cannot lose the prize.
        EXPECT_EQ(PlayerPrefsManager::GetToyStockForToyType(0), c.toys) << "given while the wheel turns";
        EXPECT_EQ(PlayerPrefsManager::GetTreatsStock(), c.treats);
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), c.coins);
        wheel->btnSpin->Click(); // a second tap mid-spin draws nothing more
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), c.coins);
        // The two advances bracket the delay: 0.9 s after the turn the panel is still hidden, 1.1
        // s after it the panel is up.
        engine->Advance(wheel->spinDuration + 0.9);
        EXPECT_FALSE(PrizeShown()) << "the panel waits 1 s after the turn";
        engine->Advance(0.2);
        ASSERT_TRUE(PrizeShown());
        EXPECT_EQ(wheel->productImage->sprite,
                  wheel->rewards[static_cast<size_t>(wheel->lastSection())].sprite);
        EXPECT_EQ(wheel->productQuantity->gameObject().activeSelf(), c.quantity != nullptr);
        if (c.quantity) {
            EXPECT_EQ(wheel->productQuantity->text(), c.quantity);
        }
        wheel->GUI_HideDailyWheel();
    }
}

TEST_F(WheelGame, OfflineTheDayIsCountedOnThePhonesClockAcrossRelaunches) {
    Launch(kLaunch);
    ASSERT_TRUE(WheelOpen());
    SpinOnto(0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetDailyWheelCooldown(), 86400 - 4)
        << "the countdown stores each second";
    const auto spun = BigNumberFormatter::getDateTimeFromString(PlayerPrefsManager::GetDailyWheelDate());
    ASSERT_TRUE(spun);
    EXPECT_EQ(DateTime::SecondsBetween(kLaunch, *spun), 0) << "the date of the spin, stored before the turn";
    wheel->GUI_HideDailyWheel();
    // 86396 s left is 23 h 59 min 56 s; the text drops the seconds.
    EXPECT_EQ(TimerText(), "23h 59m");

    Launch(kLaunch.AddSeconds(3 * 3600));
    // The wait is worked out again from the stored spin date: 86400 - 10800 = 75600 s, or 21 h.
    // Resuming from the stored 86396 s would still show 23h 59m.
    EXPECT_EQ(TimerText(), "21h 0m");
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());
    EXPECT_TRUE(wheel->gobUnavailable->activeSelf());

    // A clock set back two days: a spin made now, never a wait of more than a day.
    Launch(kLaunch.AddSeconds(-2 * 86400));
    // The stored spin now lies two days in the future. Plain subtraction would give 86400 + 172800
    // s, a wait of three days, so the wait starts over at one day instead.
    EXPECT_EQ(TimerText(), "1d 0h");
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());

    // This is still a day before the original spin date, so the wheel can open only if the
    // previous launch replaced that date with its own.
    Launch(kLaunch.AddSeconds(-2 * 86400 + 86400));
    EXPECT_TRUE(WheelOpen()) << "a day after the clock was seen set back";
    EXPECT_TRUE(wheel->btnSpin->IsInteractable());
}

TEST_F(WheelGame, AgainstTheServerTheDayIsCountedOnTheServersClock) {
    {
        mewtest::RefServer server(FixedAt(kLaunch));
        Launch(kLaunch, &server);
        ASSERT_TRUE(RunUntil([&] { return Online(); }));
        mew::DeviceClock::Pin(kLaunch); // the phone agrees with the server at the spin
        SpinOnto(0.5f);
        ASSERT_TRUE(RunUntil([] { return mew::HttpClient::InFlight() == 0; }));
        engine->RunFrame();
        EXPECT_EQ(PlayerPrefsManager::GetDailyWheelDate(),
                  BigNumberFormatter::getStringFromDateTime(kLaunch));
        // A day, counting down from whenever the server's answer came in.
        EXPECT_LE(PlayerPrefsManager::GetDailyWheelCooldown(), 86400);
        EXPECT_GE(PlayerPrefsManager::GetDailyWheelCooldown(), 86400 - 5);
    }
    {
        // The phone's clock stands still at the spin; the server's says three hours later.
        mewtest::RefServer server(FixedAt(kLaunch.AddSeconds(3 * 3600)));
        Launch(kLaunch, &server);
        EXPECT_EQ(TimerText(), "1d 0h") << "offline until the first probe: the phone's clock";
        ASSERT_TRUE(RunUntil([&] { return TimerText() == "21h 0m"; }));
        EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());
    }
    {
        // A phone's clock set two days ahead opens the wheel at launch; the server's, an hour after
        // the spin, closes it again: its answer decides, however the phone counted first.
        mewtest::RefServer server(FixedAt(kLaunch.AddSeconds(3600)));
        Launch(kLaunch.AddSeconds(2 * 86400), &server);
        EXPECT_TRUE(WheelOpen()) << "offline until the first probe: the phone's clock";
        auto* spin = wheel->btnSpin->gameObject().GetComponent<mew::RectTransform>();
        const mew::Vector2 spinAt = spin->canvas()->CanvasToScreen(spin->CanvasCenter());
        ASSERT_TRUE(RunUntil([&] { return TimerText() == "23h 0m"; })) << TimerText();
        EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());
        EXPECT_GT(PlayerPrefsManager::GetDailyWheelCooldown(), 82000);
        // The player's tap meant for Spin, just as the wheel went: it does not reach the lobby cat
        // that lay under it (and start a run).
        engine->input().QueuePointer(0, mew::PointerAction::Down, spinAt);
        engine->RunFrame();
        engine->input().QueuePointer(0, mew::PointerAction::Up, spinAt);
        engine->Advance(1);
        EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
    }
    {
        mewtest::RefServer server(FixedAt(kLaunch.AddSeconds(86400)));
        Launch(kLaunch, &server);
        EXPECT_FALSE(WheelOpen());
        ASSERT_TRUE(RunUntil([&] { return WheelOpen(); })) << "the day is over on the server: it opens";
        EXPECT_FLOAT_EQ(PlayerPrefsManager::GetDailyWheelCooldown(), 0);
    }
}

// On a slow connection the time server may answer after the wheel stopped but before its prize
// shows: that answer must not close the wheel and take the prize panel away.
TEST_F(WheelGame, ALateServerAnswerLeavesThePrizeOnScreen) {
    mewtest::RefServer server(FixedAt(kLaunch));
    Launch(kLaunch, &server);
    ASSERT_TRUE(RunUntil([&] { return Online(); }));
    std::atomic<bool> release{false};
    mewtest::ScriptedServer slow([&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 2000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content(fmt::format("{:02}-{:02}-{:04} {:02}:{:02}:{:02}", kLaunch.month, kLaunch.day,
                                    kLaunch.year, kLaunch.hour, kLaunch.minute, kLaunch.second),
                        "text/plain");
    });
    clients.push_back(std::make_unique<mew::HttpClient>(mewtest::TestOptions(slow.CaFile())));
    ServerTimeHandler::Instance->serverScriptUrl = slow.Url("/server-tools/ServerTime.php");
    ServerTimeHandler::Instance->httpClient = clients.back().get();
    mew::DeviceClock::Pin(kLaunch);
    wheel->forcedChance = 0.5f;
    const std::string ready = TimerText();
    wheel->btnSpin->Click();
    engine->Advance(wheel->spinDuration + 0.1); // stopped; the prize is due 1 s later
    ASSERT_FALSE(wheel->isSpinning());
    // The spin started the day's wait: the HUD button does not say "ready" while the answer is out.
    EXPECT_NE(TimerText(), ready);
    EXPECT_TRUE(wheel->gobUnavailable->activeSelf());
    release = true;
    ASSERT_TRUE(RunUntil([] { return mew::HttpClient::InFlight() == 0; }));
    engine->Advance(1.0);
    EXPECT_TRUE(PrizeShown());
    EXPECT_GT(PlayerPrefsManager::GetDailyWheelCooldown(), 86000) << "the day counts down all the same";
}

// Online, the phone's clock decides at launch and the server's answer comes a little later. That answer
// opens a ready wheel only where the player left room for it; otherwise the HUD button pulses. The
// clock badge shows only while the day's wait runs.
TEST_F(WheelGame, AServerAnswerOpensTheReadyWheelOnlyWhereThePlayerLeftRoomForIt) {
    mewtest::RefServer server(FixedAt(kLaunch.AddSeconds(86400)));
    struct Case {
        const char* what;
        bool waitingOnThePhone; // the phone's clock says the day is not over; the server says it is
        const char* tap;        // what the player taps before the answer comes, or null
        bool opens;
    };
    const Case cases[] = {
        {"opened at launch, closed by the player", false, "btnCloseDailyWheel", false},
        {"opened at launch and left open", false, nullptr, true},
        {"waiting on the phone's clock, the album open", true, "btnAlbum", false},
        {"waiting on the phone's clock, nothing open", true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quit();
        OpenStore(dir.path());
        PlayerPrefsManager::SetDailyWheelCooldown(c.waitingOnThePhone ? 86400 : 0);
        store->SetString(PlayerPrefsManager::DAILY_WHEEL_DATE_KEY,
                         BigNumberFormatter::getStringFromDateTime(kLaunch.AddSeconds(-3600)));
        Launch(kLaunch, &server, /*reachable=*/false);
        ASSERT_EQ(WheelOpen(), !c.waitingOnThePhone);
        EXPECT_EQ(wheel->gobUnavailable->activeSelf(), c.waitingOnThePhone) << "at launch";
        engine->Advance(0.5); // buttons take taps a beat after they show
        if (c.tap) {
            TapUi(c.tap);
            engine->Advance(0.5);
        }
        const bool albumOpen = ctx.guiHandler->Gallery_Popup->activeInHierarchy();
        EXPECT_EQ(albumOpen, c.tap && std::string(c.tap) == "btnAlbum");
        ASSERT_TRUE(GoOnline());
        EXPECT_FLOAT_EQ(PlayerPrefsManager::GetDailyWheelCooldown(), 0) << "the server's answer is in";
        EXPECT_EQ(WheelOpen(), c.opens);
        EXPECT_EQ(wheel->isPulsing(), !c.opens);
        EXPECT_FALSE(wheel->gobUnavailable->activeSelf());
        EXPECT_EQ(ctx.guiHandler->Gallery_Popup->activeInHierarchy(), albumOpen);
    }
}

// The prize is banked the moment the wheel is spun, so a kill loses nothing, yet it shows on the
// counters only with its panel; until then the wheel stays up, whether Escape or the close button.
TEST_F(WheelGame, ASpinsPrizeShowsWithItsPanelAndNothingClosesTheTurningWheel) {
    PlayerPrefsManager::setPlayerCoins(40);
    Launch(kLaunch);
    ASSERT_TRUE(WheelOpen());
    mew::Label* lobbyCoins = ctx.scene->Find("lbl_lobbyCoins")->GetComponent<mew::Label>();
    ASSERT_EQ(lobbyCoins->text(), "40");
    engine->Advance(0.5);       // buttons take taps a beat after they show
    wheel->forcedChance = 0.3f; // section 2: 50 coins
    TapUi("btnSpin");
    ASSERT_TRUE(wheel->isSpinning());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 90) << "banked at the spin";
    engine->Advance(1.0);
    EXPECT_EQ(lobbyCoins->text(), "40") << "the counter does not tell the result before the wheel";
    PressEscape();
    TapUi("btnCloseDailyWheel");
    engine->Advance(0.1);
    EXPECT_TRUE(wheel->dailyWheelContainer->activeSelf()) << "the turning wheel stays";
    engine->Advance(wheel->spinDuration - 1.0);
    EXPECT_FALSE(wheel->isSpinning());
    PressEscape();
    EXPECT_TRUE(wheel->dailyWheelContainer->activeSelf()) << "stopped, its prize still to show";
    EXPECT_EQ(lobbyCoins->text(), "40");
    engine->Advance(1.1);
    ASSERT_TRUE(PrizeShown());
    EXPECT_EQ(lobbyCoins->text(), "90") << "shown with the prize panel";
    PressEscape();
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf()) << "the prize seen, Escape closes";

    // A kill while the next day's wheel turns: the prize is in the file already.
    Launch(kLaunch.AddSeconds(86400));
    ASSERT_TRUE(WheelOpen());
    engine->Advance(0.5);
    wheel->forcedChance = 0.3f;
    TapUi("btnSpin");
    ASSERT_TRUE(wheel->isSpinning());
    engine.reset();
    CloseGame(/*save=*/false);
    OpenStore(dir.path());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 140);
}

TEST_F(WheelGame, TheSecondSpinIsOfferedOncePerDay) {
    Launch(kLaunch);
    SpinOnto(0.5f);
    ASSERT_TRUE(wheel->btnReSpin->IsInteractable());
    // The click itself uses up the day's second spin, whatever becomes of the ad, and the flag is
    // stored so that a relaunch does not bring it back.
    wheel->btnReSpin->Click();
    EXPECT_FALSE(wheel->btnReSpin->IsInteractable());
    EXPECT_FALSE(PlayerPrefsManager::IsSecondSpinAvailable());
    wheel->btnReSpin->Click();
    engine->Advance(1);
    EXPECT_TRUE(PrizeShown()) << "the ad service never reports a watched ad: no second spin";

    Launch(kLaunch.AddSeconds(12 * 3600));
    EXPECT_FALSE(PlayerPrefsManager::IsSecondSpinAvailable()) << "still the same day";
    Launch(kLaunch.AddSeconds(86400));
    EXPECT_TRUE(PlayerPrefsManager::IsSecondSpinAvailable()) << "the day's wait is over";
    SpinOnto(0.5f);
    EXPECT_TRUE(wheel->btnReSpin->IsInteractable());
}

TEST_F(WheelGame, TheHudButtonCountsDownShakesWhileWaitingAndPulsesWhenReady) {
    // A spin 86397 s before launch: three seconds left.
    PlayerPrefsManager::SetDailyWheelCooldown(86400);
    store->SetString(PlayerPrefsManager::DAILY_WHEEL_DATE_KEY,
                     BigNumberFormatter::getStringFromDateTime(kLaunch.AddSeconds(-86397)));
    Launch(kLaunch);
    EXPECT_EQ(TimerText(), "3s");
    const mew::Vector3 home = wheel->hudButtonTransform->localPosition();
    wheel->GUI_OpenWheelManually();
    engine->Advance(0.1);
    EXPECT_NE(wheel->hudButtonTransform->localPosition(), home) << "shaking";
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());
    // 1.1 s after launch the shake is over, with the button exactly back in place, and one second
    // has been counted off.
    engine->Advance(1);
    EXPECT_EQ(wheel->hudButtonTransform->localPosition(), home);
    EXPECT_EQ(TimerText(), "2s");
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetDailyWheelCooldown(), 86400 - 86398);

    // 3.6 s in all, past the end of the three-second wait.
    engine->Advance(2.5);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetDailyWheelCooldown(), 0);
    EXPECT_TRUE(wheel->isPulsing());
    EXPECT_TRUE(wheel->ReadyParticles->isPlaying());
    EXPECT_FALSE(wheel->gobUnavailable->activeSelf());
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf()) << "the countdown does not open the wheel";

    // The same call that only shook the button now opens the wheel. It also has to stop the pulse
    // and restore the scale, or the button would stay at whatever size the pulse had reached.
    wheel->GUI_OpenWheelManually();
    EXPECT_TRUE(WheelOpen());
    EXPECT_FALSE(wheel->isPulsing());
    EXPECT_EQ(wheel->hudButtonTransform->localScale(), (mew::Vector3{1, 1, 1}));
}

// The HUD button stays in the room, pulsing when the wheel is ready: a tap there opens the wheel (it
// used to be put away the next frame, the lobby being the only place it was kept). A run or the
// rescue, where the button is hidden, still puts it away.
TEST_F(WheelGame, TheReadyWheelOpensFromItsButtonInTheRoomAndGoesAwayInARun) {
    Launch(kLaunch);
    ASSERT_TRUE(WheelOpen()) << "ready at launch";
    wheel->GUI_HideDailyWheel();
    ctx.guiHandler->GoToRoom();
    ctx.gameHandler->OnEnteredRoom();
    engine->Advance(0.5);
    ASSERT_TRUE(wheel->hudButtonTransform->gameObject().activeInHierarchy());
    EXPECT_TRUE(wheel->isPulsing());
    TapUi("btnOpenDailyWheel");
    engine->Advance(0.5);
    EXPECT_TRUE(WheelOpen());
    PressEscape();
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::ROOM) << "Escape closed the wheel only";

    wheel->GUI_OpenWheelManually();
    ctx.gameHandler->FlagKindOfGame = GameHandler::GAMETYPE::GAMEPLAY;
    engine->RunFrame();
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf());
}

TEST_F(WheelGame, TheWheelIsIntroducedOnceAfterTheTutorial) {
    // Undoes what SetUp stored, so that the launch sees a new player.
    store->SetInt(PlayerPrefsManager::TUTORIAL_COMPLETE_KEY, 0);
    store->SetInt(PlayerPrefsManager::FIRST_DAILY_WHEEL_KEY, 0);
    Launch(kLaunch);
    EXPECT_FALSE(wheel->hudButtonTransform->gameObject().activeSelf());
    ctx.guiHandler->GoToLobby();
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf()) << "not during the tutorial";

    PlayerPrefsManager::SetPlayerFinishedTutorial();
    ctx.guiHandler->GoToLobby();
    EXPECT_TRUE(wheel->hudButtonTransform->gameObject().activeInHierarchy());
    EXPECT_TRUE(WheelOpen());
    EXPECT_FALSE(PlayerPrefsManager::IsFirstTimeShowingDailyWheel());
    // Closed by hand first, so that a wheel seen open after the next GoToLobby could only have
    // been opened by it.
    wheel->GUI_HideDailyWheel();
    ctx.guiHandler->GoToLobby();
    EXPECT_FALSE(wheel->dailyWheelContainer->activeSelf()) << "once";
}

} // namespace

namespace {

TEST(DailyWheelRewardData, ThePackagedWheelReadsAndDamagedFilesAreRefusedByName) {
    const std::filesystem::path previousRoot = mew::DataFolder::Root();
    // The root is shared by the whole process, so it is put back before the first assertion, which
    // could leave the test early.
    mew::DataFolder::SetRoot(MEWSTACK_TEST_DATA_DIR);
    const auto packaged = mew::DataFolder::ReadText(DailyWheelReward::kDataFile);
    mew::DataFolder::SetRoot(previousRoot);
    ASSERT_TRUE(packaged);
    std::string error;
    const auto read = DailyWheelReward::FromJson(*packaged, &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 6u);
    EXPECT_EQ((*read)[2]._type, DailyWheelReward::RewardType::COINS);
    EXPECT_EQ((*read)[2].quantity, 50);
    EXPECT_EQ((*read)[5].quantity, 100);

    // Replaces one entry of the valid packaged file, so that the damaged section is the only thing
    // the reader can object to and the error must name its index.
    auto withSection = [&](int index, const std::string& entry) {
        nlohmann::json doc = nlohmann::json::parse(*packaged);
        doc["sections"][static_cast<size_t>(index)] = nlohmann::json::parse(entry);
        return doc.dump();
    };
    // Each text is paired with words its error must contain: an unknown type in section 3, a coin
    // prize of 0 in section 1, and a missing localizationKey in section 4.
    const std::pair<std::string, std::string> damaged[] = {
        {"{", "not JSON"},
        {R"({"sections": []})", "0 sections"},
        {withSection(3, R"({"type": "GEM", "sprite": "x", "localizationKey": "K", "quantity": 1})"),
         "section 3"},
        {withSection(1, R"({"type": "COINS", "sprite": "x", "localizationKey": "K", "quantity": 0})"),
         "section 1"},
        {withSection(4, R"({"type": "TREAT", "sprite": "x", "quantity": 1})"), "section 4"},
    };
    for (const auto& [text, why] : damaged) {
        EXPECT_FALSE(DailyWheelReward::FromJson(text, &error)) << why;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

} // namespace
