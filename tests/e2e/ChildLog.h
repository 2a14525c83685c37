#pragma once
// The end of a child game's stderr, for the message of a failed check: when the game crashes or
// refuses to start, the log says why.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

inline std::string TailOf(const std::filesystem::path& log, size_t maxBytes = 4000) {
    std::ifstream in(log, std::ios::binary);
    if (!in) return "(no log at " + log.string() + ")";
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    return text.size() > maxBytes ? "…" + text.substr(text.size() - maxBytes) : text;
}

} // namespace e2e
