#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace mew;

TEST(Log, CaptureSeesLevelsAndStopsWhenGone) {
    auto capture = std::make_unique<LogCapture>();
    Log::Warning("Language  is not configured");
    Log::Error("boom");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Language  is not"));
    EXPECT_FALSE(capture->Contains(LogLevel::Info, "boom"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    capture.reset();
    LogCapture later;
    EXPECT_EQ(later.Entries().size(), 0u);
}
