/*
 * Checks the two kinds of text the formatter makes: countdowns, which go one way, and dates, which
 * must read back to the same second and are refused in any of the other forms tried.
 */
#include "game/core/BigNumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(BigNumberFormatter, CountdownTexts) {
    // The two largest units are shown, cut off rather than rounded: 90061 is 86400 + 3600 + 61, so
    // "1d 1h", and 59.7 gives "59s". Zero, negative and non-finite input gives an empty text, but
    // 0.5 still gives "0s".
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {90061, "1d 1h"},
        {3725, "1h 2m"},
        {125, "2m 5s"},
        {59.7f, "59s"},
        {0, ""},
        {-5, ""},
        {86400, "1d 0h"},
        {3600, "1h 0m"},
        {60, "1m 0s"},
        {0.5f, "0s"},
        {86399, "23h 59m"},
        {3599.9f, "59m 59s"},
        {2592000, "30d 0h"},
        {9000000, "104d 4h"},
        {172799.98f, "1d 23h"},
        {std::nanf(""), ""},
        {INFINITY, ""},
        {3.4e38f, "9999d 23h"}, // huge values stop at the longest countdown instead of overflowing
        {1e15f, "9999d 23h"},
        {8.64e8f, "9999d 23h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BigNumberFormatter::getTimeStringFromSeconds(c.seconds), c.text) << c.seconds;
}

TEST(BigNumberFormatter, DateTextRoundTrips) {
    // Includes a leap day and both ends of the four-digit years, where padding to full width
    // matters.
    const mew::DateTime dates[] = {{2024, 7, 15, 13, 5, 9},
                                   {2024, 2, 29, 0, 0, 0},
                                   {1999, 12, 31, 23, 59, 59},
                                   {1, 1, 1, 0, 0, 0},
                                   {9999, 12, 31, 23, 59, 59}};
    for (const auto& d : dates) {
        const std::string text = BigNumberFormatter::getStringFromDateTime(d);
        EXPECT_EQ(BigNumberFormatter::getDateTimeFromString(text), d) << text;
    }
    EXPECT_EQ(BigNumberFormatter::getStringFromDateTime({2024, 7, 15, 13, 5, 9}), "07/15/2024 13:05:09");
}

// Parsing takes the whole text or nothing, so a stray newline, a missing leading zero or an
// impossible day yields no date.
TEST(BigNumberFormatter, TextsOfAnotherFormAreNotDates) {
    for (const char* text :
         {"", "07/15/2024 13:05:09\n", " 07/15/2024 13:05:09", "7/15/2024 13:05:09", "13/01/2024 00:00:00",
          "02/30/2024 12:00:00", "07/15/2024 24:00:00", "07/15/2024 1:05:09 PM", "2024-07-15T13:05:09",
          "07/15/2024 13:05:6x", "07/15/-024 13:05:09"})
        EXPECT_EQ(BigNumberFormatter::getDateTimeFromString(text), std::nullopt) << text;
}
