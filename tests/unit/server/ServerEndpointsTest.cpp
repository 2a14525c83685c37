#include "support/LocalServers.h"
#include "support/RawClients.h"

#include "app/server/CodeStore.h"
#include "platform/os/Md5.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

using mewtest::PollUntilDone;
using mewtest::RefServer;

namespace {

// Only the code is escaped, which the quotes and spaces of a case such as ' OR '1'='1 need. The
// hash goes in as given, so callers must pass text that is valid in a query.
std::string CodeQuery(const std::string& code, const std::string& hash) {
    return "/mewstack/pcoder.php?code=" + mew::HttpClient::EscapeQueryValue(code) + "&hash=" + hash;
}

struct Reply {
    long status;
    std::string body;
};

// Waits for the request to finish, then copies the results, so the Reply outlives the request
// object.
Reply Fetch(mew::HttpClient& client, const std::string& url) {
    auto r = client.Get(url);
    PollUntilDone(*r);
    return {r->status(), r->body()};
}

// Sends raw bytes over TLS and returns whatever the server answers before closing (or a short wait).
std::string RawExchange(int port, const std::string& bytes) {
    // An OpenSSL client context does not verify the peer by default, so the self-signed
    // certificate needs no setting up here.
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    BIO* bio = BIO_new_ssl_connect(ctx);
    BIO_set_conn_hostname(bio, ("127.0.0.1:" + std::to_string(port)).c_str());
    std::string answer;
    if (BIO_do_connect(bio) == 1) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // Sends at most 16384 bytes at a time, the most one TLS record carries, and moves on
            // by what was really written.
            const int n = BIO_write(bio, bytes.data() + sent,
                                    static_cast<int>(std::min<size_t>(16384, bytes.size() - sent)));
            // The server may refuse and close while a long request is still being sent. Reading
            // goes on regardless, to pick up an answer already on its way.
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        char buf[4096];
        int n;
        while ((n = BIO_read(bio, buf, sizeof buf)) > 0) {
            answer.append(buf, static_cast<size_t>(n));
            // The end of the headers is enough, as callers look for the status. Waiting for a
            // close could take long on a connection that is kept alive.
            if (answer.find("\r\n\r\n") != std::string::npos) break;
        }
    }
    // Frees the whole chain, the TLS layer and the socket beneath it.
    BIO_free_all(bio);
    SSL_CTX_free(ctx);
    return answer;
}

} // namespace

TEST(PromoEndpoint, AnswersZeroOrTheRewardListAndRefusesBadDigests) {
    mew::server::ServerOptions options;
    // All ten cases come from one client, and with 0 none of them is turned away with 429.
    options.rateLimit = 0;
    RefServer server(options);
    {
        std::string error;
        // The server is already running when the codes are added, so it has to see changes made to
        // the table after its start.
        auto store = mew::server::CodeStore::Open(server.dir.path(), &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->Add("MEWSTACK100", "c:100", &error)) << error;
        ASSERT_TRUE(store->Add("KITTENS", "s:3,4,5@f:7@n:2@t:05", &error)) << error;
    }
    mew::HttpClient client(mewtest::TestOptions(server.CaFile()));
    const std::string good = mew::Md5::Hex(mewtest::kTestSecret);
    // The same digest in capitals, to show that hex digits are compared with regard to case,
    // unlike the code itself.
    std::string upper = good;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    struct Case {
        std::string query;
        long status;
        std::string body;
    };
    // An unknown code is a normal answer, 200 with "0", while a wrong, shortened or absent digest
    // gives 403. A request with a good digest but no code gives 400. Lists come back exactly as
    // stored: t:05 keeps its zero.
    const Case cases[] = {
        {CodeQuery("MEWSTACK100", good), 200, "c:100"},
        {CodeQuery("KITTENS", good), 200, "s:3,4,5@f:7@n:2@t:05"},
        {CodeQuery("kittens", good), 200, "s:3,4,5@f:7@n:2@t:05"},
        {CodeQuery("NOPE", good), 200, "0"},
        {CodeQuery("' OR '1'='1", good), 200, "0"},
        {CodeQuery("MEWSTACK100", mew::Md5::Hex("wrong!")), 403, "forbidden"},
        {CodeQuery("MEWSTACK100", upper), 403, "forbidden"},
        {CodeQuery("MEWSTACK100", good.substr(0, 31)), 403, "forbidden"},
        {"/mewstack/pcoder.php?code=MEWSTACK100", 403, "forbidden"},
        {"/mewstack/pcoder.php?hash=" + good, 400, "missing code"},
    };
    for (const Case& c : cases) {
        const Reply r = Fetch(client, server.Url(c.query));
        EXPECT_EQ(r.status, c.status) << c.query;
        EXPECT_EQ(r.body, c.body) << c.query;
    }
}

