#include "game/screenshot/CardSaver.h"

#include <atomic>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// "$HOME/Pictures" or "/abs/path" as the user-dirs file writes it; anything else is ignored.
std::optional<fs::path> Expand(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    const std::string home = Env("HOME");
    if (value.rfind("$HOME", 0) == 0) {
        if (home.empty()) return std::nullopt;
        value = home + value.substr(5);
    }
    if (value.empty() || value.front() != '/') return std::nullopt;
    fs::path p = fs::path(value).lexically_normal();
    // A pictures folder set to the home folder itself means "none" in the user-dirs convention.
    if (!home.empty() && p == fs::path(home).lexically_normal()) return std::nullopt;
    return p;
}
} // namespace

std::optional<fs::path> CardSaver::PicturesFolder() {
    std::optional<fs::path> found;
    if (std::string env = Env("XDG_PICTURES_DIR"); !env.empty()) {
        found = Expand(env);
    } else {
        std::string config = Env("XDG_CONFIG_HOME");
        if (config.empty() && !Env("HOME").empty()) config = Env("HOME") + "/.config";
        std::ifstream in(fs::path(config) / "user-dirs.dirs");
        std::string line;
        while (in && std::getline(in, line)) {
            const std::string key = "XDG_PICTURES_DIR=";
            if (line.rfind(key, 0) == 0) found = Expand(line.substr(key.size()));
        }
    }
    std::error_code ec;
    if (found && fs::is_directory(*found, ec)) return found;
    return std::nullopt;
}

fs::path CardSaver::DefaultFolder(bool headless, const fs::path& dataDir) {
    if (!headless)
        if (auto pictures = PicturesFolder()) return *pictures;
    return dataDir;
}

std::optional<fs::path> CardSaver::Save(const fs::path& folder, const std::string& stem,
                                        const std::function<bool(const std::string&, std::string&)>& writePng,
                                        std::string& error) {
    std::error_code ec;
    if (folder.empty()) {
        error = "no folder to keep the card in";
        return std::nullopt;
    }
    fs::create_directories(folder, ec);
    static std::atomic<int> serial{0};
    const fs::path tmp =
        folder / (".card-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".png.part");
    if (!writePng(tmp.string(), error)) {
        fs::remove(tmp, ec);
        return std::nullopt;
    }
    // The finished file appears under its name in one step and never over an existing one: a hard
    // link fails when the name is taken, so a second card of the same minute takes the next number.
    std::optional<fs::path> kept;
    for (int n = 1; n < 1000 && !kept; ++n) {
        fs::path candidate = folder / (stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".png");
        if (fs::exists(candidate, ec)) continue;
        fs::create_hard_link(tmp, candidate, ec);
        if (!ec) {
            kept = candidate;
        } else if (ec != std::errc::file_exists) {
            // A file system without hard links: a rename is as good once the name is known free.
            if (!fs::exists(candidate)) {
                fs::rename(tmp, candidate, ec);
                if (!ec) kept = candidate;
            }
            if (!kept) error = "cannot write " + candidate.string() + ": " + ec.message();
            if (!kept) break;
        }
    }
    fs::remove(tmp, ec);
    if (!kept && error.empty()) error = "every name for " + stem + " is taken";
    return kept;
}
