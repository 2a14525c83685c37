#pragma once
// The reference server for the game's three outside services, over TLS (or plain HTTP on loopback):
//   GET /server-tools/ServerTime.php        -> "MM-dd-yyyy HH:mm:ss", the server's local time
//   GET /mewstack/pcoder.php?code=C&hash=H  -> "0" or the code's "@"-separated reward list
//   GET /probe?format=0                     -> a short text, for the game's connectivity check
//   GET anything else                       -> a file of the web root, when one is given
// An acceptor thread hands connections to a few epoll loops (ConnectionLoop), so slow or idle clients
// cannot starve the others. Runs on threads of its own, so tests can host it in-process.
#include "app/server/ConnectionLoop.h"
#include "app/server/ServerClock.h"
#include "platform/core/DateTime.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace mew::server {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 0; // 0 = any free port; Port() tells which
    std::filesystem::path dataDir;
    // Empty: the SQLite file in dataDir; a path: that SQLite file; "postgresql://…": PostgreSQL.
    std::string database;
    std::string secret;                      // the promo secret; requests carry its MD5
    std::filesystem::path certFile, keyFile; // empty = self-signed in <dataDir>/tls
    std::optional<DateTime> now;             // answer this time (advancing) instead of the clock's
    bool fixedTime = false;                  // with `now`: answer exactly that time, never advancing
    int rateLimit = 30;                      // code requests per client and window; 0 = unlimited
    double rateWindowSeconds = 60;
    size_t maxUriLength = 2048;
    size_t maxPayloadBytes = 1024; // GETs carry no body; anything bigger is refused
    // Deadlines and caps of every connection (handshake, whole request, idle keep-alive, write).
    ConnectionPolicy connections;
    int loops = 4;              // epoll threads
    int storeThreads = 4;       // threads that answer code requests (they may wait on the store)
    size_t maxStoreQueue = 256; // code requests waiting for those threads; beyond, 503 at once
    int storeLockWaitMs = 250;  // a redemption waits this long for another writer, then answers 503
    // Several servers on one port (the kernel spreads the connections over them).
    bool reusePort = false;
    // The monotonic clock of every deadline and rate window (tests give their own).
    std::shared_ptr<const ServerClock> clock;
    std::filesystem::path webRoot; // empty: no static files
    // No TLS. Only on a loopback address: a browser counts http://127.0.0.1 as a secure origin, while a
    // self-signed certificate keeps its service worker out.
    bool plainHttp = false;
};

class MewServer {
public:
    explicit MewServer(ServerOptions options);
    ~MewServer();
    MewServer(const MewServer&) = delete;
    MewServer& operator=(const MewServer&) = delete;

    // Opens the code store, loads or makes the certificate, binds and starts serving. False with `error`.
    bool Start(std::string* error);
    void Stop();
    int Port() const;
    std::filesystem::path CertFile() const; // empty with plain HTTP
    const ConnectionStats& Stats() const;

    // "MM-dd-yyyy HH:mm:ss"
    static std::string FormatTime(const DateTime& t);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace mew::server
