#pragma once
// Per-client request budget for the code endpoint: at most `limit` requests per window of seconds,
// counted per remote address. Guessing codes or the digest stays slow.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace mew::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(int limit, double windowSeconds) : m_limit(limit), m_window(windowSeconds) {}

    // True when the client may go ahead (and counts the request).
    bool Allow(const std::string& client, Clock::time_point now);
    int Limit() const { return m_limit; }
    double WindowSeconds() const { return m_window.count(); }

private:
    struct Window {
        Clock::time_point start;
        int count = 0;
    };
    int m_limit;
    std::chrono::duration<double> m_window;
    std::mutex m_mutex;
    std::unordered_map<std::string, Window> m_clients;
};

} // namespace mew::server
