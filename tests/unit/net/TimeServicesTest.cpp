// ServerTimeHandler and InternetChecker on the real engine loop, against servers on 127.0.0.1.
#include "support/LocalServers.h"

#include "game/core/BigNumberFormatter.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

using mew::DateTime;

namespace {

// Years after the 2024 dates most servers here are given, so an answer taken from the phone's
// clock cannot pass for one of theirs.
const DateTime kPhoneTime{2030, 1, 2, 3, 4, 5};

// Reachability, the device clock and the bound store are process-wide, so whatever SetUp changes
// must be undone in TearDown or it would leak into the next test. The handlers and checkers hold
// plain pointers to clients owned here, which is why the engine, and the scene with it, has to go
// before them.
class TimeServices : public ::testing::Test {
protected:
    void SetUp() override {
        // Forced online, so that the tests do not depend on the network state of the machine they
        // run on.
        mew::Reachability::Force(true);
        mew::DeviceClock::Pin(kPhoneTime);
        PlayerPrefsManager::SetStore(&store);
        engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>());
        // The loader adds nothing: a test starts from an empty scene and creates just the
        // components it needs.
        engine->scenes().RegisterScene(0, "Test", [](mew::SceneLoad&) {});
        engine->scenes().LoadScene(0);
    }
    void TearDown() override {
        // Reset while the store is still bound and the clients still exist, since components being
        // torn down may reach for both.
        engine.reset();
        PlayerPrefsManager::SetStore(nullptr);
        mew::DeviceClock::Unpin();
        mew::Reachability::Force(std::nullopt);
    }

    // The component gets a raw pointer and the vector keeps ownership. Holding the clients through
    // unique_ptr keeps their addresses fixed when a later call makes the vector grow.
    ServerTimeHandler* AddTimeHandler(const std::string& url, const std::string& caFile) {
        clients.push_back(std::make_unique<mew::HttpClient>(mewtest::TestOptions(caFile)));
        auto* h = mew::CreateObject("ServerTimeHandler")->AddComponent<ServerTimeHandler>();
        h->serverScriptUrl = url;
        h->httpClient = clients.back().get();
        return h;
    }
    // Adds a client of its own even when the test already has a time handler, so the two can use
    // different CA files.
    InternetChecker* AddChecker(const std::string& probeUrl, const std::string& caFile) {
        clients.push_back(std::make_unique<mew::HttpClient>(mewtest::TestOptions(caFile)));
        auto* c = mew::CreateObject("InternetChecker")->AddComponent<InternetChecker>();
        c->probeUrl = probeUrl;
        c->httpClient = clients.back().get();
        return c;
    }

    // Runs frames (1/60 s of game time each) until `done` holds, giving the network real time.
    bool RunUntil(const std::function<bool()>& done, double maxRealSeconds = 30) {
        return mewtest::RunFramesUntil(*engine, done, maxRealSeconds);
    }
    // Until every request has been seen by its routine, then a few frames more.
    void Settle() {
        // InFlight counts requests without naming a client, so this waits for handlers and
        // checkers alike. The result is ignored: after a timeout the caller's own checks have to
        // fail.
        RunUntil([] { return mew::HttpClient::InFlight() == 0; });
        for (int i = 0; i < 3; ++i)
            engine->RunFrame();
    }

    mew::PreferenceStore store{""};
    std::vector<std::unique_ptr<mew::HttpClient>> clients; // outlive the components that use them
    std::unique_ptr<mew::Engine> engine;
};

// The server answers exactly `now`: its advancing clock would follow the real one, and a request slowed
// by a busy machine would read a later second.
mew::server::ServerOptions ServerAt(DateTime now) {
    mew::server::ServerOptions o;
    o.now = now;
    o.fixedTime = true;
    return o;
}

} // namespace

TEST_F(TimeServices, ServerTimeIsReadToTheSecond) {
    // Each field has a different value, and 15 cannot be a month, so swapped fields cannot go
    // unnoticed.
    const DateTime pinned{2024, 7, 15, 13, 5, 9};
    mewtest::RefServer server(ServerAt(pinned));
    auto* handler = AddTimeHandler(server.Url("/server-tools/ServerTime.php"), server.CaFile());

    std::optional<DateTime> got;
    handler->GetServerTime([&](DateTime t) { got = t; });
    EXPECT_FALSE(got) << "the answer comes in a later frame";
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    // Seconds read as 0 (or any field misread) miss it.
    ASSERT_EQ(*got, pinned) << got->ToIso();
    // The answer goes to the callback and is also kept on the handler.
    EXPECT_EQ(handler->currentServerTime, *got);
}

