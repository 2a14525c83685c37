#include "app/server/ConnectionLoop.h"

#include "app/server/HttpResponse.h"
#include "app/server/RequestHandler.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace mew::server {

namespace {
constexpr int kSweepMs = 50;
constexpr size_t kReadChunk = 16384;
} // namespace

ConnectionLoop::ConnectionLoop(SSL_CTX* tls, const RequestHandler& handler, const ConnectionPolicy& policy,
                               ConnectionStats& stats)
    : m_tls(tls), m_handler(handler), m_policy(policy), m_stats(stats), m_parser(policy.limits) {}

ConnectionLoop::~ConnectionLoop() {
    while (!m_conns.empty())
        Close(m_conns.begin()->first);
    for (auto& [fd, address] : m_queue)
        ::close(fd);
    if (m_wake >= 0) ::close(m_wake);
    if (m_epoll >= 0) ::close(m_epoll);
}

bool ConnectionLoop::Init(std::string* error) {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = m_wake;
    if (m_epoll < 0 || m_wake < 0 || ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev) != 0) {
        if (error) *error = std::string("cannot set up the connection loop: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void ConnectionLoop::Adopt(int fd, std::string address) {
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.emplace_back(fd, std::move(address));
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
}

void ConnectionLoop::Stop() {
    m_stop = true;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
}

void ConnectionLoop::Run() {
    std::vector<epoll_event> events(256);
    auto lastSweep = Clock::now();
    while (!m_stop) {
        const int n = ::epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), kSweepMs);
        for (int i = 0; i < n; ++i) {
            const int fd = events[static_cast<size_t>(i)].data.fd;
            if (fd == m_wake) {
                uint64_t count;
                [[maybe_unused]] ssize_t r = ::read(m_wake, &count, sizeof count);
                std::vector<std::pair<int, std::string>> adopted;
                {
                    std::lock_guard lock(m_queueMutex);
                    adopted.swap(m_queue);
                }
                for (auto& [sock, address] : adopted)
                    Admit(sock, std::move(address));
                continue;
            }
            auto it = m_conns.find(fd);
            if (it != m_conns.end()) Drive(*it->second);
        }
        const auto now = Clock::now();
        if (now - lastSweep >= std::chrono::milliseconds(kSweepMs)) {
            Sweep(now);
            lastSweep = now;
        }
    }
}

void ConnectionLoop::Enter(Conn& c, Phase phase, int timeoutMs) {
    c.phase = phase;
    c.since = Clock::now();
    c.deadline = c.since + std::chrono::milliseconds(timeoutMs);
}

void ConnectionLoop::Admit(int fd, std::string address) {
    // Room is made before the new one comes in: within its own address first, then anywhere.
    if (m_perAddress[address] >= m_policy.maxPerAddress && !EvictOne(&address)) {
        ::close(fd);
        ++m_stats.refused;
        return;
    }
    // The slot is taken atomically, as other loops admit at the same time; the cap is never passed.
    size_t open = m_stats.open.load();
    for (;;) {
        if (open >= m_policy.maxConnections) {
            if (!EvictOne(nullptr)) {
                ::close(fd);
                ++m_stats.refused;
                return;
            }
            open = m_stats.open.load();
        } else if (m_stats.open.compare_exchange_weak(open, open + 1)) {
            break;
        }
    }
    auto refuse = [&](SSL* ssl) {
        SSL_free(ssl);
        ::close(fd);
        --m_stats.open;
        ++m_stats.refused;
    };
    auto c = std::make_unique<Conn>();
    c->fd = fd;
    if (m_tls) {
        c->ssl = SSL_new(m_tls);
        if (!c->ssl || SSL_set_fd(c->ssl, fd) != 1) {
            refuse(c->ssl);
            return;
        }
        SSL_set_accept_state(c->ssl);
    }
    c->address = std::move(address);
    if (m_tls)
        Enter(*c, Phase::Handshake, m_policy.handshakeTimeoutMs);
    else
        Enter(*c, Phase::Reading, m_policy.requestTimeoutMs);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0) {
        refuse(c->ssl);
        return;
    }
    c->events = EPOLLIN;
    ++m_perAddress[c->address];
    m_conns.emplace(fd, std::move(c));
}

bool ConnectionLoop::EvictOne(const std::string* address) {
    // The one that has given least goes: idle kept-alive connections first (their client reconnects
    // when it needs to), then those that have not yet sent a whole ClientHello, then any other that has
    // not finished a request; the oldest within each. Answers being written stay. A client that keeps
    // reconnecting silent sockets thus pushes out its own, not a real client in mid-handshake.
    auto rank = [](const Conn& c) {
        if (c.phase == Phase::Reading && c.idle) return 0;
        if (c.phase == Phase::Handshake && SSL_get_state(c.ssl) == TLS_ST_BEFORE) return 1;
        if (!c.ssl && c.phase == Phase::Reading && c.in.empty()) return 1;
        return 2;
    };
    Conn* best = nullptr;
    int bestRank = 0;
    for (auto& [fd, conn] : m_conns) {
        Conn& c = *conn;
        if (c.phase == Phase::Writing || (address && c.address != *address)) continue;
        const int r = rank(c);
        if (!best || r < bestRank || (r == bestRank && c.since < best->since)) {
            best = &c;
            bestRank = r;
        }
    }
    if (!best) return false;
    Close(best->fd);
    ++m_stats.evicted;
    return true;
}

void ConnectionLoop::Sweep(Clock::time_point now) {
    std::vector<int> expired;
    for (auto& [fd, c] : m_conns)
        if (c->deadline <= now) expired.push_back(fd);
    for (int fd : expired) {
        Close(fd);
        ++m_stats.timedOut;
    }
}

