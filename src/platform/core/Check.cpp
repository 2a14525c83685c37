/*
 * Ends the process or logs one error for a failed MEW_CHECK; the flag passed in belongs to the
 * place of the check, so a place that keeps failing logs only once.
 */
#include "platform/core/Check.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mew::detail {

void CheckFailed(const char* file, int line, std::string_view message, bool& reported) {
    if constexpr (kChecksAbort) {
        std::fprintf(stderr, "%s:%d: programming error: %.*s\n", file, line, static_cast<int>(message.size()),
                     message.data());
        std::fflush(stderr);
        std::abort();
    }
    if (reported) return;
    reported = true;
    Log::Error(std::string("Programming error: ") + std::string(message) + " (" + file + ":" +
               std::to_string(line) + ")");
}

} // namespace mew::detail
