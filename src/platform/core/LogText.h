#pragma once
// Text from outside (settings values, file contents, request fields) made safe for one log line:
// control characters are escaped so a CR/LF cannot start a fake line, and long values are shortened
// so a huge value cannot flood the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace mew {

class LogText {
public:
    static constexpr size_t kDefaultMax = 200;

    // Escapes \r \n \t, other control bytes and DEL as \xNN, backslash as \\; keeps at most `maxBytes`
    // of the input and then says how long it was ("…(70000 bytes)").
    static std::string Safe(std::string_view text, size_t maxBytes = kDefaultMax);
};

} // namespace mew
