#pragma once
// Short countdown texts ("1d 1h", "2m 5s") and the date text kept in the preference store.
// Stateless.
#include "platform/core/DateTime.h"

#include <optional>
#include <string>

class BigNumberFormatter {
public:
    // Countdown text for a number of seconds; empty for zero or less.
    static std::string getTimeStringFromSeconds(float seconds);

    // Reads a date text written by getStringFromDateTime (the form the preference store keeps);
    // nothing when the text is not such a date.
    static std::optional<mew::DateTime> getDateTimeFromString(const std::string& dateTimeString);

    // The stored date form: "MM/dd/yyyy HH:mm:ss", zero-padded, 24-hour, culture-independent.
    static std::string getStringFromDateTime(const mew::DateTime& dateTime);
};
