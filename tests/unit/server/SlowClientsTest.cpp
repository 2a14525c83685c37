// The server under clients that connect and say nothing, or drip a byte now and then: it keeps serving
// everyone else, and its deadlines and caps close what costs without giving.
#include "support/LocalServers.h"
#include "support/RawClients.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using mewtest::ClientHelloBytes;
using mewtest::ConnectFrom;
using mewtest::RefServer;
using mewtest::TlsGetOnce;
using mewtest::WaitClosed;

namespace {

// Connections that a client keeps open, reconnecting whenever the server closes one. Idle ones send
// nothing; drip-fed ones send their TLS ClientHello one byte per `dripMs`.
class SlowCrowd {
public:
    SlowCrowd(int port, std::vector<std::string> addresses, size_t count, int dripMs)
        : m_port(port), m_addresses(std::move(addresses)), m_hello(ClientHelloBytes()), m_dripMs(dripMs) {
        m_socks.resize(count);
        for (size_t i = 0; i < count; ++i)
            Open(i);
        m_thread = std::thread([this] { Run(); });
    }
    ~SlowCrowd() {
        m_stop = true;
        m_thread.join();
        for (Sock& s : m_socks)
            if (s.fd >= 0) ::close(s.fd);
    }
    size_t Reconnects() const { return m_reconnects; }

private:
    struct Sock {
        int fd = -1;
        size_t sent = 0;
    };
    void Open(size_t i) { m_socks[i] = {ConnectFrom(m_addresses[i % m_addresses.size()], m_port), 0}; }
    void Run() {
        auto nextDrip = std::chrono::steady_clock::now();
        while (!m_stop) {
            const bool drip = m_dripMs > 0 && std::chrono::steady_clock::now() >= nextDrip;
            if (drip) nextDrip += std::chrono::milliseconds(m_dripMs);
            for (size_t i = 0; i < m_socks.size(); ++i) {
                Sock& s = m_socks[i];
                if (s.fd < 0 || mewtest::ClosedByPeer(s.fd)) {
                    if (s.fd >= 0) ::close(s.fd);
                    Open(i);
                    ++m_reconnects;
                    continue;
                }
                if (drip && s.sent < m_hello.size() &&
                    ::send(s.fd, m_hello.data() + s.sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                    ++s.sent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    int m_port;
    std::vector<std::string> m_addresses;
    std::string m_hello;
    int m_dripMs;
    std::vector<Sock> m_socks;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_reconnects{0};
    std::thread m_thread;
};

std::vector<std::string> LoopbackAddresses(int first, int count) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back("127.0.0." + std::to_string(first + i));
    return out;
}

bool RaiseFileLimit(rlim_t wanted) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
    if (files.rlim_cur >= wanted) return true;
    files.rlim_cur = std::min(files.rlim_max, wanted);
    return setrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= wanted;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

// 1000 idle connections from a hundred addresses and 100 that drip-feed their handshake from ten more,
// all reconnecting as soon as the server closes them: more than the server's cap in all. Every one of
// the good client's requests must still be answered. The latencies are printed (the figures in the
// README come from here); only generous bounds are asserted.
TEST(SlowClients, AThousandIdleAndAHundredDrippingDoNotDenyService) {
    if (!RaiseFileLimit(4096)) GTEST_SKIP() << "needs 4096 open files";
    RefServer server;
    SlowCrowd idle(server.Port(), LoopbackAddresses(2, 100), 1000, 0);
    SlowCrowd drip(server.Port(), LoopbackAddresses(102, 10), 100, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the crowd is in place

    std::vector<double> ms;
    size_t failed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < end) {
        const auto r = TlsGetOnce(server.Port(), "/server-tools/ServerTime.php");
        if (r.ok && mewtest::BodyOf(r.answer).size() == 19 && r.ms < 10000)
            ms.push_back(r.ms);
        else if (++failed <= 5)
            std::printf("failed request after %.1f ms: \"%s\"\n", r.ms, r.answer.substr(0, 40).c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto& stats = server.server->Stats();
    std::printf(
        "slow clients: %zu good requests, %zu failed, p50 %.1f ms, p99 %.1f ms, max %.1f ms; "
        "server closed %zu at deadlines, evicted %zu, refused %zu; crowd reconnected %zu + %zu times\n",
        ms.size(), failed, ms.empty() ? 0 : Percentile(ms, 0.5), ms.empty() ? 0 : Percentile(ms, 0.99),
        ms.empty() ? 0 : Percentile(ms, 1.0), stats.timedOut.load(), stats.evicted.load(),
        stats.refused.load(), idle.Reconnects(), drip.Reconnects());
    EXPECT_EQ(failed, 0u);
    EXPECT_GE(ms.size(), 20u);
    // The crowd was really there and really costly: deadlines and caps had to close its connections.
    EXPECT_GT(stats.timedOut.load() + stats.evicted.load(), 1000u);
    EXPECT_LE(stats.open.load(), 1024u);
}

// Each deadline counts from the start of its phase, so a byte now and then does not extend it.
TEST(SlowClients, DeadlinesHoldAgainstDrippingBytes) {
    mew::server::ServerOptions options;
    options.connections.handshakeTimeoutMs = 300;
    options.connections.requestTimeoutMs = 600;
    RefServer server(options);
    const std::string hello = ClientHelloBytes();

    // A handshake fed a byte every 100 ms would take half a minute.
    const int handshake = ConnectFrom("127.0.0.1", server.Port());
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    for (size_t i = 0; i < hello.size() && !closed; ++i) {
        ::send(handshake, hello.data() + i, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        closed = WaitClosed(handshake, 100);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ::close(handshake);

    // A request head that never ends, one byte every 50 ms after a quick handshake.
    const int fd = ConnectFrom("127.0.0.1", server.Port(), true);
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    ASSERT_EQ(SSL_connect(ssl), 1);
    const std::string head = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(400, 'z');
    closed = false;
    for (size_t i = 0; i < head.size() && !closed; ++i) {
        if (SSL_write(ssl, head.data() + i, 1) != 1) break;
        closed = WaitClosed(fd, 50);
    }
    EXPECT_TRUE(closed || WaitClosed(fd, 2000)) << "the request deadline did not close the connection";
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    ::close(fd);
    EXPECT_GE(server.server->Stats().timedOut.load(), 2u);
}

// At an address's cap, the oldest connection that has not sent a request makes room for the new one.
TEST(SlowClients, ANewClientPushesOutTheOldestSilentConnectionOfItsAddress) {
    mew::server::ServerOptions options;
    options.connections.maxPerAddress = 4;
    options.connections.maxConnections = 6;
    options.connections.handshakeTimeoutMs = 30000;
    RefServer server(options);
    std::vector<int> silent;
    for (int i = 0; i < 4; ++i) {
        silent.push_back(ConnectFrom("127.0.0.1", server.Port()));
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // so their ages differ
    }
    // Two more from elsewhere fill the server.
    const int other1 = ConnectFrom("127.0.0.9", server.Port());
    const int other2 = ConnectFrom("127.0.0.9", server.Port());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto r = TlsGetOnce(server.Port(), "/probe?format=0");
    EXPECT_TRUE(r.ok) << r.answer;
    EXPECT_TRUE(WaitClosed(silent[0], 2000)) << "the oldest silent connection stays";
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(mewtest::ClosedByPeer(silent[static_cast<size_t>(i)])) << i;
    EXPECT_GE(server.server->Stats().evicted.load(), 1u);
    EXPECT_LE(server.server->Stats().open.load(), 6u);
    for (int fd : silent)
        ::close(fd);
    ::close(other1);
    ::close(other2);
}
