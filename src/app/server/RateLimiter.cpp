#include "app/server/RateLimiter.h"

namespace mew::server {

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
    if (m_limit <= 0) return true;
    std::lock_guard lock(m_mutex);
    // Forget finished windows now and then so that many one-off clients cannot grow the table forever.
    if (m_clients.size() > 10000) {
        std::erase_if(m_clients, [&](const auto& kv) { return now - kv.second.start >= m_window; });
    }
    Window& w = m_clients[client];
    if (w.count == 0 || now - w.start >= m_window) {
        w.start = now;
        w.count = 0;
    }
    if (w.count >= m_limit) return false;
    ++w.count;
    return true;
}

} // namespace mew::server
