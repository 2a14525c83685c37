#pragma once
// One thread's share of the server's connections, served from an epoll loop: TLS handshakes, request
// heads and answers all move in small non-blocking steps, so a client that is slow or silent costs a
// socket and a few bytes, never a thread. Every phase has a deadline (the handshake, a whole request,
// an idle kept-alive wait, writing the answer), counted on the server's clock from its start, so
// dripping a byte now and then does not keep a connection alive. A connection is read for a budget of
// bytes at a time and then waits its turn, so a client that never stops sending (blank lines, say)
// cannot keep the loop from its other connections and its deadlines.
//
// Each loop holds its own share of the connection cap, and the acceptor hands every connection of one
// address to the same loop, so both caps are counted where the connections are. A new connection is
// driven as soon as it is admitted, and at most half a loop's share is admitted in one turn, so each
// has had a turn to show what it is before it is weighed against the next; beyond a cap a new one
// pushes out the least useful one: an idle kept-alive connection first, then one that has sent
// nothing of a handshake (those of earlier turns first), then the oldest that has not finished a
// request. Requests that wait on the
// code store are answered by the store's workers while the loop goes on with the others.
//
// Without a TLS context the loop speaks plain HTTP (loopback only, see MewServer).
#include "app/server/HttpRequestParser.h"
#include "app/server/HttpResponse.h"
#include "app/server/ServerClock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace mew::server {

class RequestHandler;
class WorkQueue;

struct ConnectionPolicy {
    int handshakeTimeoutMs = 3000;
    int requestTimeoutMs = 5000; // from the end of the handshake, or the first byte of a later request
    int keepAliveMs = 2000;      // 0: close after every answer
    int writeTimeoutMs = 5000;   // plus the time a large body takes at minWriteBytesPerSecond
    size_t minWriteBytesPerSecond = 32 * 1024;
    int storeTimeoutMs = 15000;   // a request left waiting on the store this long is answered 503
    size_t maxConnections = 1024; // over all loops (each loop holds an equal share)
    size_t maxPerAddress = 64;
    size_t readBudgetBytes = 65536; // read from one connection before the others get their turn
    // The kernel hands a connection over once its first bytes are there, or after this many seconds
    // (0: at once; default: the handshake's time, at least 1 s).
    int deferAcceptSeconds = -1;
    HttpLimits limits;
};

// Counters over all loops, for tests and the log.
struct ConnectionStats {
    std::atomic<size_t> open{0};
    std::atomic<size_t> handshakes{0}; // TLS handshakes completed
    std::atomic<size_t> served{0};     // answers sent
    std::atomic<size_t> timedOut{0};   // closed at a deadline
    std::atomic<size_t> evicted{0};    // closed to make room for a new connection
    std::atomic<size_t> refused{0};    // closed at once: no room could be made
};

class ConnectionLoop {
public:
    // `tls` null: plain HTTP. `capacity`: this loop's share of the connection cap. `store`: the workers
    // for requests that wait on the code store (null: answered in the loop).
    ConnectionLoop(SSL_CTX* tls, const RequestHandler& handler, const ConnectionPolicy& policy,
                   ConnectionStats& stats, size_t capacity, std::shared_ptr<const ServerClock> clock,
                   WorkQueue* store);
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
    using TimePoint = ServerClock::TimePoint;
    enum class Phase { Handshake, Reading, Waiting, Writing };
    struct Conn {
        uint64_t id = 0;
        uint64_t turn = 0; // the loop's turn that admitted it
        int fd = -1;
        SSL* ssl = nullptr;
        std::string address;
        Phase phase = Phase::Handshake;
        bool idle = false;  // reading, between requests, nothing of the next one yet
        bool ready = false; // on the ready list: input may be left after its budget
        bool closeAfterWrite = false;
        std::string in, out;                     // out: the answer's head (and small body)
        std::shared_ptr<const std::string> body; // a shared file body, written after `out`
        size_t outPos = 0;                       // over out, then body
        TimePoint since, deadline;
        uint32_t events = 0;
    };
    struct Done {
        uint64_t id;
        HttpResponse response;
        bool keepAlive;
    };

    void TakeQueued();
    void AdmitSome();
    void Admit(int fd, std::string address);
    bool EvictOne(const std::string* address);
    void Drive(Conn& c);
    // One step of a turn: on with the turn, stop it (the connection waits for its next turn, for the
    // store, or was closed), wait for the socket (`want`), or close the connection.
    enum class Step { Again, Stop, Wait, Over };
    struct TurnSpent {
        size_t read = 0; // bytes read
        int answers = 0; // requests answered
    };
    static Step StepOf(int transportResult);
    Step StepHandshake(Conn& c, uint32_t* want);
    Step StepReading(Conn& c, TurnSpent& spent, uint32_t* want);
    Step StepWriting(Conn& c, uint32_t* want);
    void Yield(Conn& c);
    bool Answer(Conn& c); // false when no whole request is there yet
    void Respond(Conn& c, const HttpResponse& response, bool keepAlive);
    // Thread-safe: a store worker's answer for the connection `id`.
    void Complete(uint64_t id, HttpResponse response, bool keepAlive);
    void Want(Conn& c, uint32_t events);
    void Close(int fd);
    void Sweep(TimePoint now);
    void Enter(Conn& c, Phase phase, int timeoutMs);
    // One step of the transport: bytes moved (> 0), or 0 with `want` set to EPOLLIN / EPOLLOUT, or -1
    // when the connection is over.
    int Handshake(Conn& c, uint32_t* want);
    int Read(Conn& c, char* buf, size_t size, uint32_t* want);
    int Write(Conn& c, const char* data, size_t size, uint32_t* want);
    int Outcome(Conn& c, int result, uint32_t* want);

    SSL_CTX* m_tls;
    const RequestHandler& m_handler;
    ConnectionPolicy m_policy;
    ConnectionStats& m_stats;
    size_t m_capacity;
    std::shared_ptr<const ServerClock> m_clock;
    WorkQueue* m_store;
    HttpRequestParser m_parser;
    int m_epoll = -1;
    int m_wake = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_queueMutex;
    std::vector<std::pair<int, std::string>> m_queue;
    std::vector<Done> m_done;
    std::unordered_map<int, std::unique_ptr<Conn>> m_conns;
    std::unordered_map<std::string, size_t> m_perAddress;
    std::unordered_map<uint64_t, int> m_waiting; // connection id -> fd, while the store works
    std::vector<int> m_ready;
    std::vector<std::pair<int, std::string>> m_backlog; // accepted, admitted in later turns
    uint64_t m_nextId = 0;
    uint64_t m_turn = 0;
};

} // namespace mew::server
