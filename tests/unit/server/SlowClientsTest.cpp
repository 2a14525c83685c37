// The server under clients that connect and say nothing, drip a byte now and then, or flood it with
// blank lines: it keeps serving everyone else, and its deadlines and caps close what costs without
// giving. Deadlines run on a test clock; the long loads with their figures are in
// bench/bench_server_crowd.cpp.
#include "support/LocalServers.h"
#include "support/ManualClock.h"
#include "support/RawClients.h"
#include "support/SlowCrowd.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using mewtest::ClientHelloBytes;
using mewtest::ConnectFrom;
using mewtest::ManualClock;
using mewtest::RefServer;
using mewtest::TlsGetOnce;
using mewtest::WaitClosed;
using namespace std::chrono_literals;

namespace {

// Waits (on the real clock, briefly) for what the server's threads do on their own.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Long enough for the loops to sweep once after the test clock moved (they sweep every 50 ms).
void LetTheLoopsSweep() {
    std::this_thread::sleep_for(150ms);
}

// Good requests, one fresh TLS connection each; the failures, printed.
size_t FailedGoodRequests(int port, int count, const std::string& from = "127.0.0.1") {
    size_t failed = 0;
    for (int i = 0; i < count; ++i) {
        const auto r = TlsGetOnce(port, "/server-tools/ServerTime.php", from);
        if (r.ok && mewtest::BodyOf(r.answer).size() == 19) continue;
        if (++failed <= 3)
            std::printf("failed good request after %.1f ms: \"%s\"\n", r.ms, r.answer.substr(0, 40).c_str());
    }
    return failed;
}

} // namespace

