// Servers on PostgreSQL: several processes on one database and one port, the database restarted under
// them, lost while serving and unreachable at start.
#include "support/LocalServers.h"
#include "support/PostgresCluster.h"
#include "support/RawClients.h"
#include "support/ServeProcess.h"

#include "app/server/CodeStore.h"
#include "platform/os/Md5.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace server_postgres_test {

using mewtest::PostgresCluster;

std::string Query(const std::string& code) {
    return "/mewstack/pcoder.php?code=" + code + "&hash=" + mew::Md5::Hex(mewtest::kTestSecret);
}

int StatusOf(const std::string& answer) {
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// Four `mewstack-server serve` processes on one PostgreSQL database, sharing one port.
struct FourServers {
    mewtest::TempDir dir;
    std::vector<std::unique_ptr<mewtest::ServeProcess>> servers;
    int port = 0;

    explicit FourServers(const std::string& database) {
        const std::string secret = (dir.path() / "secret").string();
        std::ofstream(secret) << mewtest::kTestSecret << "\n";
        for (int i = 0; i < 4; ++i) {
            servers.push_back(std::make_unique<mewtest::ServeProcess>(std::vector<std::string>{
                "serve", "--port", std::to_string(port), "--reuse-port", "--database", database, "--data-dir",
                dir.path().string(), "--secret-file", secret, "--rate-limit", "0", "--store-threads", "2"}));
            if (i == 0) port = servers[0]->port;
        }
    }
    bool Up() const {
        for (const auto& s : servers)
            if (s->port != port || port == 0) return false;
        return true;
    }
};

// 70 players, each from an address of its own, redeem a code limited to 50 uses at once through four
// servers; a player whose request fails (a 503 while the database restarts, a dropped connection)
// tries again, as the game lets them. Exactly 50 grants and 20 refusals; the database agrees.
void RedeemFiftyOfSeventy(PostgresCluster& cluster, bool restartInTheMiddle) {
    const std::string database = cluster.NewDatabase(restartInTheMiddle ? "restarted" : "steady");
    const auto added =
        mewtest::RunServerCommand("codes add FIFTY c:1 --max-uses 50 --database '" + database + "'");
    ASSERT_EQ(added.exitCode, 0) << added.out;
    FourServers four(database);
    ASSERT_TRUE(four.Up());

    std::atomic<int> granted{0}, refused{0}, retries{0}, other{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> players;
    players.reserve(70);
    for (int i = 0; i < 70; ++i)
        players.emplace_back([&, i] {
            std::mt19937 random(static_cast<unsigned>(i));
            while (!go)
                std::this_thread::yield();
            // Spread over a few hundred milliseconds, so the restart falls among them.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
            const std::string from = "127.0.1." + std::to_string(1 + i);
            for (int attempt = 0; attempt < 400; ++attempt) {
                const auto r = mewtest::TlsGetOnce(four.port, Query("FIFTY"), from, 5000);
                const std::string body = mewtest::BodyOf(r.answer);
                if (StatusOf(r.answer) == 200 && (body == "c:1" || body == "0")) {
                    (body == "c:1" ? granted : refused)++;
                    return;
                }
                if (StatusOf(r.answer) != 503 && StatusOf(r.answer) != 0) ++other;
                ++retries;
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        });
    go = true;
    if (restartInTheMiddle) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(cluster.Stop());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(cluster.Start());
    }
    for (auto& t : players)
        t.join();
    EXPECT_EQ(granted.load(), 50);
    EXPECT_EQ(refused.load(), 20);
    EXPECT_EQ(other.load(), 0) << "answers other than the grant, the refusal or 503";
    std::string error;
    auto store = mew::server::CodeStore::Open(database, {}, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(store->List().size(), 1u);
    EXPECT_EQ(store->List()[0].uses, 50);
    EXPECT_EQ(store->Redemptions("FIFTY"), 50);
    if (restartInTheMiddle) {
        EXPECT_GT(retries.load(), 0) << "the restart fell outside the redemptions";
    }
}

TEST(ServersOnPostgres, FourProcessesGrantACodeExactlyItsUses) {
    PostgresCluster cluster;
    if (!cluster.Installed()) GTEST_SKIP() << cluster.Why();
    ASSERT_TRUE(cluster.Ok()) << cluster.Why();
    RedeemFiftyOfSeventy(cluster, false);
}

TEST(ServersOnPostgres, FourProcessesGrantACodeExactlyItsUsesThroughARestart) {
    PostgresCluster cluster;
    if (!cluster.Installed()) GTEST_SKIP() << cluster.Why();
    ASSERT_TRUE(cluster.Ok()) << cluster.Why();
    RedeemFiftyOfSeventy(cluster, true);
}

// The database goes away while a server runs: code requests answer 503 at once, the time and the
// probe go on; it comes back and the server with it, by itself. A database that is not there at
// start stops the server with a clear message and a failing exit code.
TEST(ServersOnPostgres, LostWhileServingAndAwayAtStart) {
    PostgresCluster cluster;
    if (!cluster.Installed()) GTEST_SKIP() << cluster.Why();
    ASSERT_TRUE(cluster.Ok()) << cluster.Why();
    const std::string database = cluster.NewDatabase("served");
    mew::server::ServerOptions options;
    options.database = database;
    options.rateLimit = 0;
    mewtest::RefServer server(options);
    {
        std::string error;
        auto store = mew::server::CodeStore::Open(database, {}, &error);
        ASSERT_TRUE(store->Add("BACK", "t:2", &error)) << error;
    }
    EXPECT_EQ(mewtest::BodyOf(mewtest::TlsGetOnce(server.Port(), Query("BACK")).answer), "t:2");

    ASSERT_TRUE(cluster.Stop());
    for (int i = 0; i < 3; ++i) {
        const auto r = mewtest::TlsGetOnce(server.Port(), Query("BACK"));
        EXPECT_EQ(StatusOf(r.answer), 503) << r.answer;
        EXPECT_NE(mewtest::BodyOf(r.answer), "0");
    }
    EXPECT_TRUE(mewtest::TlsGetOnce(server.Port(), "/probe?format=0").ok);
    EXPECT_TRUE(mewtest::TlsGetOnce(server.Port(), "/server-tools/ServerTime.php").ok);

    // Away at start: the server and the admin commands say so and fail.
    {
        mewtest::TempDir dir;
        mew::server::ServerOptions away = options;
        away.dataDir = dir.path();
        away.secret = mewtest::kTestSecret;
        std::string error;
        EXPECT_FALSE(mew::server::MewServer(away).Start(&error));
        EXPECT_NE(error.find("cannot reach the code database"), std::string::npos) << error;
        const auto list = mewtest::RunServerCommand("codes list --database '" + database + "'", true);
        EXPECT_EQ(list.exitCode, 1);
        EXPECT_NE(list.out.find("cannot reach the code database"), std::string::npos) << list.out;
        setenv("MEWSTACK_PROMO_SECRET", mewtest::kTestSecret, 1);
        const auto serve = mewtest::RunServerCommand(
            "serve --port 0 --data-dir " + dir.path().string() + " --database '" + database + "'", true);
        unsetenv("MEWSTACK_PROMO_SECRET");
        EXPECT_EQ(serve.exitCode, 1);
        EXPECT_NE(serve.out.find("cannot reach the code database"), std::string::npos) << serve.out;
    }

    ASSERT_TRUE(cluster.Start());
    std::string body;
    for (int i = 0; i < 100 && body != "t:2"; ++i) {
        body = mewtest::BodyOf(mewtest::TlsGetOnce(server.Port(), Query("BACK")).answer);
        if (body != "t:2") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(body, "t:2") << "the server did not reconnect";
}

// Two servers on one database share one budget per client: the limit holds however the requests
// are spread over them; another address has its own.
TEST(ServersOnPostgres, TheRateLimitHoldsAcrossServers) {
    PostgresCluster cluster;
    if (!cluster.Installed()) GTEST_SKIP() << cluster.Why();
    ASSERT_TRUE(cluster.Ok()) << cluster.Why();
    mew::server::ServerOptions options;
    options.database = cluster.NewDatabase("limited");
    options.rateLimit = 3;
    options.rateWindowSeconds = 3600;
    mewtest::RefServer first(options), second(options);
    const int ports[] = {first.Port(), second.Port(), first.Port(), second.Port(), first.Port()};
    const int expected[] = {200, 200, 200, 429, 429};
    for (size_t i = 0; i < 5; ++i) {
        const auto r = mewtest::TlsGetOnce(ports[i], Query("ANY"));
        EXPECT_EQ(StatusOf(r.answer), expected[i]) << i << ": " << r.answer.substr(0, 60);
    }
    EXPECT_EQ(StatusOf(mewtest::TlsGetOnce(second.Port(), Query("ANY"), "127.0.0.9").answer), 200);
    EXPECT_TRUE(mewtest::TlsGetOnce(first.Port(), "/probe?format=0").ok) << "the probe is not limited";
}

// The admin commands work the same against PostgreSQL.
TEST(ServersOnPostgres, TheCodesCommandsManageCodesInPostgres) {
    PostgresCluster cluster;
    if (!cluster.Installed()) GTEST_SKIP() << cluster.Why();
    ASSERT_TRUE(cluster.Ok()) << cluster.Why();
    const std::string db = " --database '" + cluster.NewDatabase("admin") + "'";
    EXPECT_EQ(mewtest::RunServerCommand("codes add mewstack100 c:100" + db).exitCode, 0);
    EXPECT_EQ(
        mewtest::RunServerCommand("codes add SPRING c:5 --max-uses 3 --expires 2025-04-30" + db).exitCode, 0);
    EXPECT_EQ(mewtest::RunServerCommand("codes add BROKEN q:1" + db).exitCode, 2);
    EXPECT_EQ(mewtest::RunServerCommand("codes list" + db).out,
              "MEWSTACK100 c:100 uses-left:unlimited\nSPRING c:5 uses-left:3/3 expires:2025-04-30\n");
    EXPECT_EQ(mewtest::RunServerCommand("codes remove SPRING" + db).exitCode, 0);
    EXPECT_EQ(mewtest::RunServerCommand("codes remove SPRING" + db).exitCode, 1);
    EXPECT_EQ(mewtest::RunServerCommand("codes list" + db).out, "MEWSTACK100 c:100 uses-left:unlimited\n");
}

} // namespace server_postgres_test
