/*
 * Builds the escaped copy byte by byte in one pass over the kept prefix, then appends the original
 * length if anything was cut. The limit counts input bytes, so escapes can make the result longer
 * than it.
 */
#include "platform/core/LogText.h"

#include <fmt/format.h>

namespace mew {

std::string LogText::Safe(std::string_view text, size_t maxBytes) {
    const std::string_view kept = text.substr(0, maxBytes);
    std::string out;
    out.reserve(kept.size() + 16);
    for (char ch : kept) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the test below
        // 0x20 and be escaped; the cast keeps them intact.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0x7f)
                out += fmt::format("\\x{:02x}", c);
            else
                out += ch;
        }
    }
    // A multi-byte UTF-8 character cut at the limit would leave a broken tail; drop it.
    if (kept.size() < text.size()) {
        size_t end = out.size();
        size_t back = 0;
        while (end > 0 && back < 4 && (static_cast<unsigned char>(out[end - 1]) & 0xC0) == 0x80) {
            --end;
            ++back;
        }
        if (end > 0 && static_cast<unsigned char>(out[end - 1]) >= 0xC0) out.resize(end - 1);
        out += fmt::format("…({} bytes)", text.size());
    }
    return out;
}

} // namespace mew
