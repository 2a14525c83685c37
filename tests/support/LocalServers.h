#pragma once
// Servers that tests start on 127.0.0.1 over real TLS: the reference server in-process, and a tiny
// server whose replies a test scripts (odd bodies, slowness). Header-only: each test program includes it.
#include "app/server/MewServer.h"
#include "app/server/TlsIdentity.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace mewtest {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("mewstack-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline constexpr const char* kTestSecret = "kT9xQ2";

// The reference server with a fresh data folder.
struct RefServer {
    TempDir dir;
    std::unique_ptr<mew::server::MewServer> server;
    bool plain = false;

    explicit RefServer(mew::server::ServerOptions options = {}) {
        options.dataDir = dir.path();
        plain = options.plainHttp;
        if (options.secret.empty()) options.secret = kTestSecret;
        server = std::make_unique<mew::server::MewServer>(options);
        std::string error;
        if (!server->Start(&error)) throw std::runtime_error("test server did not start: " + error);
    }
    std::string Url(const std::string& pathAndQuery) const {
        return (plain ? "http://127.0.0.1:" : "https://127.0.0.1:") + std::to_string(server->Port()) +
               pathAndQuery;
    }
    std::string CaFile() const { return server->CertFile().string(); }
    int Port() const { return server->Port(); }
};

// A TLS server whose every GET is answered by `handler`.
struct ScriptedServer {
    TempDir dir;
    mew::server::TlsIdentity tls;
    std::unique_ptr<httplib::SSLServer> http;
    std::thread thread;
    int port = 0;

    explicit ScriptedServer(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        std::string error;
        if (!mew::server::TlsIdentity::EnsureSelfSigned(dir.path(), &tls, &error))
            throw std::runtime_error(error);
        http = std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str());
        http->Get(".*", std::move(handler));
        // Each answer closes its connection (one request per connection, sent with "Connection: close"),
        // so a client never reuses a connection the server is hanging up. The wait for that one request
        // stays long: the server drops a connection whose request has not come within it, and on a busy
        // machine the client's thread may send it well after the handshake.
        http->set_keep_alive_max_count(1);
        http->set_keep_alive_timeout(10);
        port = http->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http->listen_after_bind(); });
        while (!http->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() { Stop(); }
    void Stop() {
        http->stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path = "/") const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }
    std::string CaFile() const { return tls.certFile.string(); }
};

// Client options for tests: trust the local certificate; timeouts short, yet roomy for a busy machine.
inline mew::HttpClientOptions TestOptions(const std::string& caFile) {
    mew::HttpClientOptions o;
    o.caFile = caFile;
    // Generous: a test's own server on a machine busy with a parallel build can take seconds to answer;
    // tests about timeouts set their own.
    o.connectTimeoutMs = 10000;
    o.totalTimeoutMs = 20000;
    return o;
}

// Polls like a frame loop would until the request is done (or a generous deadline passes).
inline int PollUntilDone(const mew::HttpRequest& request, double maxSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    int polls = 0;
    while (!request.done() && std::chrono::steady_clock::now() < end) {
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return polls;
}

// Runs game frames (each 1/60 s of game time on the virtual clock) until `done` holds, sleeping a
// moment between them so that requests to a local server get real time to complete; false once
// `maxRealSeconds` of real time have passed (roomy, for a busy machine).
inline bool RunFramesUntil(mew::Engine& engine, const std::function<bool()>& done,
                           double maxRealSeconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A port on 127.0.0.1 where nothing listens (bound, then released).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return 0; // nothing found: port 0 refuses connections just as well
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

} // namespace mewtest