// One server and one handler serve all cases. Month comes first, each part has its full number of
// digits, and either slashes or hyphens separate the date. The calendar is checked too: 02-29 is
// read for 2024, a leap year, and refused for 2023.
TEST_F(TimeServices, OnlyTheExactReplyFormIsRead) {
    struct Case {
        const char* reply;
        // None means that the reply is refused: no callback, and currentServerTime stays as it
        // was.
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"12/31/2024 23:59:59", DateTime{2024, 12, 31, 23, 59, 59}},
        {"07-15-2024 13:05:09", DateTime{2024, 7, 15, 13, 5, 9}},
        {"02-29-2024 00:00:00", DateTime{2024, 2, 29, 0, 0, 0}},
        {"07-15-2024 13:05:09\n", std::nullopt},
        {"07-15-2024 13:05:09\r\n", std::nullopt},
        {" 07-15-2024 13:05:09", std::nullopt},
        {"7-15-2024 13:05:09", std::nullopt},
        {"2024-07-15 13:05:09", std::nullopt},
        {"07-15-2024T13:05:09", std::nullopt},
        {"13-01-2024 00:00:00", std::nullopt},
        {"02-29-2023 00:00:00", std::nullopt},
        {"07-15-2024 24:00:00", std::nullopt},
        {"", std::nullopt},
        {"<html>oops</html>", std::nullopt},
    };
    // Atomic because the server's handler reads it while the test thread moves it on. It is
    // declared before the server so that it outlives it.
    std::atomic<int> index{0};
    mewtest::ScriptedServer odd([&](const httplib::Request&, httplib::Response& res) {
        res.set_content(cases[index.load()].reply, "text/plain");
    });
    auto* handler = AddTimeHandler(odd.Url("/server-tools/ServerTime.php"), odd.CaFile());
    // Matches no reply in the table and is not the phone's time, so an untouched field can be
    // recognised.
    const DateTime before{1999, 9, 9, 9, 9, 9};

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // Set before the request goes out. Settle at the end of the round keeps a late request
        // from picking up the next case's reply.
        index = i;
        handler->currentServerTime = before;
        int calls = 0;
        std::optional<DateTime> got;
        handler->GetServerTime([&](DateTime t) {
            ++calls;
            got = t;
        });
        // Waiting for the callback would not do, as a refused reply brings none.
        Settle();
        const Case& c = cases[i];
        // For a refused reply this also shows that the phone's time is not handed out instead;
        // that fallback belongs to failed requests.
        EXPECT_EQ(got, c.expected) << '"' << c.reply << '"';
        EXPECT_LE(calls, 1);
        EXPECT_EQ(handler->currentServerTime, c.expected.value_or(before)) << '"' << c.reply << '"';
    }
}

