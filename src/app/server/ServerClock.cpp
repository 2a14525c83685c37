/*
 * Hands every caller of Real the same clock, made on the first call, which reads the steady clock.
 */
#include "app/server/ServerClock.h"

namespace mew::server {

namespace {
class SteadyClock final : public ServerClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};
} // namespace

std::shared_ptr<const ServerClock> ServerClock::Real() {
    static const auto clock = std::make_shared<const SteadyClock>();
    return clock;
}

} // namespace mew::server