TEST(PromoEndpoint, LimitsRequestsPerClient) {
    mew::server::ServerOptions options;
    options.rateLimit = 3;
    // Ten minutes outlast the test, so the count cannot start afresh between requests.
    options.rateWindowSeconds = 600;
    RefServer server(options);
    mew::HttpClient client(mewtest::TestOptions(server.CaFile()));
    // ANY is not in the table. Its "0" answers still have status 200 and still use up the budget:
    // three pass and the fourth gets 429.
    const std::string url = server.Url(CodeQuery("ANY", mew::Md5::Hex(mewtest::kTestSecret)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Fetch(client, url).status, 200);
    EXPECT_EQ(Fetch(client, url).status, 429);
    // Wrong digests use up the same budget, so the digest cannot be guessed at speed either.
    EXPECT_EQ(Fetch(client, server.Url(CodeQuery("ANY", "x"))).status, 429);
    // The other endpoints are not limited.
    EXPECT_EQ(Fetch(client, server.Url("/probe?format=0")).status, 200);
}

TEST(ServerHardening, HostileRequestsAreRefusedAndServingGoesOn) {
    mew::server::ServerOptions options;
    options.connections.requestTimeoutMs = 1000; // clients that stall are dropped sooner
    RefServer server(options);
    struct Case {
        const char* what;
        std::string bytes;
        const char* status;
    };
    const Case cases[] = {
        {"garbage request line", "HELLO THERE\r\n\r\n", " 400 "},
        {"no HTTP version", "GET /probe\r\n\r\n", " 400 "},
        {"address too long", "GET /probe?x=" + std::string(4000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
         " 414 "},
        {"address beyond the library's limit",
         "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", " 414 "},
        {"huge declared body", "GET /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000\r\n\r\nabc",
         " 413 "},
        {"body beyond the payload bound",
         "GET /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'b'), " 413 "},
        {"bad content length", "GET /probe HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n", " 400 "},
        {"conflicting lengths",
         "GET /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\nhello", " 400 "},
        {"conflicting length list", "GET /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 0, 5\r\n\r\n",
         " 400 "},
        {"the same length twice",
         "GET /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\ncontent-length: 0\r\n\r\n", " 200 "},
        {"chunked body", "GET /probe HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         " 400 "},
        {"folded header", "GET /probe HTTP/1.1\r\nHost: x\r\nX-A: 1\r\n  folded\r\n\r\n", " 400 "},
        {"space before the colon", "GET /probe HTTP/1.1\r\nHost : x\r\n\r\n", " 400 "},
        {"another method", "POST /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", " 405 "},
        {"a few blank lines first", "\r\n\r\n\r\nGET /probe HTTP/1.1\r\nHost: x\r\n\r\n", " 200 "},
        {"blank lines beyond the head limit",
         [] {
             std::string lines;
             for (int i = 0; i < 5000; ++i)
                 lines += "\r\n";
             return lines + "GET /probe HTTP/1.1\r\nHost: x\r\n\r\n";
         }(),
         " 431 "},
    };
    for (const Case& c : cases) {
        const std::string answer = RawExchange(server.Port(), c.bytes);
        EXPECT_NE(answer.find(c.status), std::string::npos) << c.what << ": " << answer.substr(0, 60);
    }
    // An oversized header block is cut off rather than buffered (the answer may be a refusal or a close).
    RawExchange(server.Port(), "GET /probe HTTP/1.1\r\nX-Big: " + std::string(100000, 'h') + "\r\n\r\n");
    RawExchange(server.Port(), "not even http, just noise \x01\x02\x03");

    mew::HttpClient client(mewtest::TestOptions(server.CaFile()));
    const Reply after = Fetch(client, server.Url("/server-tools/ServerTime.php"));
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body.size(), 19u);
}

// 200 redemptions at once of a code with 5 uses, split over two servers on the same code table:
// exactly 5 are granted, the rest get "0", and the table counts 5.
TEST(PromoEndpoint, ALimitedCodeIsGrantedExactlyAsOftenAsItAllows) {
    mew::server::ServerOptions options;
    options.rateLimit = 0;
    RefServer first(options);
    options.dataDir = first.dir.path();
    options.secret = mewtest::kTestSecret;
    mew::server::MewServer second(options);
    std::string error;
    ASSERT_TRUE(second.Start(&error)) << error;
    {
        auto store = mew::server::CodeStore::Open(first.dir.path(), &error);
        ASSERT_TRUE(store->Add("FIVE", "c:50", &error, 5)) << error;
    }
    const std::string query = CodeQuery("FIVE", mew::Md5::Hex(mewtest::kTestSecret));
    std::atomic<int> granted{0}, refused{0}, other{0}, busy{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> clients;
    clients.reserve(200);
    for (int i = 0; i < 200; ++i)
        clients.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            // Two hundred players, each from an address of its own. A 503 (the other server held the
            // store's write lock longer than a redemption waits, as on a busy machine) grants nothing and
            // says "try again": the player does.
            std::string answer;
            for (int attempt = 0; attempt < 20; ++attempt) {
                answer = mewtest::TlsGetOnce(i % 2 ? second.Port() : first.Port(), query,
                                             "127.0." + std::to_string(1 + i / 250) + "." +
                                                 std::to_string(1 + i % 250))
                             .answer;
                if (answer.rfind("HTTP/1.1 503 ", 0) != 0) break;
                ++busy;
            }
            const std::string body = mewtest::BodyOf(answer);
            (body == "c:50" ? granted : body == "0" ? refused : other)++;
            if (body != "c:50" && body != "0")
                std::printf("unexpected answer: %s\n", answer.substr(0, 80).c_str());
        });
    go = true;
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(granted.load(), 5) << busy.load() << " answers were 503";
    EXPECT_EQ(refused.load(), 195);
    EXPECT_EQ(other.load(), 0);
    auto store = mew::server::CodeStore::Open(first.dir.path(), &error);
    ASSERT_EQ(store->List().size(), 1u);
    EXPECT_EQ(store->List()[0].uses, 5);
}

TEST(PromoEndpoint, ACodeWorksThroughItsLastDayOnly) {
    struct Case {
        const char* now;
        const char* body;
    };
    // The last day counts in full: one second before midnight still pays, midnight does not. The
    // third case shows that a code with an end date has no start date.
    const Case cases[] = {
        {"2025-03-31T23:59:59", "t:1"}, {"2025-04-01T00:00:00", "0"}, {"2024-01-01T00:00:00", "t:1"}};
    for (const Case& c : cases) {
        mew::server::ServerOptions options;
        options.now = mew::DateTime::ParseIso(c.now);
        // The clock must stand still, or 23:59:59 could turn into the next day before the request
        // arrives.
        options.fixedTime = true;
        RefServer server(options);
        std::string error;
        auto store = mew::server::CodeStore::Open(server.dir.path(), &error);
        // nullopt leaves the number of uses open, so only the date can make the answer "0".
        ASSERT_TRUE(store->Add("MARCH", "t:1", &error, std::nullopt, "2025-03-31")) << error;
        const auto r =
            mewtest::TlsGetOnce(server.Port(), CodeQuery("MARCH", mew::Md5::Hex(mewtest::kTestSecret)));
        EXPECT_EQ(mewtest::BodyOf(r.answer), c.body) << c.now;
    }
}

// The generated key is the owner's alone, whatever the umask and whatever was planted beforehand.
TEST(ServerTls, GeneratedKeyIsPrivateEvenWithAPlantedFile) {
    namespace fs = std::filesystem;
    mewtest::TempDir dir;
    const fs::path data = dir.path() / "server";
    fs::create_directories(data / "tls");
    fs::permissions(data / "tls", fs::perms(0700));
    std::ofstream(dir.path() / "elsewhere") << "keep me";
    fs::create_symlink(dir.path() / "elsewhere", data / "tls" / "key.pem.tmp");
    std::ofstream(data / "tls" / "cert.pem.tmp") << "planted";
    fs::permissions(data / "tls" / "cert.pem.tmp", fs::perms(0666));

    const mode_t old = umask(0);
    mew::server::TlsIdentity id;
    std::string error;
    const bool made = mew::server::TlsIdentity::EnsureSelfSigned(dir.path() / "fresh", &id, &error) &&
                      mew::server::TlsIdentity::EnsureSelfSigned(data, &id, &error);
    umask(old);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(fs::symlink_status(data / "tls" / "key.pem").permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_EQ(fs::symlink_status(data / "tls" / "key.pem").type(), fs::file_type::regular);
    EXPECT_EQ(fs::status(data / "tls" / "cert.pem").permissions() & fs::perms::all, fs::perms(0644));
    std::set<std::string> names; // no temporary file stays behind; the planted ones are left alone
    for (const auto& e : fs::directory_iterator(data / "tls"))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"cert.pem", "cert.pem.tmp", "key.pem", "key.pem.tmp"}));
    std::ifstream kept(dir.path() / "elsewhere");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    for (const fs::path& folder : {dir.path() / "fresh", dir.path() / "fresh" / "tls"})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms(0700)) << folder;
}

