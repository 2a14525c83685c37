#include "game/core/BigNumberFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Whole units of `seconds / unit`. Truncating the exact quotient keeps e.g. 1.9999998 days at "1d", where
// rounding it to a few digits first would show "2d".
long long WholeUnits(double seconds, double unit) {
    return static_cast<long long>(std::floor(seconds / unit));
}

} // namespace

std::string BigNumberFormatter::getTimeStringFromSeconds(float value) {
    if (!std::isfinite(value) || value <= 0) return {};
    // Beyond this the day count would overflow the integer it is printed from; no wait is that long.
    constexpr double kLongest = 9999.0 * 86400 + 86399;
    const double seconds = std::min(static_cast<double>(value), kLongest);
    if (seconds >= 86400)
        return fmt::format("{}d {}h", WholeUnits(seconds, 86400),
                           static_cast<long long>(std::fmod(seconds, 86400.0) / 3600.0));
    if (seconds >= 3600)
        return fmt::format("{}h {}m", WholeUnits(seconds, 3600),
                           static_cast<long long>(std::fmod(seconds, 3600.0) / 60.0));
    if (seconds >= 60)
        return fmt::format("{}m {}s", WholeUnits(seconds, 60),
                           static_cast<long long>(std::fmod(seconds, 60.0)));
    return fmt::format("{}s", static_cast<long long>(seconds));
}

std::string BigNumberFormatter::getStringFromDateTime(const mew::DateTime& t) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute,
                       t.second);
}

std::optional<mew::DateTime> BigNumberFormatter::getDateTimeFromString(const std::string& text) {
    // Exactly "MM/dd/yyyy HH:mm:ss": fixed widths, digits only in the number fields.
    static constexpr const char* kPattern = "00/00/0000 00:00:00";
    if (text.size() != 19) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    mew::DateTime t;
    t.month = num(0, 2);
    t.day = num(3, 2);
    t.year = num(6, 4);
    t.hour = num(11, 2);
    t.minute = num(14, 2);
    t.second = num(17, 2);
    if (!t.IsValid()) return std::nullopt;
    return t;
}
