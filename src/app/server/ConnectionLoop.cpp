#include "app/server/ConnectionLoop.h"

#include "app/server/RequestHandler.h"
#include "app/server/WorkQueue.h"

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
constexpr int kAnswersPerTurn = 16; // pipelined requests answered before the others get their turn
} // namespace

ConnectionLoop::ConnectionLoop(SSL_CTX* tls, const RequestHandler& handler, const ConnectionPolicy& policy,
                               ConnectionStats& stats, size_t capacity,
                               std::shared_ptr<const ServerClock> clock, WorkQueue* store)
    : m_tls(tls), m_handler(handler), m_policy(policy), m_stats(stats),
      m_capacity(std::max<size_t>(1, capacity)), m_clock(clock ? std::move(clock) : ServerClock::Real()),
      m_store(store), m_parser(policy.limits) {}

ConnectionLoop::~ConnectionLoop() {
    while (!m_conns.empty())
        Close(m_conns.begin()->first);
    for (auto& [fd, address] : m_queue)
        ::close(fd);
    for (auto& [fd, address] : m_backlog)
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

// Takes over the descriptor. The socket is queued before the wake-up is written; the other way
// round, the loop could empty the queue too early and leave the socket there until the next
// wake-up.
void ConnectionLoop::Adopt(int fd, std::string address) {
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.emplace_back(fd, std::move(address));
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
}

void ConnectionLoop::Complete(uint64_t id, HttpResponse response, bool keepAlive) {
    {
        std::lock_guard lock(m_queueMutex);
        m_done.push_back({id, std::move(response), keepAlive});
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
}

void ConnectionLoop::Stop() {
    m_stop = true;
    // Without the wake-up the loop would notice the flag only when its wait times out, up to 50 ms
    // later.
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
}

void ConnectionLoop::Run() {
    std::vector<epoll_event> events(256);
    auto lastSweep = m_clock->Now();
    while (!m_stop) {
        ++m_turn;
        const int timeout = m_ready.empty() && m_backlog.empty() ? kSweepMs : 0;
        const int n = ::epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), timeout);
        for (int i = 0; i < n; ++i) {
            const epoll_event& ev = events[static_cast<size_t>(i)];
            if (ev.data.fd == m_wake) {
                uint64_t count;
                [[maybe_unused]] ssize_t r = ::read(m_wake, &count, sizeof count);
                TakeQueued();
                continue;
            }
            auto it = m_conns.find(ev.data.fd);
            if (it == m_conns.end()) continue;
            Conn& c = *it->second;
            if (c.phase == Phase::Waiting) {
                // Its answer could no longer be delivered; the store's work finishes regardless.
                if (ev.events & (EPOLLHUP | EPOLLERR)) Close(c.fd);
                continue;
            }
            Drive(c);
        }
        // Connections that used up their budget get their next turn now, after everyone else's.
        std::vector<int> ready;
        ready.swap(m_ready);
        for (int fd : ready) {
            auto it = m_conns.find(fd);
            if (it == m_conns.end() || !it->second->ready) continue;
            it->second->ready = false;
            Drive(*it->second);
        }
        AdmitSome();
        const auto now = m_clock->Now();
        if (now - lastSweep >= std::chrono::milliseconds(kSweepMs) || now < lastSweep) {
            Sweep(now);
            lastSweep = now;
        }
    }
}

void ConnectionLoop::TakeQueued() {
    std::vector<std::pair<int, std::string>> adopted;
    std::vector<Done> done;
    {
        std::lock_guard lock(m_queueMutex);
        adopted.swap(m_queue);
        done.swap(m_done);
    }
    for (Done& d : done) {
        auto w = m_waiting.find(d.id);
        if (w == m_waiting.end()) continue; // closed or answered at its deadline meanwhile
        const int fd = w->second;
        m_waiting.erase(w);
        auto it = m_conns.find(fd);
        if (it == m_conns.end()) continue;
        Respond(*it->second, d.response, d.keepAlive);
        Drive(*it->second);
    }
    for (auto& a : adopted)
        m_backlog.push_back(std::move(a));
}

void ConnectionLoop::AdmitSome() {
    // A turn admits at most half the share; the rest waits for the next turn, after the events of
    // these (a real client's ClientHello) have been read.
    const size_t quota = std::max<size_t>(1, m_capacity / 2);
    const size_t n = std::min(quota, m_backlog.size());
    for (size_t i = 0; i < n; ++i)
        Admit(m_backlog[i].first, std::move(m_backlog[i].second));
    m_backlog.erase(m_backlog.begin(), m_backlog.begin() + static_cast<std::ptrdiff_t>(n));
}

