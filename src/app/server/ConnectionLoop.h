#pragma once
// One thread's share of the server's connections, served from an epoll loop: TLS handshakes, request
// heads and answers all move in small non-blocking steps, so a client that is slow or silent costs a
// socket and a few bytes, never a thread. Every phase has a deadline (the handshake, a whole request,
// an idle kept-alive wait, writing the answer), counted from its start, so dripping a byte now and then
// does not keep a connection alive. New connections beyond the caps push out the least useful ones:
// idle kept-alive connections first, then the oldest that have not yet sent a whole request.
//
// The acceptor hands every connection of one address to the same loop, so the per-address cap is
// counted in one place. Without a TLS context the loop speaks plain HTTP (loopback only, see MewServer).
#include "app/server/HttpRequestParser.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace mew::server {

class RequestHandler;

struct ConnectionPolicy {
    int handshakeTimeoutMs = 3000;
    int requestTimeoutMs = 5000; // from the end of the handshake, or the first byte of a later request
    int keepAliveMs = 2000;      // 0: close after every answer
    int writeTimeoutMs = 5000;   // plus the time a large body takes at minWriteBytesPerSecond
    size_t minWriteBytesPerSecond = 32 * 1024;
    size_t maxConnections = 1024; // over all loops
    size_t maxPerAddress = 64;
    HttpLimits limits;
};

// Counters over all loops, for tests and the log.
struct ConnectionStats {
    std::atomic<size_t> open{0};
    std::atomic<size_t> served{0};   // answers sent
    std::atomic<size_t> timedOut{0}; // closed at a deadline
    std::atomic<size_t> evicted{0};  // closed to make room for a new connection
    std::atomic<size_t> refused{0};  // closed at once: no room could be made
};

class ConnectionLoop {
public:
    // `tls` null: plain HTTP.
    ConnectionLoop(SSL_CTX* tls, const RequestHandler& handler, const ConnectionPolicy& policy,
                   ConnectionStats& stats);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    bool Init(std::string* error);
    // Thread-safe: queues an accepted, non-blocking socket for this loop.
    void Adopt(int fd, std::string address);
    // Serves until Stop(); closes every connection on the way out.
    void Run();
    // Thread-safe.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Handshake, Reading, Writing };
    struct Conn {
        int fd = -1;
        SSL* ssl = nullptr;
        std::string address;
        Phase phase = Phase::Handshake;
        bool idle = false; // reading, between requests, nothing of the next one yet
        bool closeAfterWrite = false;
        std::string in, out;                     // out: the answer's head (and small body)
        std::shared_ptr<const std::string> body; // a shared file body, written after `out`
        size_t outPos = 0;                       // over out, then body
        Clock::time_point since, deadline;
        uint32_t events = 0;
    };

    void Admit(int fd, std::string address);
    bool EvictOne(const std::string* address);
    void Drive(Conn& c);
    bool Answer(Conn& c); // false when the connection was closed
    void Want(Conn& c, uint32_t events);
    // One step of the transport: bytes moved (> 0), or 0 with `want` set to EPOLLIN / EPOLLOUT, or -1
    // when the connection is over.
    int Handshake(Conn& c, uint32_t* want);
    int Read(Conn& c, char* buf, size_t size, uint32_t* want);
    int Write(Conn& c, const char* data, size_t size, uint32_t* want);
    int Outcome(Conn& c, int result, uint32_t* want);
    void Close(int fd);
    void Sweep(Clock::time_point now);
    void Enter(Conn& c, Phase phase, int timeoutMs);

    SSL_CTX* m_tls;
    const RequestHandler& m_handler;
    ConnectionPolicy m_policy;
    ConnectionStats& m_stats;
    HttpRequestParser m_parser;
    int m_epoll = -1;
    int m_wake = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_queueMutex;
    std::vector<std::pair<int, std::string>> m_queue;
    std::unordered_map<int, std::unique_ptr<Conn>> m_conns;
    std::unordered_map<std::string, size_t> m_perAddress;
};

} // namespace mew::server
