// Choosing a toy asks the clock whether the Christmas skins may still be won: the time server's
// clock while online (a server on 127.0.0.1), whatever the phone says.
#include "RescueFixture.h"
#include "support/LocalServers.h"

#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/net/Reachability.h"

#include <chrono>
#include <thread>

using namespace mew;

namespace {

class ChristmasClockTest : public RescueTest {
protected:
    // The components made in GoOnline hold the client's raw pointer, so the base fixture is taken
    // down before the client is freed. The pinned clock and the forced reachability are static and
    // would otherwise carry over into the next test.
    void TearDown() override {
        RescueTest::TearDown();
        client.reset();
        DeviceClock::Unpin();
        Reachability::Force(std::nullopt);
    }
    // Online services pointed at a reference server whose clock reads `serverNow`.
    void GoOnline(DateTime serverNow) {
        Reachability::Force(true);
        server::ServerOptions o;
        o.now = serverNow;
        ref = std::make_unique<mewtest::RefServer>(o);
        // The server has to exist first, because the client's options need its CA file.
        client = std::make_unique<HttpClient>(mewtest::TestOptions(ref->CaFile()));
        auto* time = ctx.scene->CreateObject("ServerTimeHandler")->AddComponent<ServerTimeHandler>();
        time->serverScriptUrl = ref->Url("/server-tools/ServerTime.php");
        time->httpClient = client.get();
        auto* checker = ctx.scene->CreateObject("InternetChecker")->AddComponent<InternetChecker>();
        checker->probeUrl = ref->Url("/probe");
        checker->httpClient = client.get();
        ASSERT_TRUE(RunReal([&] { return checker->hasInternetConnection(); }));
    }
    // Runs frames in real time until the condition holds, since a reply from a real server takes
    // real time. Gives false after ten seconds; a condition that already holds runs no frame.
    bool RunReal(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void SelectAndWaitForTheAnswer() {
        rescue->GUI_SelectToy(1);
        // This wait ends at once when nothing is in flight, so it relies on the choice having
        // started its request before returning.
        RunReal([] { return HttpClient::InFlight() == 0; });
        // A few more frames let the finished reply reach the game's own code.
        for (int i = 0; i < 3; ++i)
            engine->RunFrame();
    }

    std::unique_ptr<mewtest::RefServer> ref;
    std::unique_ptr<HttpClient> client;
};

// The two clocks disagree on purpose: the phone's 2030 lies outside the window and the server's
// Christmas Eve inside, so a true flag can only come from the server.
TEST_F(ChristmasClockTest, OnlineTheServersClockOpensTheWindowWhateverThePhoneSays) {
    Open();
    DeviceClock::Pin({2030, 1, 1, 0, 0, 0});
    GoOnline({2022, 12, 24, 20, 0, 0});
    SelectAndWaitForTheAnswer();
    EXPECT_TRUE(skins->canUnlockXmasCats);
}

TEST_F(ChristmasClockTest, OnlineTheServersClockClosesTheWindowAtItsVerySecond) {
    Open();
    DeviceClock::Pin({2022, 12, 24, 20, 0, 0});
    GoOnline({2023, 1, 7, 0, 0, 0});
    // Set beforehand, so that false at the end proves the answer cleared the flag and was not
    // merely its starting value.
    skins->canUnlockXmasCats = true;
    SelectAndWaitForTheAnswer();
    EXPECT_FALSE(skins->canUnlockXmasCats);
}

// GoOnline is not called here, and the flag is read straight after each choice without running a
// frame.
TEST_F(ChristmasClockTest, OfflineThePhonesClockDecides) {
    Open();
    DeviceClock::Pin({2022, 12, 31, 23, 0, 0});
    rescue->GUI_SelectToy(1);
    EXPECT_TRUE(skins->canUnlockXmasCats) << "answered at once, no request";
    DeviceClock::Pin({2023, 2, 1, 0, 0, 0});
    rescue->GUI_SelectToy(1);
    EXPECT_FALSE(skins->canUnlockXmasCats);
}

// Only the Christmas skins are left to win, inside their window: the garden and the toy store know
// it from the moment they open, so the first tap on the premium toy or on its buy button works, online
// (the server's answer) as offline (the phone's clock).
TEST_F(ChristmasClockTest, WithOnlyTheChristmasSkinsLeftTheFirstPremiumTapWorks) {
    UnlockAll(*skins->_catEntries, CatEntry::CatType::Premium);
    for (int id : {78, 79, 80})
        PlayerPrefsManager::unlockSkin(id, 0);
    PlayerPrefsManager::setPlayerCoins(5000);
    struct Case {
        const char* what;
        bool online;
        int premiumStock;
        const char* opener; // the garden's button tapped first
        const char* tap;    // then the one tap that must work
        std::function<bool()> worked;
    };
    const Case cases[] = {
        {"offline, the toy store's premium buy button", false, 0, "ToyStoreButton", "BuyToyButton_1",
         [] { return PlayerPrefsManager::GetToyStockForToyType(1) == 1; }},
        {"online, the inventory's premium slot", true, 1, "InventoryButton", "InventorySlot_1",
         [this] { return rescue->toyObjectPremium->activeSelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefsManager::SetToyStockForToyType(1, c.premiumStock);
        if (c.online) {
            DeviceClock::Pin({2030, 1, 1, 0, 0, 0});
            GoOnline({2022, 12, 24, 20, 0, 0});
        } else {
            DeviceClock::Pin({2022, 12, 24, 20, 0, 0});
        }
        Open();
        ASSERT_TRUE(RunReal([] { return HttpClient::InFlight() == 0; })); // the garden asked the clock
        engine->Advance(0.5);
        TapUi(c.opener);
        engine->Advance(1.0);
        TapUi(c.tap);
        engine->Advance(0.5);
        EXPECT_TRUE(c.worked());
        EXPECT_TRUE(skins->canUnlockXmasCats);
        TearDown();
        SetUp();
        UnlockAll(*skins->_catEntries, CatEntry::CatType::Premium);
        for (int id : {78, 79, 80})
            PlayerPrefsManager::unlockSkin(id, 0);
        PlayerPrefsManager::setPlayerCoins(5000);
    }
}

} // namespace
