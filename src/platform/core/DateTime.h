#pragma once
// Calendar date-times as the game's clocks give them: a civil (local, zone-less) date and time to the
// second. The device clock can be pinned for tests and the automation protocol (`--now`).
#include <cstdint>
#include <optional>
#include <string>

namespace mew {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same civil calendar (no time zones involved).
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromUnixSeconds(ToUnixSeconds() + seconds); }
    // b - a in seconds.
    static int64_t SecondsBetween(const DateTime& a, const DateTime& b) {
        return b.ToUnixSeconds() - a.ToUnixSeconds();
    }
    bool IsValid() const;
    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToIso() const;
    static std::optional<DateTime> ParseIso(const std::string& text);

    auto operator<=>(const DateTime&) const = default;
};

// The phone's clock: the local time, or a pinned time that advances with the engine's clock.
class DeviceClock {
public:
    static DateTime Now();
    // Pins "now" to `start`; afterwards Now() = start + (seconds advanced through Advance()).
    static void Pin(const DateTime& start);
    static void Unpin();
    static bool IsPinned();
    // Called by the engine with each frame's unscaled duration while pinned.
    static void Advance(double seconds);
};

} // namespace mew
