// One table of cases for both code stores: the SQLite file and PostgreSQL (a throwaway cluster).
#include "support/LocalServers.h"
#include "support/PostgresCluster.h"

#include "app/server/CodeStore.h"
#include "app/server/PostgresCodeStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// A named namespace: the unity build puts other tests' helpers beside these.
namespace code_store_test {

using mew::DateTime;
using mew::server::CodeStore;
using Outcome = mew::server::Redemption::Outcome;

DateTime Day(const char* iso) {
    return *DateTime::ParseIso(std::string(iso) + "T12:00:00");
}

const DateTime kToday = Day("2025-03-15");

// One backend's fresh store per case, and a way to reach its tables behind the store's back.
struct Backend {
    const char* name;
    std::function<std::string(int index)> fresh; // the --database value of a new, empty store
    std::function<bool(const std::string& database, const std::string& sql)> exec;
};

bool SqliteExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool PostgresExec(const std::string& url, const std::string& sql) {
    PGconn* conn = PQconnectdb(url.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    PQfinish(conn);
    return ok;
}

struct StoreCase {
    const char* what;
    std::function<void(const std::string& database, const Backend& backend)> run;
};

std::unique_ptr<CodeStore> OpenStore(const std::string& database) {
    std::string error;
    auto store = CodeStore::Open(database, {}, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

const StoreCase kCases[] = {
    {"a limited code grants exactly its uses, each recorded",
     [](const std::string& db, const Backend&) {
         auto store = OpenStore(db);
         std::string error;
         ASSERT_TRUE(store->Add("three", "c:5", &error, 3)) << error;
         for (int i = 0; i < 3; ++i) {
             const auto r = store->Redeem("THREE", kToday, "10.0.0." + std::to_string(i));
             EXPECT_EQ(r.outcome, Outcome::Granted);
             EXPECT_EQ(r.rewards, "c:5");
         }
         EXPECT_EQ(store->Redeem("THREE", kToday, "10.0.0.9").outcome, Outcome::Refused);
         EXPECT_EQ(store->List()[0].uses, 3);
         EXPECT_EQ(store->Redemptions("THREE"), 3);
     }},
    {"a code works through its last day only; unknown codes are refused",
     [](const std::string& db, const Backend&) {
         auto store = OpenStore(db);
         std::string error;
         ASSERT_TRUE(store->Add("MARCH", "t:1", &error, std::nullopt, "2025-03-31")) << error;
         EXPECT_EQ(store->Redeem("MARCH", Day("2025-03-31"), "a").outcome, Outcome::Granted);
         EXPECT_EQ(store->Redeem("MARCH", Day("2025-04-01"), "a").outcome, Outcome::Refused);
         EXPECT_EQ(store->Redeem("NOPE", kToday, "a").outcome, Outcome::Refused);
         EXPECT_EQ(store->Redemptions("NOPE"), 0);
     }},
    {"replacing a code keeps its past uses; removing says whether it was there",
     [](const std::string& db, const Backend&) {
         auto store = OpenStore(db);
         std::string error;
         ASSERT_TRUE(store->Add("R", "c:1", &error, 5)) << error;
         store->Redeem("R", kToday, "a");
         store->Redeem("R", kToday, "b");
         ASSERT_TRUE(store->Add("r", "c:2", &error, 5)) << error;
         ASSERT_EQ(store->List().size(), 1u);
         EXPECT_EQ(store->List()[0].rewards, "c:2");
         EXPECT_EQ(store->List()[0].uses, 2);
         EXPECT_TRUE(store->Remove("r", &error));
         EXPECT_FALSE(store->Remove("R", &error));
         EXPECT_EQ(error, "") << "a missing code is not a failure";
         EXPECT_EQ(store->Redeem("R", kToday, "a").outcome, Outcome::Refused);
     }},
    {"the list is ordered and carries limits and days; bad input changes nothing",
     [](const std::string& db, const Backend&) {
         auto store = OpenStore(db);
         std::string error;
         ASSERT_TRUE(store->Add("B_2", "c:1", &error)) << error;
         ASSERT_TRUE(store->Add("A-1", "s:1,2@f:3", &error, 2, "2030-01-01")) << error;
         EXPECT_FALSE(store->Add("NO WAY", "c:1", &error));
         EXPECT_FALSE(store->Add("X", "q:1", &error));
         EXPECT_FALSE(store->Add("X", "c:1", &error, 0));
         EXPECT_FALSE(store->Add("X", "c:1", &error, std::nullopt, "2025-02-30"));
         const auto list = store->List(&error);
         ASSERT_EQ(list.size(), 2u) << error;
         EXPECT_EQ(list[0].code, "A-1");
         EXPECT_EQ(list[0].rewards, "s:1,2@f:3");
         EXPECT_EQ(list[0].maxUses, 2);
         EXPECT_EQ(list[0].expires, "2030-01-01");
         EXPECT_EQ(list[1].code, "B_2");
         EXPECT_EQ(list[1].maxUses, std::nullopt);
         EXPECT_EQ(list[1].expires, "");
     }},
    {"many threads on two stores of one database grant a limited code exactly its uses",
     [](const std::string& db, const Backend&) {
         auto first = OpenStore(db);
         auto second = OpenStore(db);
         std::string error;
         ASSERT_TRUE(first->Add("TEN", "c:10", &error, 10)) << error;
         std::atomic<int> granted{0}, refused{0}, other{0};
         std::vector<std::thread> threads;
         threads.reserve(16);
         for (int t = 0; t < 16; ++t)
             threads.emplace_back([&, t] {
                 CodeStore& store = t % 2 ? *first : *second;
                 for (int i = 0; i < 4; ++i) {
                     const auto r = store.Redeem("TEN", kToday, "client" + std::to_string(t));
                     (r.outcome == Outcome::Granted   ? granted
                      : r.outcome == Outcome::Refused ? refused
                                                      : other)++;
                 }
             });
         for (auto& t : threads)
             t.join();
         EXPECT_EQ(granted.load(), 10);
         EXPECT_EQ(refused.load() + other.load(), 54);
         EXPECT_EQ(first->List()[0].uses, 10);
         EXPECT_EQ(second->Redemptions("TEN"), 10);
     }},
    {"the schema version is kept; a store of a newer server is refused; data outlives the store",
     [](const std::string& db, const Backend& backend) {
         {
             auto store = OpenStore(db);
             EXPECT_EQ(store->SchemaVersion(), CodeStore::kSchemaVersion);
             std::string error;
             ASSERT_TRUE(store->Add("KEPT", "n:2", &error)) << error;
         }
         {
             auto again = OpenStore(db);
             ASSERT_EQ(again->List().size(), 1u);
             EXPECT_EQ(again->Redeem("KEPT", kToday, "a").rewards, "n:2");
         }
         ASSERT_TRUE(backend.exec(db, "UPDATE schema_version SET version = 99"));
         std::string error;
         EXPECT_FALSE(CodeStore::Open(db, {}, &error));
         EXPECT_NE(error.find("newer"), std::string::npos) << error;
     }},
};

TEST(CodeStores, OneTableOfCasesForBothStores) {
    mewtest::TempDir dir;
    mewtest::PostgresCluster cluster;
    std::vector<Backend> backends{
        {"sqlite", [&](int i) { return (dir.path() / ("codes-" + std::to_string(i) + ".sqlite3")).string(); },
         SqliteExec},
    };
    if (cluster.Installed()) {
        ASSERT_TRUE(cluster.Ok()) << cluster.Why();
        backends.push_back({"postgresql",
                            [&](int i) { return cluster.NewDatabase("case" + std::to_string(i)); },
                            PostgresExec});
    } else {
        std::printf("PostgreSQL cases skipped: %s\n", cluster.Why().c_str());
    }
    int index = 0;
    for (const Backend& backend : backends)
        for (const StoreCase& c : kCases) {
            SCOPED_TRACE(std::string(backend.name) + ": " + c.what);
            c.run(backend.fresh(index++), backend);
        }
    if (!cluster.Installed()) GTEST_SKIP() << cluster.Why();
}

// A file from before the schema had versions (codes without limits, no redemptions) is migrated in
// place: its codes stay, unlimited.
TEST(CodeStores, AnOldSqliteFileIsMigrated) {
    mewtest::TempDir dir;
    const std::string file = (dir.path() / "codes.sqlite3").string();
    ASSERT_TRUE(SqliteExec(file, "CREATE TABLE codes (code TEXT PRIMARY KEY NOT NULL, rewards TEXT NOT NULL);"
                                 "INSERT INTO codes VALUES ('OLD', 'c:9')"));
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->SchemaVersion(), CodeStore::kSchemaVersion);
    const auto list = store->List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].maxUses, std::nullopt);
    EXPECT_EQ(store->Redeem("OLD", kToday, "a").rewards, "c:9");
    EXPECT_EQ(store->Redemptions("OLD"), 1);
}

TEST(CodeStores, APasswordInTheAddressIsNeverShown) {
    using mew::server::PostgresCodeStore;
    EXPECT_EQ(PostgresCodeStore::Redact("postgresql://mew:s3cret@db.example:5432/codes"),
              "postgresql://mew:***@db.example:5432/codes");
    EXPECT_EQ(PostgresCodeStore::Redact("postgresql:///codes?host=/run&password=s3cret&user=mew"),
              "postgresql:///codes?host=/run&password=***&user=mew");
    EXPECT_EQ(PostgresCodeStore::Redact("postgresql://mew@db/codes"), "postgresql://mew@db/codes");
    std::string error;
    EXPECT_FALSE(CodeStore::Open(
        "postgresql://mew:s3cret@127.0.0.1:" + std::to_string(mewtest::ClosedPort()) + "/codes", {}, &error));
    EXPECT_NE(error.find("cannot reach the code database"), std::string::npos) << error;
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
}

} // namespace code_store_test
