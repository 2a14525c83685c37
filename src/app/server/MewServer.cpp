/*
 * Brings the server up and takes it down again. Start checks the options, opens the code store,
 * prepares TLS unless plain HTTP is asked for, builds the request handler, binds the socket and
 * then starts the threads. From there Accept passes each new socket to a loop picked by the
 * client's address. Impl holds what these threads share, so Stop ends them in a fixed order:
 * acceptor, store workers, loops.
 */
#include "app/server/MewServer.h"

#include "app/server/CodeStore.h"
#include "app/server/RateLimiter.h"
#include "app/server/RequestHandler.h"
#include "app/server/StaticFiles.h"
#include "app/server/TlsIdentity.h"
#include "app/server/WorkQueue.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

namespace mew::server {

// Members are destroyed in reverse order, so the handler goes before the store, limiter and files
// it was built on.
struct MewServer::Impl {
    ServerOptions options;
    std::unique_ptr<CodeStore> codes;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<StaticFiles> files;
    std::unique_ptr<RequestHandler> handler;
    TlsIdentity tls;
    SSL_CTX* ctx = nullptr;
    ConnectionStats stats;
    std::shared_ptr<const ServerClock> clock;
    std::unique_ptr<WorkQueue> storeWork;
    std::vector<std::unique_ptr<ConnectionLoop>> loops;
    std::vector<std::thread> threads;
    std::thread acceptor;
    int listenFd = -1;
    int stopFd = -1;
    int port = 0;
    ServerClock::TimePoint started;

    // With a given time, the seconds since Start are added, cut to whole ones: 12:00:00 asked 90.7
    // s after the start gives 12:01:30. They come from the monotonic clock, so setting the
    // system's clock does not move the answer.
    DateTime Now() const {
        if (options.now) {
            if (options.fixedTime) return *options.now;
            const auto elapsed = clock->Now() - started;
            return options.now->AddSeconds(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
        }
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        // tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
        return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
    }

    bool MakeTlsContext(std::string* error);
    bool Listen(std::string* error);
    void Accept();
};

namespace {
std::string AddressOf(const sockaddr_storage& addr) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
    } else if (addr.ss_family == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr;
        // An IPv4 client on a dual-stack socket counts as its IPv4 address.
        if (IN6_IS_ADDR_V4MAPPED(&a6))
            inet_ntop(AF_INET, &a6.s6_addr[12], text, sizeof text);
        else
            inet_ntop(AF_INET6, &a6, text, sizeof text);
    }
    return text;
}
bool IsLoopback(const sockaddr& addr) {
    if (addr.sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in&>(addr).sin_addr.s_addr) >> 24) == 127;
    if (addr.sa_family == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr;
        // Bytes 12 to 15 of a mapped address hold the IPv4 one, so byte 12 is its first number.
        return IN6_IS_ADDR_LOOPBACK(&a6) || (IN6_IS_ADDR_V4MAPPED(&a6) && a6.s6_addr[12] == 127);
    }
    return false;
}
} // namespace

bool MewServer::Impl::MakeTlsContext(std::string* error) {
    ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) {
        *error = "cannot set up TLS: " + OpenSslError();
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // Answers are written from a buffer that stays put; idle connections give their TLS buffers back.
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_RELEASE_BUFFERS);
    // The last call confirms that key and certificate belong together, so a mismatched pair stops
    // Start instead of failing at the handshakes.
    if (SSL_CTX_use_certificate_chain_file(ctx, tls.certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
        *error = "cannot load the TLS certificate " + tls.certFile.string() + " or its key (" +
                 OpenSslError() + ")";
        return false;
    }
    return true;
}

