#pragma once
// What the C++20 library of the web build's compiler lacks and the code uses: std::bit_cast and
// std::from_chars for floating point. Put in front of every source of the page (-include), so the
// shared sources stay as they are; <coroutine> comes from compat/ beside this file.
#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    memcpy(&to, &from, sizeof(To));
    return to;
}
#endif

namespace mew_compat {
// strtod on a bounded copy, with from_chars' rules: no leading whitespace or '+', no "0x" prefix.
template <class T> from_chars_result ParseFloat(const char* first, const char* last, T& value) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, errc::invalid_argument};
    const char* digits = first + (*first == '-' ? 1 : 0);
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = 0;
        return {digits + 1, errc{}};
    }
    std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const long double parsed = std::strtold(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, errc{}};
}
} // namespace mew_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return mew_compat::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return mew_compat::ParseFloat(first, last, value);
}

} // namespace std
#endif