void ConnectionLoop::Enter(Conn& c, Phase phase, int timeoutMs) {
    c.phase = phase;
    c.since = m_clock->Now();
    c.deadline = c.since + std::chrono::milliseconds(timeoutMs);
}

void ConnectionLoop::Admit(int fd, std::string address) {
    // Room is made before the new one comes in: within its own address first, then anywhere.
    if ((m_perAddress[address] >= m_policy.maxPerAddress && !EvictOne(&address)) ||
        (m_conns.size() >= m_capacity && !EvictOne(nullptr))) {
        if (m_perAddress[address] == 0) m_perAddress.erase(address);
        ::close(fd);
        ++m_stats.refused;
        return;
    }
    auto c = std::make_unique<Conn>();
    c->id = ++m_nextId;
    c->turn = m_turn;
    c->fd = fd;
    if (m_tls) {
        c->ssl = SSL_new(m_tls);
        if (!c->ssl || SSL_set_fd(c->ssl, fd) != 1) {
            SSL_free(c->ssl);
            ::close(fd);
            ++m_stats.refused;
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
        if (c->ssl) SSL_free(c->ssl);
        ::close(fd);
        ++m_stats.refused;
        return;
    }
    c->events = EPOLLIN;
    ++m_perAddress[c->address];
    ++m_stats.open;
    Conn& conn = *c;
    m_conns.emplace(fd, std::move(c));
    Drive(conn);
}

bool ConnectionLoop::EvictOne(const std::string* address) {
    // The one that has given least goes: idle kept-alive connections first (their client reconnects
    // when it needs to), then those that have not sent a whole ClientHello or any request, then any other
    // that has not finished a request; the oldest within each (by admission, so ties on a still clock
    // cannot pick the newest). Answers being worked on or written stay. A client that keeps
    // reconnecting silent sockets thus pushes out its own, not a real client in mid-handshake.
    auto rank = [](const Conn& c) {
        if (c.phase == Phase::Reading && c.idle) return 0;
        // A ClientHello not yet whole: silent, or dripped a byte at a time.
        if (c.phase == Phase::Handshake &&
            (SSL_get_state(c.ssl) == TLS_ST_BEFORE || SSL_get_state(c.ssl) == TLS_ST_SR_CLNT_HELLO))
            return 1;
        if (!c.ssl && c.phase == Phase::Reading && c.in.empty()) return 1;
        return 2;
    };
    for (int attempt = 0; attempt < 4; ++attempt) {
        Conn* best = nullptr;
        int bestRank = 0;
        for (auto& [fd, conn] : m_conns) {
            Conn& c = *conn;
            if (c.phase == Phase::Writing || c.phase == Phase::Waiting || (address && c.address != *address))
                continue;
            // Among the silent, those admitted this turn have not yet had a turn to speak.
            const int r = rank(c) * 2 + (rank(c) == 1 && c.turn == m_turn ? 1 : 0);
            if (!best || r < bestRank || (r == bestRank && c.id < best->id)) {
                best = &c;
                bestRank = r;
            }
        }
        if (!best) return false;
        if (bestRank / 2 == 1 && attempt < 3) {
            // What it sent may be waiting unread (its event not handled yet): a client that has
            // spoken is weighed as one.
            const int fd = best->fd;
            Drive(*best);
            auto it = m_conns.find(fd);
            if (it == m_conns.end()) return true; // it closed by itself
            if (rank(*it->second) != 1) continue;
        }
        Close(best->fd);
        ++m_stats.evicted;
        return true;
    }
    return false;
}

void ConnectionLoop::Sweep(TimePoint now) {
    std::vector<int> expired;
    for (auto& [fd, c] : m_conns)
        if (c->deadline <= now) expired.push_back(fd);
    for (int fd : expired) {
        auto it = m_conns.find(fd);
        if (it == m_conns.end()) continue;
        Conn& c = *it->second;
        if (c.phase == Phase::Waiting) {
            // The store has not answered in time: the client hears so (a network error to the game).
            m_waiting.erase(c.id);
            HttpResponse busy = HttpResponse::Text(503, "the code store is unavailable, try again");
            busy.retryAfterSeconds = 5;
            Respond(c, busy, false);
            Drive(c);
            continue;
        }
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
    if (c.phase == Phase::Waiting) m_waiting.erase(c.id);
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

void ConnectionLoop::Respond(Conn& c, const HttpResponse& response, bool keepAlive) {
    c.closeAfterWrite = !keepAlive;
    c.out = response.Head(keepAlive);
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
}

bool ConnectionLoop::Answer(Conn& c) {
    HttpRequest request;
    size_t consumed = 0;
    const auto status = m_parser.Parse(c.in, request, consumed);
    if (status == HttpRequestParser::Status::NeedMore) return false;
    if (status == HttpRequestParser::Status::Error) {
        c.in.clear();
        Respond(c, HttpResponse::Text(m_parser.errorStatus, m_parser.errorText), false);
        return true;
    }
    c.in.erase(0, consumed);
    const bool keepAlive = request.keepAlive && m_policy.keepAliveMs > 0;
    if (m_store && RequestHandler::UsesStore(request)) {
        const uint64_t id = c.id;
        const std::string address = c.address;
        const bool posted = m_store->Post([this, id, address, keepAlive, request = std::move(request)] {
            Complete(id, m_handler.Handle(request, address), keepAlive);
        });
        if (posted) {
            m_waiting[id] = c.fd;
            Enter(c, Phase::Waiting, m_policy.storeTimeoutMs);
            Want(c, 0);
            return true;
        }
        HttpResponse busy = HttpResponse::Text(503, "the code store is busy, try again");
        busy.retryAfterSeconds = 5;
        Respond(c, busy, keepAlive);
        return true;
    }
    Respond(c, m_handler.Handle(request, c.address), keepAlive);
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

// A connection's turn: steps of its phase until it must wait for the socket, for the store or for
// its next turn, or is over.
void ConnectionLoop::Drive(Conn& c) {
    const int fd = c.fd;
    TurnSpent spent;
    for (;;) {
        uint32_t want = 0;
        Step step = Step::Stop;
        switch (c.phase) {
        case Phase::Handshake:
            step = StepHandshake(c, &want);
            break;
        case Phase::Reading:
            step = StepReading(c, spent, &want);
            break;
        case Phase::Waiting:
            return;
        case Phase::Writing:
            step = StepWriting(c, &want);
            break;
        }
        switch (step) {
        case Step::Again:
            continue;
        case Step::Stop:
            return;
        case Step::Wait:
            Want(c, want);
            return;
        case Step::Over:
            Close(fd);
            return;
        }
    }
}

// The transport's answer as a step: on with the turn, wait for `want`, or over.
ConnectionLoop::Step ConnectionLoop::StepOf(int result) {
    return result > 0 ? Step::Again : result == 0 ? Step::Wait : Step::Over;
}

ConnectionLoop::Step ConnectionLoop::StepHandshake(Conn& c, uint32_t* want) {
    const int result = Handshake(c, want);
    if (result > 0) {
        Enter(c, Phase::Reading, m_policy.requestTimeoutMs);
        m_stats.handshakes.fetch_add(1);
        c.idle = false;
    }
    return StepOf(result);
}

// Its turn is over, with input left (in the socket or in TLS's buffer): the next turn goes on.
void ConnectionLoop::Yield(Conn& c) {
    if (!c.ready) m_ready.push_back(c.fd);
    c.ready = true;
}

ConnectionLoop::Step ConnectionLoop::StepReading(Conn& c, TurnSpent& spent, uint32_t* want) {
    if (!c.in.empty()) {
        if (spent.answers >= kAnswersPerTurn) {
            Yield(c);
            return Step::Stop;
        }
        if (Answer(c)) {
            ++spent.answers;
            return Step::Again;
        }
    }
    if (spent.read >= m_policy.readBudgetBytes) {
        Yield(c);
        return Step::Stop;
    }
    char buf[kReadChunk];
    const int result = Read(c, buf, sizeof buf, want);
    if (result > 0) {
        spent.read += static_cast<size_t>(result);
        if (c.idle) {
            // The next request begins: it gets its own whole-request deadline.
            c.idle = false;
            Enter(c, Phase::Reading, m_policy.requestTimeoutMs);
        }
        c.in.append(buf, static_cast<size_t>(result));
    }
    return StepOf(result);
}

ConnectionLoop::Step ConnectionLoop::StepWriting(Conn& c, uint32_t* want) {
    const size_t headSize = c.out.size();
    const size_t total = headSize + (c.body ? c.body->size() : 0);
    const char* from = c.outPos < headSize ? c.out.data() + c.outPos : c.body->data() + (c.outPos - headSize);
    const size_t size = c.outPos < headSize ? headSize - c.outPos : total - c.outPos;
    const int result = Write(c, from, size, want);
    if (result <= 0) return StepOf(result);
    c.outPos += static_cast<size_t>(result);
    if (c.outPos < total) return Step::Again;
    ++m_stats.served;
    c.out.clear();
    c.body.reset();
    c.outPos = 0;
    if (c.closeAfterWrite) {
        if (c.ssl) SSL_shutdown(c.ssl);
        Close(c.fd);
        return Step::Stop;
    }
    c.idle = c.in.empty();
    Enter(c, Phase::Reading, c.idle ? m_policy.keepAliveMs : m_policy.requestTimeoutMs);
    return Step::Again;
}

} // namespace mew::server
