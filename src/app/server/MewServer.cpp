#include "app/server/MewServer.h"

#include "app/server/CodeStore.h"
#include "app/server/RateLimiter.h"
#include "app/server/TlsIdentity.h"
#include "platform/core/Log.h"
#include "platform/os/Md5.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/crypto.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace mew::server {

struct MewServer::Impl {
    ServerOptions options;
    std::unique_ptr<CodeStore> codes;
    std::unique_ptr<httplib::SSLServer> http;
    std::unique_ptr<RateLimiter> limiter;
    TlsIdentity tls;
    std::string expectedHash;
    std::thread thread;
    int port = 0;
    int listenSocket = -1;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    DateTime Now() const {
        if (options.now) {
            if (options.fixedTime) return *options.now;
            const auto elapsed = std::chrono::steady_clock::now() - started;
            return options.now->AddSeconds(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
        }
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
    }

    bool HashMatches(const std::string& given) const {
        // Constant-time, so timing does not reveal how much of a guess was right.
        return given.size() == expectedHash.size() &&
               CRYPTO_memcmp(given.data(), expectedHash.data(), given.size()) == 0;
    }

    void Routes();
};

namespace {
const char* Reason(int status) {
    switch (status) {
    case 400:
        return "bad request";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 413:
        return "request too large";
    case 414:
        return "address too long";
    case 431:
        return "headers too large";
    default:
        return status >= 500 ? "server error" : "refused";
    }
}

void Text(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
}
} // namespace

void MewServer::Impl::Routes() {
    http->set_payload_max_length(options.maxPayloadBytes);
    http->set_read_timeout(options.ioTimeoutSeconds, 0);
    http->set_write_timeout(options.ioTimeoutSeconds, 0);
    http->set_keep_alive_timeout(options.keepAliveSeconds);
    http->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        // Accepted sockets inherit this; without it small TLS records wait on delayed ACKs (~40 ms).
        int one = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        listenSocket = sock;
    });
    const size_t threads = static_cast<size_t>(std::max(1, options.threads));
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };

    http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.target.size() > options.maxUriLength) {
            Text(res, 414, "address too long");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Every endpoint is a GET without a body. The library leaves a GET's body unread, so a declared
        // body is checked here: bounded, well-formed, and never chunked.
        if (req.has_header("Transfer-Encoding")) {
            res.set_header("Connection", "close");
            Text(res, 400, "no request body expected");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.has_header("Content-Length")) {
            const std::string length = req.get_header_value("Content-Length");
            const bool digits = !length.empty() && length.size() <= 18 &&
                                length.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::stoull(length) > 0) {
                res.set_header("Connection", "close");
                const bool tooBig = digits && std::stoull(length) > options.maxPayloadBytes;
                Text(res, tooBig ? 413 : 400, tooBig ? "request too large" : "no request body expected");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) Text(res, res.status, Reason(res.status));
    });
    http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Text(res, 500, "internal error");
    });

    http->Get("/server-tools/ServerTime.php",
              [this](const httplib::Request&, httplib::Response& res) { Text(res, 200, FormatTime(Now())); });

    http->Get("/probe",
              [](const httplib::Request&, httplib::Response& res) { Text(res, 200, "mewstack ok"); });

    http->Get("/mewstack/pcoder.php", [this](const httplib::Request& req, httplib::Response& res) {
        if (!limiter->Allow(req.remote_addr)) {
            res.set_header("Retry-After",
                           std::to_string(static_cast<int>(options.rateWindowSeconds + 0.999)));
            Text(res, 429, "too many requests");
            return;
        }
        if (!req.has_param("hash") || !HashMatches(req.get_param_value("hash"))) {
            Text(res, 403, "forbidden");
            return;
        }
        if (!req.has_param("code")) {
            Text(res, 400, "missing code");
            return;
        }
        const std::string code = CodeStore::Normalize(req.get_param_value("code"));
        std::optional<std::string> rewards;
        if (CodeStore::IsValidCode(code)) rewards = codes->Find(code);
        Text(res, 200, rewards ? *rewards : "0");
    });
}

MewServer::MewServer(ServerOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

MewServer::~MewServer() {
    Stop();
}

bool MewServer::Start(std::string* error) {
    Impl& s = *m_impl;
    std::string why;
    if (s.options.secret.empty()) {
        if (error) *error = "no promo secret: give --secret-file or set MEWSTACK_PROMO_SECRET";
        return false;
    }
    s.expectedHash = Md5::Hex(s.options.secret);
    s.codes = CodeStore::Open(s.options.dataDir, &why);
    if (!s.codes) {
        if (error) *error = why;
        return false;
    }
    if (!s.options.certFile.empty() || !s.options.keyFile.empty()) {
        if (s.options.certFile.empty() || s.options.keyFile.empty()) {
            if (error) *error = "give both a certificate and a key file, or neither";
            return false;
        }
        s.tls = {s.options.certFile, s.options.keyFile};
    } else if (!TlsIdentity::EnsureSelfSigned(s.options.dataDir, &s.tls, &why)) {
        if (error) *error = why;
        return false;
    }
    s.http = std::make_unique<httplib::SSLServer>(s.tls.certFile.c_str(), s.tls.keyFile.c_str());
    if (!s.http->is_valid()) {
        if (error) *error = "cannot load the TLS certificate " + s.tls.certFile.string() + " or its key";
        return false;
    }
    s.limiter = std::make_unique<RateLimiter>(s.options.rateLimit, s.options.rateWindowSeconds);
    s.Routes();
    s.started = std::chrono::steady_clock::now();
    if (s.options.port == 0) {
        s.port = s.http->bind_to_any_port(s.options.bind);
    } else {
        s.port = s.http->bind_to_port(s.options.bind, s.options.port) ? s.options.port : -1;
    }
    if (s.port <= 0) {
        if (error) *error = fmt::format("cannot listen on {}:{}", s.options.bind, s.options.port);
        return false;
    }
    // The library listens with a tiny backlog; a burst of connections would then wait for SYN retries.
    if (s.listenSocket >= 0) ::listen(s.listenSocket, SOMAXCONN);
    s.thread = std::thread([&s] { s.http->listen_after_bind(); });
    // stop() only takes effect on a running listener, so Start returns once it runs.
    while (!s.http->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void MewServer::Stop() {
    Impl& s = *m_impl;
    if (s.http) s.http->stop();
    if (s.thread.joinable()) s.thread.join();
}

int MewServer::Port() const {
    return m_impl->port;
}
std::filesystem::path MewServer::CertFile() const {
    return m_impl->tls.certFile;
}

std::string MewServer::FormatTime(const DateTime& t) {
    return fmt::format("{:02}-{:02}-{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute,
                       t.second);
}

} // namespace mew::server