// Unlike an unreadable reply, a request that fails does call back, with the phone's time. Three
// failures are tried on one handler: a refused connection, an error status and an empty address.
TEST_F(TimeServices, FailedRequestsAnswerWithThePhoneTimeAndWarn) {
    auto server = std::make_unique<mewtest::RefServer>();
    const std::string url = server->Url("/server-tools/ServerTime.php");
    auto* handler = AddTimeHandler(url, server->CaFile());
    server.reset(); // stopped: the port refuses connections now

    mew::LogCapture log;
    std::optional<DateTime> got;
    handler->GetServerTime([&](DateTime t) { got = t; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    // SecondsBetween is positive when the second date is the later one. The range of 0 to 60
    // leaves room for a clock that moves on a little after being pinned.
    EXPECT_LE(DateTime::SecondsBetween(kPhoneTime, *got), 60) << "the phone's (pinned) clock";
    EXPECT_GE(DateTime::SecondsBetween(kPhoneTime, *got), 0);
    // Counted before the next request, which logs a warning of its own.
    EXPECT_EQ(log.Count(mew::LogLevel::Warning), 1u);

    // An error status fails the same way, and no address at all fails at once.
    mewtest::RefServer other;
    handler->serverScriptUrl = other.Url("/server-tools/NoSuchScript.php");
    // The client was set up with the first server's CA file. It needs this server's file to get as
    // far as the 404 status.
    handler->httpClient->SetOptions(mewtest::TestOptions(other.CaFile()));
    // Cleared before each request, or RunUntil would be satisfied at once by the previous answer.
    got.reset();
    handler->GetServerTime([&](DateTime t) { got = t; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(log.Contains(mew::LogLevel::Warning, "404"));

    handler->serverScriptUrl.clear();
    got.reset();
    handler->GetServerTime([&](DateTime t) { got = t; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
}

// Both requests are started before a frame runs, so they overlap. A handler that remembered just
// one callback would leave one counter at 0 or bring the other to 2.
TEST_F(TimeServices, ConcurrentRequestsEachCallBackTheirOwn) {
    mewtest::RefServer server(ServerAt({2024, 7, 15, 13, 5, 9}));
    auto* handler = AddTimeHandler(server.Url("/server-tools/ServerTime.php"), server.CaFile());
    int first = 0, second = 0;
    handler->GetServerTime([&](DateTime) { ++first; });
    handler->GetServerTime([&](DateTime) { ++second; });
    ASSERT_TRUE(RunUntil([&] { return first && second; }));
    // The extra frames would bring out a second call to either callback.
    Settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TimeServices, ALaterDuplicateHandlerRemovesItself) {
    auto* first = AddTimeHandler("", "");
    auto* second = AddTimeHandler("", "");
    EXPECT_EQ(ServerTimeHandler::Instance, first);
    // The flag is already set when AddComponent returns, and it is read before a frame can clear
    // the object away.
    EXPECT_TRUE(second->gameObject().destroyed());
    engine->RunFrame();
    // Checked again after a frame, because the duplicate's own teardown must not clear Instance.
    EXPECT_EQ(ServerTimeHandler::Instance, first);
}

TEST_F(TimeServices, ProbeFlagFollowsTheServer) {
    // Held by pointer so that it can be stopped in the middle of the test.
    auto server = std::make_unique<mewtest::RefServer>();
    auto* checker = AddChecker(server->Url("/probe"), server->CaFile());
    EXPECT_FALSE(checker->hasInternetConnection()) << "offline until the first probe finishes";
    ASSERT_TRUE(RunUntil([&] { return checker->hasInternetConnection(); }));

    server.reset();
    // The next probe, five seconds of game time later, finds the server gone.
    ASSERT_TRUE(RunUntil([&] { return !checker->hasInternetConnection(); }, 20));
}

TEST_F(TimeServices, NoNetworkMeansOfflineWithoutARequest) {
    // Counted on the server's side and read by the test, hence atomic.
    std::atomic<int> hits{0};
    mewtest::ScriptedServer probe([&](const httplib::Request& req, httplib::Response& res) {
        ++hits;
        EXPECT_EQ(req.get_param_value("format"), "0");
        res.set_content("ok", "text/plain");
    });
    auto* checker = AddChecker(probe.Url("/probe"), probe.CaFile());
    ASSERT_TRUE(RunUntil([&] { return checker->hasInternetConnection(); }));
    // Taken once the first probe has succeeded, so that whatever arrives later shows up as a
    // difference.
    const int before = hits;

    mew::Reachability::Force(false);
    // Slightly more than one period, so that a probe surely falls due while the network is off.
    engine->Advance(InternetChecker::PROBE_PERIOD + 0.1);
    EXPECT_FALSE(checker->hasInternetConnection());
    engine->Advance(InternetChecker::PROBE_PERIOD * 2);
    EXPECT_EQ(hits, before);
    EXPECT_EQ(mew::HttpClient::InFlight(), 0);
}

// A date is recorded when the tutorial is done, one extra skin or two extra faces are unlocked,
// and the last reminder is at least 3 days old. The limit is 259200 seconds: exactly that is
// enough, 255600 (an hour less) is not, and a date in the future counts as too recent.
TEST_F(TimeServices, ReviewDateIsRecordedEveryThreeDaysOnceEnoughIsCollected) {
    // Offline, so the phone's (pinned) clock decides.
    mew::Reachability::Force(false);
    auto* checker = AddChecker("", "");
    engine->RunFrame();

    struct Case {
        const char* what;
        std::optional<int64_t> storedSecondsAgo; // none = never reminded
        bool tutorialDone;
        int extraSkins, extraFaces;
        bool recorded;
    };
    const Case cases[] = {
        {"first time, enough faces", std::nullopt, true, 0, 2, true},
        {"only one extra face", std::nullopt, true, 0, 1, false},
        {"one extra skin", std::nullopt, true, 1, 0, true},
        {"tutorial not finished", std::nullopt, false, 3, 3, false},
        {"2 days 23 hours ago", 3 * 86400 - 3600, true, 1, 2, false},
        {"exactly 3 days ago", 3 * 86400, true, 1, 2, true},
        {"10 days ago", 10 * 86400, true, 1, 2, true},
        {"in the future", -5 * 86400, true, 1, 2, false},
    };
    for (const Case& c : cases) {
        // A store for each case, so that unlocks and dates do not carry over to the next one.
        mew::PreferenceStore fresh("");
        PlayerPrefsManager::SetStore(&fresh);
        if (c.tutorialDone) PlayerPrefsManager::SetPlayerFinishedTutorial();
        // Starts at 1 because entry 0 is unlocked from the first launch and is not an extra.
        for (int i = 1; i <= c.extraSkins; ++i)
            PlayerPrefsManager::unlockSkin(i, 1);
        for (int i = 1; i <= c.extraFaces; ++i)
            PlayerPrefsManager::unlockFace(i, 1);
        std::string stored;
        if (c.storedSecondsAgo) {
            // The sign is turned round: 259200 seconds ago becomes a date 3 days back, and -432000
            // one 5 days ahead.
            stored = BigNumberFormatter::getStringFromDateTime(
                mew::DeviceClock::Now().AddSeconds(-*c.storedSecondsAgo));
            // Written straight to the key, since SetReviewDate would store the present time.
            fresh.SetString(PlayerPrefsManager::REVIEW_DATE_KEY, stored);
        }

        // Offline the decision falls within this call, so no frames are run before the result is
        // read.
        checker->CheckReviewPopup();
        const std::string after = PlayerPrefsManager::GetReviewDate();
        if (c.recorded)
            EXPECT_EQ(after, BigNumberFormatter::getStringFromDateTime(mew::DeviceClock::Now())) << c.what;
        else
            EXPECT_EQ(after, stored) << c.what;
        // Bound back before `fresh` is destroyed at the end of the round.
        PlayerPrefsManager::SetStore(&store);
    }
}

TEST_F(TimeServices, OnlineReviewCheckUsesTheServerTime) {
    // The phone says one day since the last reminder; the server says four.
    mewtest::RefServer server(ServerAt(kPhoneTime.AddSeconds(3 * 86400)));
    AddTimeHandler(server.Url("/server-tools/ServerTime.php"), server.CaFile());
    auto* checker = AddChecker(server.Url("/probe"), server.CaFile());
    // Without this wait the check would count as offline and go by the phone: one day, too soon,
    // and the date would stay unchanged.
    ASSERT_TRUE(RunUntil([&] { return checker->hasInternetConnection(); }));

    PlayerPrefsManager::SetPlayerFinishedTutorial();
    PlayerPrefsManager::unlockSkin(5, 1);
    const std::string stored = BigNumberFormatter::getStringFromDateTime(kPhoneTime.AddSeconds(-86400));
    store.SetString(PlayerPrefsManager::REVIEW_DATE_KEY, stored);

    checker->CheckReviewPopup();
    EXPECT_EQ(PlayerPrefsManager::GetReviewDate(), stored) << "decided only when the server answers";
    ASSERT_TRUE(RunUntil([&] { return PlayerPrefsManager::GetReviewDate() != stored; }));
    // The date kept is the phone's own.
    const auto recorded = BigNumberFormatter::getDateTimeFromString(PlayerPrefsManager::GetReviewDate());
    ASSERT_TRUE(recorded);
    // The server's time lies 259200 seconds ahead of the phone's, so a date taken from it would
    // miss this limit by far.
    EXPECT_LT(DateTime::SecondsBetween(kPhoneTime, *recorded), 3600);
}
