/*
 * Checks that a log capture records entries by level for as long as it lives, and that text is
 * escaped and cut to a byte limit.
 */
#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <gtest/gtest.h>

using namespace mew;

TEST(Log, CaptureSeesLevelsAndStopsWhenGone) {
    auto capture = std::make_unique<LogCapture>();
    Log::Warning("Language  is not configured");
    Log::Error("boom");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Language  is not"));
    EXPECT_FALSE(capture->Contains(LogLevel::Info, "boom"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    // Ends the first capture, so the next one shows that earlier entries are not handed on.
    capture.reset();
    LogCapture later;
    EXPECT_EQ(later.Entries().size(), 0u);
}

TEST(LogText, EscapesControlsAndShortensLongValues) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    };
    // Limits count bytes: in the last case three bytes would end inside the two-byte ñ, leaving
    // "ab". The explicit length 13 keeps what follows the embedded NUL.
    const Case cases[] = {
        {"plain", 200, "plain"},
        {"a\r\nb\tc\\d", 200, "a\\r\\nb\\tc\\\\d"},
        {std::string("nul\0bell\x07" "del\x7f", 13), 200, "nul\\x00bell\\x07del\\x7f"},
        {"gato \xF0\x9F\x90\xB1", 200, "gato \xF0\x9F\x90\xB1"},
        {"abcdefghij", 4, "abcd…(10 bytes)"},
        {"ab\xC3\xB1z", 3, "ab…(5 bytes)"}, // a character cut in half is dropped whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(mew::LogText::Safe(c.in, c.max), c.out) << c.in;
}
