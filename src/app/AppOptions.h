#pragma once
// Command-line options of `mewstack` (see the README for the automation protocol).
#include "platform/core/DateTime.h"
#include "platform/net/Config.h"

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string dataDir;    // empty: $XDG_DATA_HOME/mewstack
    std::string configPath; // empty: $XDG_CONFIG_HOME/mewstack/mewstack.toml
    std::optional<uint64_t> seed;
    std::optional<mew::DateTime> now;
    std::string language; // empty: from LANG / LC_ALL / LC_MESSAGES
    int screenWidth = 540, screenHeight = 960;
    bool offline = false;
    // Every frame lasts exactly 1/60 s and frames run only as the script asks (headless always does):
    // a window or the page then shows the very frames the headless game draws after the same script.
    bool virtualClock = false;
    std::string script;       // a file, or "-" for standard input
    int autoplay = -1;        // cats to drop in the self-playing run; -1 = off
    std::string exportSave;   // write the save snapshot to this file and quit
    std::string importSave;   // apply the save snapshot in this file and quit
    bool checkWiring = false; // build every scene headless, report the Refs fields left empty, quit
    std::string unwire;       // with checkWiring: Owner.field to empty before its check (a test hook)
    // Where generated art is kept between launches: "off" for none; unset, windowed runs use
    // $XDG_CACHE_HOME/mewstack and headless runs (tests, scripts) keep nothing.
    std::optional<std::string> cacheDir;
    // Settings given on the command line; they win over the file's. Never the secrets: a command
    // line is visible to every user in the process list.
    mew::Config configOverrides;

    // Parses argv; on a bad command line prints the reason and returns nullopt with exitCode set.
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
};
