// A fatal signal is reported on stderr with a backtrace and still ends the process with that signal.
#include "platform/os/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {
void CrashWith(int sig) {
    mew::CrashReport::Install("crashy");
    std::raise(sig);
}
} // namespace

TEST(CrashReportDeathTest, AFatalSignalIsNamedWithABacktraceAndKeepsItsExitStatus) {
    if (!mew::CrashReport::Available()) GTEST_SKIP() << "the sanitizer reports fatal signals itself";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (auto [sig, text] : {std::pair{SIGSEGV, "crashy: fatal signal 11 \\(SEGV\\), backtrace:"},
                             std::pair{SIGFPE, "crashy: fatal signal 8 \\(FPE\\), backtrace:"},
                             std::pair{SIGABRT, "crashy: fatal signal 6 \\(ABRT\\), backtrace:"}})
        EXPECT_EXIT(CrashWith(sig), testing::KilledBySignal(sig), text);
}