void ConnectionLoop::Close(int fd) {
    auto it = m_conns.find(fd);
    if (it == m_conns.end()) return;
    Conn& c = *it->second;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    if (c.ssl) SSL_free(c.ssl);
    ::close(fd);
    auto count = m_perAddress.find(c.address);
    if (count != m_perAddress.end() && --count->second == 0) m_perAddress.erase(count);
    --m_stats.open;
    m_conns.erase(it);
}

void ConnectionLoop::Want(Conn& c, uint32_t events) {
    if (c.events == events) return;
    epoll_event ev{};
    ev.events = events;
    ev.data.fd = c.fd;
    ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &ev);
    c.events = events;
}

bool ConnectionLoop::Answer(Conn& c) {
    HttpRequest request;
    size_t consumed = 0;
    const auto status = m_parser.Parse(c.in, request, consumed);
    if (status == HttpRequestParser::Status::NeedMore) return false;
    HttpResponse response;
    if (status == HttpRequestParser::Status::Error) {
        response = HttpResponse::Text(m_parser.errorStatus, m_parser.errorText);
        c.closeAfterWrite = true;
        c.in.clear();
    } else {
        response = m_handler.Handle(request, c.address);
        c.closeAfterWrite = !request.keepAlive || m_policy.keepAliveMs <= 0;
        c.in.erase(0, consumed);
    }
    c.out = response.Head(!c.closeAfterWrite);
    c.body.reset();
    if (!response.omitBody && response.status != 304) {
        if (response.sharedBody)
            c.body = response.sharedBody;
        else
            c.out += response.body;
    }
    c.outPos = 0;
    const size_t total = c.out.size() + (c.body ? c.body->size() : 0);
    // A large file gets the time it needs at a slow but honest pace, and no more.
    const size_t rate = std::max<size_t>(1, m_policy.minWriteBytesPerSecond);
    Enter(c, Phase::Writing, m_policy.writeTimeoutMs + static_cast<int>(total / rate * 1000));
    return true;
}

int ConnectionLoop::Outcome(Conn& c, int result, uint32_t* want) {
    if (result > 0) return result;
    switch (SSL_get_error(c.ssl, result)) {
    case SSL_ERROR_WANT_READ:
        *want = EPOLLIN;
        return 0;
    case SSL_ERROR_WANT_WRITE:
        *want = EPOLLOUT;
        return 0;
    default: // closed by the peer, a reset, or a TLS failure
        return -1;
    }
}

int ConnectionLoop::Handshake(Conn& c, uint32_t* want) {
    ERR_clear_error();
    const int result = SSL_do_handshake(c.ssl);
    return result == 1 ? 1 : Outcome(c, result, want);
}

int ConnectionLoop::Read(Conn& c, char* buf, size_t size, uint32_t* want) {
    if (c.ssl) {
        ERR_clear_error();
        return Outcome(c, SSL_read(c.ssl, buf, static_cast<int>(size)), want);
    }
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, size, 0);
        if (n > 0) return static_cast<int>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            *want = EPOLLIN;
            return 0;
        }
        return -1;
    }
}

int ConnectionLoop::Write(Conn& c, const char* data, size_t size, uint32_t* want) {
    size = std::min<size_t>(size, 1 << 20);
    if (c.ssl) {
        ERR_clear_error();
        return Outcome(c, SSL_write(c.ssl, data, static_cast<int>(size)), want);
    }
    for (;;) {
        const ssize_t n = ::send(c.fd, data, size, MSG_NOSIGNAL);
        if (n > 0) return static_cast<int>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            *want = EPOLLOUT;
            return 0;
        }
        return -1;
    }
}

void ConnectionLoop::Drive(Conn& c) {
    const int fd = c.fd;
    char buf[kReadChunk];
    for (;;) {
        uint32_t want = 0;
        int result = 0;
        switch (c.phase) {
        case Phase::Handshake:
            result = Handshake(c, &want);
            if (result > 0) {
                Enter(c, Phase::Reading, m_policy.requestTimeoutMs);
                c.idle = false;
                continue;
            }
            break;
        case Phase::Reading:
            if (!c.in.empty() && Answer(c)) continue;
            result = Read(c, buf, sizeof buf, &want);
            if (result > 0) {
                if (c.idle) {
                    // The next request begins: it gets its own whole-request deadline.
                    c.idle = false;
                    Enter(c, Phase::Reading, m_policy.requestTimeoutMs);
                }
                c.in.append(buf, static_cast<size_t>(result));
                continue;
            }
            break;
        case Phase::Writing: {
            const size_t headSize = c.out.size();
            const size_t total = headSize + (c.body ? c.body->size() : 0);
            const char* from =
                c.outPos < headSize ? c.out.data() + c.outPos : c.body->data() + (c.outPos - headSize);
            const size_t size = c.outPos < headSize ? headSize - c.outPos : total - c.outPos;
            result = Write(c, from, size, &want);
            if (result > 0) {
                c.outPos += static_cast<size_t>(result);
                if (c.outPos < total) continue;
                ++m_stats.served;
                c.out.clear();
                c.body.reset();
                c.outPos = 0;
                if (c.closeAfterWrite) {
                    if (c.ssl) SSL_shutdown(c.ssl);
                    Close(fd);
                    return;
                }
                c.idle = c.in.empty();
                Enter(c, Phase::Reading, c.idle ? m_policy.keepAliveMs : m_policy.requestTimeoutMs);
                continue;
            }
            break;
        }
        }
        if (result < 0) {
            Close(fd);
            return;
        }
        Want(c, want);
        return;
    }
}

} // namespace mew::server
