// Links and the clipboard: only web and mail links are opened, and headless runs open nothing.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

using namespace mew;

TEST(OsServices, OnlyWebAndMailLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.org/mewstack", true},
                 {"HTTP://example.org", true},
                 {"mailto:hello@example.org", true},
                 {"https://", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--x", false},
                 {"--help", false},
                 {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Os::IsOpenableUrl(c.url), c.ok) << c.url;
    LogCapture log;
    // A refusal has to show twice, as a false result and as a logged warning.
    EXPECT_FALSE(Os::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused"));
}

TEST(OsServices, HeadlessBackendKeepsTheClipboardAndLogsLinks) {
    // With no backend created yet, the clipboard must still hand back what was set.
    EXPECT_TRUE(Os::SetClipboard("before the backend"));
    EXPECT_EQ(Os::GetClipboard(), "before the backend");
    SdlBackendDesc d;
    d.headless = true;
    std::string error;
    auto backend = CreateSdlBackend(d, &error);
    ASSERT_TRUE(backend) << error;
    // Creating the backend also installs the services, so everything below goes through them.
    ASSERT_NE(Os::installed(), nullptr);
    EXPECT_TRUE(Os::SetClipboard("MEOW-2024 ñ"));
    EXPECT_EQ(Os::GetClipboard(), "MEOW-2024 ñ");
    LogCapture log;
    // Headless, OpenUrl still returns true; only the Info line tells that nothing was opened.
    EXPECT_TRUE(Os::OpenUrl("https://example.org/store"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "not opened"));
    backend.reset();
    EXPECT_EQ(Os::installed(), nullptr) << "the services leave with the backend";
}
