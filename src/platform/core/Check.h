#pragma once
// MEW_CHECK(condition, message) guards against programming errors: calls the engine cannot honour, such as
// an Invoke of a name nobody registered. The message says what to do instead. Debug and sanitizer builds
// stop at once with it, so the mistake is found where it is made; release builds log it once per place
// and carry on as before.
#include <string_view>

namespace mew {

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kChecksAbort = true;
#else
inline constexpr bool kChecksAbort = false;
#endif

namespace detail {
// Aborts (kChecksAbort) or logs an error the first time `reported` is false, then sets it.
void CheckFailed(const char* file, int line, std::string_view message, bool& reported);
} // namespace detail

} // namespace mew

#define MEW_CHECK(condition, message)                                                                        \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            static bool mew_check_reported_ = false;                                                         \
            ::mew::detail::CheckFailed(__FILE__, __LINE__, (message), mew_check_reported_);                  \
        }                                                                                                    \
    } while (false)