// Each deadline counts from the start of its phase on the server's clock, so a byte now and then does
// not extend it: the handshake's 3 s, the whole request's 5 s, the idle kept-alive wait's 2 s.
TEST(SlowClients, DeadlinesHoldAgainstDrippingBytes) {
    auto clock = ManualClock::Make();
    mew::server::ServerOptions options;
    options.clock = clock;
    RefServer server(options);
    const auto& stats = server.server->Stats();

    // A handshake fed a byte every 100 ms would take half a minute.
    const std::string hello = ClientHelloBytes();
    const int handshake = ConnectFrom("127.0.0.1", server.Port(), true);
    ::send(handshake, hello.data(), 1, MSG_NOSIGNAL);
    ASSERT_TRUE(WaitFor([&] { return stats.open.load() == 1; }));
    for (size_t i = 1; i < 30; ++i) {
        clock->Advance(100ms);
        ::send(handshake, hello.data() + i, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    LetTheLoopsSweep();
    EXPECT_FALSE(mewtest::ClosedByPeer(handshake)) << "closed before its deadline";
    clock->Advance(2000ms); // well past it, even if the server started the phase a little late
    EXPECT_TRUE(WaitClosed(handshake, 5000)) << "the handshake deadline did not close the connection";
    ::close(handshake);

    // A request head that never ends, a byte every 50 ms after a quick handshake; then, on another
    // connection, a whole request and an idle wait after its answer.
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    auto connect = [&](int* fd) {
        *fd = ConnectFrom("127.0.0.1", server.Port(), true);
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, *fd);
        const size_t handshakes = stats.handshakes.load();
        EXPECT_EQ(SSL_connect(ssl), 1);
        // The request's deadline counts from the server's end of the handshake: the test clock may only
        // move once the server has taken it in.
        EXPECT_TRUE(WaitFor([&] { return stats.handshakes.load() > handshakes; }));
        return ssl;
    };
    int fd = -1;
    SSL* ssl = connect(&fd);
    const std::string head = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(400, 'z');
    for (size_t i = 0; i < 98; ++i) {
        ASSERT_EQ(SSL_write(ssl, head.data() + i, 1), 1);
        clock->Advance(50ms);
    }
    LetTheLoopsSweep();
    EXPECT_FALSE(mewtest::ClosedByPeer(fd)) << "closed before its deadline";
    clock->Advance(2000ms); // well past it, even if the server started the phase a little late
    EXPECT_TRUE(WaitClosed(fd, 5000)) << "the request deadline did not close the connection";
    SSL_free(ssl);
    ::close(fd);

    ssl = connect(&fd);
    const std::string request = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_GT(SSL_write(ssl, request.data(), static_cast<int>(request.size())), 0);
    char buf[512];
    ASSERT_GT(SSL_read(ssl, buf, sizeof buf), 0);
    clock->Advance(1900ms);
    LetTheLoopsSweep();
    EXPECT_FALSE(mewtest::ClosedByPeer(fd)) << "an idle connection closed before its deadline";
    clock->Advance(2000ms); // well past it, even if the server started the phase a little late
    EXPECT_TRUE(WaitClosed(fd, 5000)) << "the idle deadline did not close the connection";
    SSL_free(ssl);
    ::close(fd);
    SSL_CTX_free(ctx);
    EXPECT_EQ(stats.timedOut.load(), 3u);
}

// At an address's cap, the oldest connection that has not sent anything makes room for the new one.
TEST(SlowClients, ANewClientPushesOutTheOldestSilentConnectionOfItsAddress) {
    auto clock = ManualClock::Make();
    mew::server::ServerOptions options;
    options.clock = clock;
    options.loops = 1;
    options.connections.deferAcceptSeconds = 0; // silent sockets come in at once
    options.connections.maxPerAddress = 4;
    options.connections.maxConnections = 6;
    RefServer server(options);
    const auto& stats = server.server->Stats();
    std::vector<int> silent;
    for (size_t i = 0; i < 4; ++i) {
        silent.push_back(ConnectFrom("127.0.0.1", server.Port()));
        ASSERT_TRUE(WaitFor([&] { return stats.open.load() == i + 1; }));
        clock->Advance(30ms); // so their ages differ
    }
    // Two more from elsewhere fill the server.
    const int other1 = ConnectFrom("127.0.0.9", server.Port());
    const int other2 = ConnectFrom("127.0.0.9", server.Port());
    ASSERT_TRUE(WaitFor([&] { return stats.open.load() == 6; }));

    const auto r = TlsGetOnce(server.Port(), "/probe?format=0");
    EXPECT_TRUE(r.ok) << r.answer;
    EXPECT_TRUE(WaitClosed(silent[0], 2000)) << "the oldest silent connection stays";
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(mewtest::ClosedByPeer(silent[i])) << i;
    EXPECT_FALSE(mewtest::ClosedByPeer(other1));
    EXPECT_EQ(stats.evicted.load(), 1u);
    EXPECT_LE(stats.open.load(), 6u);
    for (int fd : silent)
        ::close(fd);
    ::close(other1);
    ::close(other2);
}

// Ten times the connection cap of silent clients from many addresses, each reconnecting the moment it
// is pushed out, and as many drip-feeding their handshake from the good client's own address: the
// good client's requests all get through. The clock stands still, so only the caps make room.
TEST(SlowClients, CrowdsAtTenTimesTheCapDoNotLockGoodClientsOut) {
    if (!mewtest::RaiseFileLimit(8192)) GTEST_SKIP() << "needs 8192 open files";
    struct Case {
        const char* what;
        int addresses; // 0: the good client's own address
        size_t count;
        int dripMs;
    };
    const Case cases[] = {
        {"silent, from 64 addresses", 64, 640, 0},
        {"dripping, from the good client's address", 0, 640, 20},
    };
    for (const Case& c : cases) {
        auto clock = ManualClock::Make();
        mew::server::ServerOptions options;
        options.clock = clock;
        options.connections.maxConnections = 64;
        options.connections.maxPerAddress = 32;
        RefServer server(options);
        const auto& stats = server.server->Stats();
        mewtest::SlowCrowd crowd(server.Port(),
                                 c.addresses ? mewtest::LoopbackAddresses(10, c.addresses)
                                             : std::vector<std::string>{"127.0.0.1"},
                                 c.count, c.dripMs);
        // The crowd is in place (connected, and dripping into the server where it drips).
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(FailedGoodRequests(server.Port(), 30), 0u)
            << c.what << ": evicted " << stats.evicted.load() << ", refused " << stats.refused.load();
        if (c.dripMs) {
            EXPECT_GT(stats.evicted.load(), c.count / 2) << c.what << ": the crowd never filled the server";
        }
        EXPECT_LE(stats.open.load(), 64u) << c.what;
        EXPECT_EQ(stats.timedOut.load(), 0u) << c.what;
    }
}

// Clients that send nothing but blank lines, as fast as they can, are cut off at the head limit
// (431) and reconnect; meanwhile every good request is answered.
TEST(SlowClients, BlankLineFloodsAreCutAtTheHeadLimit) {
    RefServer server;
    mewtest::BlankLineFlood flood(server.Port(), "127.0.0.7", 4);
    // Each flooding client was cut off and came back at least once.
    EXPECT_TRUE(WaitFor([&] { return flood.Connections() >= 8; })) << flood.Connections();
    EXPECT_EQ(FailedGoodRequests(server.Port(), 20), 0u);
}
