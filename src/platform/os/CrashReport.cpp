#include "platform/os/CrashReport.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MEW_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MEW_SANITIZED 1
#endif
#endif

namespace mew {

namespace {
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const char* g_program = "mewstack";
bool g_installed = false;
// Room to report a stack overflow, where the thread's own stack is gone.
alignas(16) char g_altStack[64 * 1024];

void Say(const char* text) {
    // Only write(2) here: the heap and stdio may be what broke.
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void OnFatalSignal(int sig) {
    Say(g_program);
    Say(": fatal signal ");
    char digits[8];
    int n = 0;
    for (int v = sig; v > 0 && n < 7; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    char number[8];
    for (int i = 0; i < n; ++i)
        number[i] = digits[n - 1 - i];
    number[n] = '\0';
    Say(number);
    Say(" (");
    Say(sigabbrev_np(sig) ? sigabbrev_np(sig) : "?");
    Say("), backtrace:\n");
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    // SA_RESETHAND put the default action back: raising again ends the process as the signal would.
    raise(sig);
}
} // namespace

bool CrashReport::Available() {
#ifdef MEW_SANITIZED
    return false;
#else
    return true;
#endif
}

void CrashReport::Install(const char* program) {
    if (!Available() || g_installed) return;
    g_installed = true;
    if (program && *program) g_program = program;
    // backtrace() loads its unwinder on first use; do that now rather than inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);
}

} // namespace mew
