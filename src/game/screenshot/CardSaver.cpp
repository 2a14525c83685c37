#include "game/screenshot/CardSaver.h"

#include "platform/core/AtomicFile.h"

#include <cstdlib>
#include <fstream>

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
                                        const std::function<bool(std::string&, std::string&)>& encodePng,
                                        std::string& error) {
    std::error_code ec;
    if (folder.empty()) {
        error = "no folder to keep the card in";
        return std::nullopt;
    }
    fs::create_directories(folder, ec);
    std::string png;
    if (!encodePng(png, error)) return std::nullopt;
    mew::AtomicFile file(folder / (stem + ".png"));
    file.SetFinalMode(0644); // a picture for the player to share, like any other in the folder
    if (!file.Write(png)) {
        error = file.error();
        return std::nullopt;
    }
    // The finished file appears under its name in one step and never over an existing one, so a
    // second card of the same minute takes the next number.
    for (int n = 1; n < 1000; ++n) {
        const fs::path candidate =
            folder / (stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".png");
        bool taken = false;
        if (file.CommitAsNew(candidate, taken)) return candidate;
        if (!taken) {
            error = file.error();
            return std::nullopt;
        }
    }
    error = "every name for " + stem + " is taken";
    return std::nullopt;
}
