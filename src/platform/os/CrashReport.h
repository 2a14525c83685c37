#pragma once
// A game that dies of a fatal signal says so on stderr with a backtrace before it goes, so a crash on
// a player's machine or in a test run leaves something to read. The signal then takes its usual
// course (the exit status and any core dump are unchanged). Sanitizer builds keep their own reports.
namespace mew {

class CrashReport {
public:
    // Installs the handlers once; later calls do nothing. `program` names the process in the report.
    static void Install(const char* program);
    // False when a sanitizer owns the fatal signals (Install then does nothing).
    static bool Available();
};

} // namespace mew
