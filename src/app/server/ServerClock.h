#pragma once
// The server's monotonic clock: every deadline, sweep and rate window reads it. The real one is the
// steady clock; tests give one they move by hand, so waits of seconds take none.
#include <chrono>
#include <memory>

namespace mew::server {

class ServerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~ServerClock() = default;
    virtual TimePoint Now() const = 0;

    // The steady clock, shared.
    static std::shared_ptr<const ServerClock> Real();
};

} // namespace mew::server
