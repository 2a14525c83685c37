#pragma once
// Hostile crowds for the server's tests and its load benchmark, each on a thread of its own: silent
// connections, drip-fed ClientHellos and blank-line floods, every one reconnected as soon as the
// server closes it.
#include "support/RawClients.h"

#include <openssl/ssl.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace mewtest {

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
                if (s.fd < 0 || ClosedByPeer(s.fd)) {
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

// Clients that finish their handshake and then send blank lines as fast as they can, forever,
// reconnecting when the server closes them.
class BlankLineFlood {
public:
    BlankLineFlood(int port, std::string from, int clients)
        : m_port(port), m_from(std::move(from)), m_fds(static_cast<size_t>(clients)) {
        for (auto& fd : m_fds)
            fd = -1;
        for (int i = 0; i < clients; ++i)
            m_threads.emplace_back([this, i] { Run(m_fds[static_cast<size_t>(i)]); });
    }
    ~BlankLineFlood() {
        m_stop = true;
        // Unblocks a client in the middle of a write.
        for (auto& fd : m_fds)
            if (const int f = fd.load(); f >= 0) ::shutdown(f, SHUT_RDWR);
        for (auto& t : m_threads)
            t.join();
    }
    size_t Refused() const { return m_refused; } // answers 431 seen
    size_t Connections() const { return m_connections; }

private:
    void Run(std::atomic<int>& current) {
        std::string block;
        for (int i = 0; i < 8192; ++i)
            block += "\r\n";
        SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
        while (!m_stop) {
            const int fd = ConnectFrom(m_from, m_port, true, 2000);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            current = fd;
            if (m_stop) ::shutdown(fd, SHUT_RDWR);
            SSL* ssl = SSL_new(ctx);
            SSL_set_fd(ssl, fd);
            if (SSL_connect(ssl) == 1) {
                ++m_connections;
                while (!m_stop && SSL_write(ssl, block.data(), static_cast<int>(block.size())) > 0) {
                    if (ClosedByPeer(fd)) break;
                }
                char buf[512];
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n > 0 && std::string(buf, static_cast<size_t>(n)).find(" 431 ") != std::string::npos)
                    ++m_refused;
            }
            SSL_free(ssl);
            current = -1;
            ::close(fd);
        }
        SSL_CTX_free(ctx);
    }

    int m_port;
    std::string m_from;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_refused{0}, m_connections{0};
    std::vector<std::atomic<int>> m_fds;
    std::vector<std::thread> m_threads;
};

inline std::vector<std::string> LoopbackAddresses(int first, int count) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back("127.0." + std::to_string((first + i) / 250) + "." +
                      std::to_string(1 + (first + i) % 250));
    return out;
}

inline bool RaiseFileLimit(rlim_t wanted) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
    if (files.rlim_cur >= wanted) return true;
    files.rlim_cur = std::min(files.rlim_max, wanted);
    return setrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= wanted;
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace mewtest
