#pragma once
// A server clock that moves only when the test says so: deadlines of seconds are passed in no time.
#include "app/server/ServerClock.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace mewtest {

class ManualClock final : public mew::server::ServerClock {
public:
    TimePoint Now() const override { return TimePoint(std::chrono::nanoseconds(m_ns.load())); }
    void Advance(std::chrono::nanoseconds d) { m_ns += d.count(); }

    static std::shared_ptr<ManualClock> Make() { return std::make_shared<ManualClock>(); }

private:
    std::atomic<long long> m_ns{1'000'000'000'000LL}; // any start will do; not zero
};

} // namespace mewtest