bool MewServer::Impl::Listen(std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(options.port);
    if (getaddrinfo(options.bind.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        *error = fmt::format("cannot listen on {}:{}: unknown address", options.bind, options.port);
        return false;
    }
    // Checks the resolved address, not the text of the option, so a host name passes only if it
    // leads to loopback; the same entry is the one bound below.
    if (options.plainHttp && !IsLoopback(*found->ai_addr)) {
        freeaddrinfo(found);
        *error = fmt::format("--plain-http serves without TLS and is allowed only on a loopback address "
                             "(127.0.0.1, ::1 or localhost), not on {}",
                             options.bind);
        return false;
    }
    // Non-blocking, so that Accept can take connections until none is left without hanging in the
    // last call.
    listenFd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    if (listenFd >= 0) {
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (options.reusePort) ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
        // Accepted sockets inherit this; without it small TLS records wait on delayed ACKs (~40 ms).
        ::setsockopt(listenFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // A connection is handed over once its first bytes are there (a real client's ClientHello or
        // request comes at once): a crowd of silent sockets waits in the kernel instead of pushing
        // real clients out before they could speak. Silent ones still come, after this many seconds.
        const int deferSeconds = options.connections.deferAcceptSeconds >= 0
                                     ? options.connections.deferAcceptSeconds
                                     : std::max(1, options.connections.handshakeTimeoutMs / 1000);
        // Zero leaves the deferral off. A negative option derives it from the handshake timeout:
        // 5000 ms gives 5 s, while 400 ms divides to 0 and is raised to 1.
        if (deferSeconds > 0)
            ::setsockopt(listenFd, IPPROTO_TCP, TCP_DEFER_ACCEPT, &deferSeconds, sizeof deferSeconds);
    }
    const bool ok = listenFd >= 0 && ::bind(listenFd, found->ai_addr, found->ai_addrlen) == 0 &&
                    ::listen(listenFd, SOMAXCONN) == 0;
    freeaddrinfo(found);
    if (!ok) {
        *error = fmt::format("cannot listen on {}:{}: {}", options.bind, options.port, std::strerror(errno));
        return false;
    }
    // With port 0 the kernel picks a free port, so the real number is read back from the socket
    // for Port().
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&bound), &len);
    port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    return true;
}

// Runs on the acceptor thread until stopFd becomes readable. Each wake-up accepts until a call
// fails, then polls again; the stop signal is looked at between such rounds.
void MewServer::Impl::Accept() {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        for (;;) {
            sockaddr_storage peer{};
            socklen_t len = sizeof peer;
            const int fd =
                ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // Out of descriptors: pause a moment rather than spin; the loops' deadlines free some.
                if (errno == EMFILE || errno == ENFILE)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                break;
            }
            std::string address = AddressOf(peer);
            // An address keeps its loop while the server runs: a hash of 10 with 4 loops gives
            // loop 2. The list of loops must not be empty or change meanwhile.
            const size_t loop = std::hash<std::string>{}(address) % loops.size();
            loops[loop]->Adopt(fd, std::move(address));
        }
    }
}