TEST(ServerTls, GeneratedCertificateIsKeptAcrossRestarts) {
    mewtest::TempDir dir;
    std::string first, second;
    // Each round starts a server on the same folder and destroys it at the end, so the second
    // start finds the first one's files.
    for (std::string* pem : {&first, &second}) {
        mew::server::ServerOptions options;
        options.dataDir = dir.path();
        options.secret = mewtest::kTestSecret;
        mew::server::MewServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        std::ifstream in(server.CertFile());
        *pem = std::string(std::istreambuf_iterator<char>(in), {});
        mew::HttpClient client(mewtest::TestOptions(server.CertFile().string()));
        // The certificate names localhost as well as 127.0.0.1.
        auto r = client.Get("https://localhost:" + std::to_string(server.Port()) + "/probe?format=0");
        PollUntilDone(*r);
        EXPECT_EQ(r->body(), "mewstack ok") << r->error();
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    const auto keyPerms = std::filesystem::status(dir.path() / "tls/key.pem").permissions();
    EXPECT_EQ(keyPerms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST(ServerStart, RefusesToStartWithoutASecretOrWithBrokenTls) {
    mewtest::TempDir dir;
    std::string error;
    mew::server::ServerOptions options;
    options.dataDir = dir.path();
    EXPECT_FALSE(mew::server::MewServer(options).Start(&error));
    EXPECT_NE(error.find("secret"), std::string::npos);

    // With the secret filled in, the missing certificate is what is left to stop the start.
    options.secret = mewtest::kTestSecret;
    options.certFile = dir.path() / "missing.pem";
    options.keyFile = dir.path() / "missing.key";
    EXPECT_FALSE(mew::server::MewServer(options).Start(&error));
    EXPECT_NE(error.find("certificate"), std::string::npos);
}

TEST(RewardList, AcceptsOnlyWellFormedLists) {
    struct Case {
        const char* list;
        bool ok;
    };
    const Case cases[] = {
        {"c:100", true}, {"s:0,80@f:42", true}, {"n-3@p_1@t 05", true},   {"s:81", false},   {"f:43", false},
        {"c:", false},   {"c:-5", false},       {"x:1", false},           {"c:100@", false}, {"0", false},
        {"", false},     {"s:1,,2", false},     {"c:99999999999", false}, {"c:1e3", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(mew::server::CodeStore::IsValidRewardList(c.list, &why), c.ok) << c.list << " " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.list;
        }
    }
}

// Another program holds the code database's write lock: a redemption answers 503 (the game shows a
// network error and the code stays usable), never "0"; the probe and the time answer meanwhile, from
// the same address, while the redemption still waits for the lock; once the lock goes, the code works.
TEST(PromoEndpoint, ALockedStoreAnswersUnavailableAndNeverHoldsUpTheProbe) {
    mew::server::ServerOptions options;
    options.rateLimit = 0;
    options.storeLockWaitMs = 1000;
    RefServer server(options);
    std::string error;
    {
        auto store = mew::server::CodeStore::Open(server.dir.path(), &error);
        ASSERT_TRUE(store->Add("LOCKED", "c:7", &error, 1)) << error;
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((server.dir.path() / "codes.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const std::string query = CodeQuery("LOCKED", mew::Md5::Hex(mewtest::kTestSecret));
    std::atomic<bool> redeemed{false};
    mewtest::TlsGet locked;
    std::thread redeem([&] {
        locked = mewtest::TlsGetOnce(server.Port(), query);
        redeemed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the redemption waits for the lock
    const auto probe = mewtest::TlsGetOnce(server.Port(), "/probe?format=0");
    const auto time = mewtest::TlsGetOnce(server.Port(), "/server-tools/ServerTime.php");
    const bool stillWaiting = !redeemed;
    redeem.join();
    EXPECT_TRUE(probe.ok) << probe.answer;
    EXPECT_TRUE(time.ok) << time.answer;
    EXPECT_TRUE(stillWaiting) << "the probe waited for the code store";
    EXPECT_EQ(locked.answer.rfind("HTTP/1.1 503 ", 0), 0u) << locked.answer;
    EXPECT_NE(mewtest::BodyOf(locked.answer), "0");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(mewtest::BodyOf(mewtest::TlsGetOnce(server.Port(), query).answer), "c:7");
    EXPECT_EQ(mewtest::BodyOf(mewtest::TlsGetOnce(server.Port(), query).answer), "0");
}