MewServer::MewServer(ServerOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

MewServer::~MewServer() {
    Stop();
    // Stop has destroyed the loops, which were given ctx, before the context is freed.
    if (m_impl->ctx) SSL_CTX_free(m_impl->ctx);
}

// A step that fails returns at once with its reason and leaves what is already open to the
// destructor, which calls Stop.
bool MewServer::Start(std::string* error) {
    Impl& s = *m_impl;
    std::string why;
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (s.options.secret.empty())
        return fail("no promo secret: give --secret-file or set MEWSTACK_PROMO_SECRET");
    s.clock = s.options.clock ? s.options.clock : ServerClock::Real();
    s.codes = CodeStore::Open(s.options.database, s.options.dataDir, &why);
    if (!s.codes) return fail(why);
    s.codes->SetLockWait(s.options.storeLockWaitMs);
    if (s.options.plainHttp) {
        if (!s.options.certFile.empty() || !s.options.keyFile.empty())
            return fail("--plain-http serves without TLS: give no certificate or key");
    } else {
        if (!s.options.certFile.empty() || !s.options.keyFile.empty()) {
            if (s.options.certFile.empty() || s.options.keyFile.empty())
                return fail("give both a certificate and a key file, or neither");
            s.tls = {s.options.certFile, s.options.keyFile};
        } else if (!TlsIdentity::EnsureSelfSigned(s.options.dataDir, &s.tls, &why)) {
            return fail(why);
        }
        if (!s.MakeTlsContext(&why)) return fail(why);
    }
    if (!s.options.webRoot.empty()) {
        s.files = StaticFiles::Open(s.options.webRoot, &why);
        if (!s.files) return fail(why);
    }
    // A client that goes away while its answer is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    s.limiter = std::make_unique<RateLimiter>(s.options.rateLimit, s.options.rateWindowSeconds);
    s.handler = std::make_unique<RequestHandler>(
        *s.codes, *s.limiter, s.options.secret, s.options.rateWindowSeconds, [&s] { return s.Now(); },
        s.files.get());
    ConnectionPolicy policy = s.options.connections;
    policy.limits.maxTargetBytes = s.options.maxUriLength;
    policy.limits.maxBodyBytes = s.options.maxPayloadBytes;
    // Now() measures from here, so it is set before any thread can ask for the time.
    s.started = s.clock->Now();
    if (!s.Listen(&why)) return fail(why);
    s.stopFd = ::eventfd(0, EFD_CLOEXEC);
    s.storeWork = std::make_unique<WorkQueue>(s.options.storeThreads, s.options.maxStoreQueue);
    // At least one loop, since Accept takes the hash modulo their number.
    const size_t loopCount = static_cast<size_t>(std::max(1, s.options.loops));
    // 10 connections over 4 loops give shares of 3, 3, 2 and 2: 10 / 4 is 2, and the remainder 2
    // adds one each to loops 0 and 1.
    for (size_t i = 0; i < loopCount; ++i) {
        // The cap is shared out evenly; the first loops take what does not divide.
        const size_t share =
            policy.maxConnections / loopCount + (i < policy.maxConnections % loopCount ? 1 : 0);
        auto loop = std::make_unique<ConnectionLoop>(s.ctx, *s.handler, policy, s.stats, share, s.clock,
                                                     s.storeWork.get());
        if (!loop->Init(&why)) return fail(why);
        s.loops.push_back(std::move(loop));
    }
    // A second pass, so that no loop runs until all have passed Init. The threads hold bare
    // pointers: the loops may be cleared only once these threads are joined.
    for (auto& loop : s.loops)
        s.threads.emplace_back([l = loop.get()] { l->Run(); });
    // Last, because Accept indexes the loops as soon as the first client arrives.
    s.acceptor = std::thread([&s] { s.Accept(); });
    return true;
}

// May run twice, by hand and from the destructor, or after a Start that failed halfway: each part
// is tested before it is touched.
void MewServer::Stop() {
    Impl& s = *m_impl;
    if (s.stopFd >= 0) {
        const uint64_t one = 1;
        // An eventfd takes a value of eight bytes. Accept does not read it back, so the descriptor
        // stays readable and the signal cannot be missed between two polls.
        [[maybe_unused]] ssize_t n = ::write(s.stopFd, &one, sizeof one);
    }
    if (s.acceptor.joinable()) s.acceptor.join();
    // The workers answer into the loops: they stop first.
    if (s.storeWork) s.storeWork->Stop();
    for (auto& loop : s.loops)
        loop->Stop();
    for (auto& t : s.threads)
        if (t.joinable()) t.join();
    s.threads.clear();
    s.loops.clear();
    if (s.listenFd >= 0) ::close(s.listenFd);
    if (s.stopFd >= 0) ::close(s.stopFd);
    // Reset, so that a second Stop does not close descriptor numbers that have since been given to
    // something else.
    s.listenFd = s.stopFd = -1;
}

int MewServer::Port() const {
    return m_impl->port;
}
std::filesystem::path MewServer::CertFile() const {
    return m_impl->tls.certFile;
}
const ConnectionStats& MewServer::Stats() const {
    return m_impl->stats;
}

std::string MewServer::FormatTime(const DateTime& t) {
    return RequestHandler::FormatTime(t);
}

} // namespace mew::server
