/*
 * Turns the command line into an AppOptions, or into an exit code when the program should stop at
 * once. Most options are bound straight to fields of the result, and the settings go to its
 * configOverrides. Values that need checking, or where being absent matters, land in Given first,
 * and TakeGiven moves them over after parsing. CLI11 writes through the references it was given,
 * so registration must come before parse, and both structs must stay in place until it is done.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace {
// What the command line gives as text or only when given, before it is checked.
struct Given {
    std::string now, screen, cacheDir;
    uint64_t seed = 0;
    // Owned by the CLI::App and null until AddRunOptions sets them. They tell an option that was
    // given from one left out, which the value cannot: --seed 0 leaves the same 0 as no --seed.
    CLI::Option *seedOpt = nullptr, *cacheOpt = nullptr;
};

void AddRunOptions(CLI::App& app, AppOptions& o, Given& g) {
    // CLI11 reports the version request by throwing from parse, so it leaves through the same
    // catch as a bad argument.
    app.set_version_flag("--version", std::string("mewstack ") + MEWSTACK_VERSION,
                         "print the version and exit");
    app.add_flag("--headless", o.headless, "no window: software rendering, dummy audio, virtual clock");
    app.add_option("--data-dir", o.dataDir, "where the saved progress lives");
    app.add_option("--config", o.configPath, "configuration file (mewstack.toml)");
    g.seedOpt = app.add_option("--seed", g.seed, "seed of the random numbers");
    app.add_option("--now", g.now, "pin the device clock: YYYY-MM-DDTHH:MM:SS");
    app.add_option("--language", o.language, "system language to report (en, es, de…)");
    app.add_option("--screen", g.screen, "screen size WxH in pixels");
    app.add_flag("--offline", o.offline, "report no network");
    app.add_flag("--virtual-clock", o.virtualClock,
                 "every frame lasts 1/60 s and frames run only as the script asks, as headless");
    app.add_option("--script", o.script, "automation script: a file of JSON lines, or - for standard input");
    app.add_option("--autoplay", o.autoplay, "play one run dropping N cats, then quit");
    app.add_option("--export-save", o.exportSave,
                   "write the progress as a save snapshot (JSON) to FILE, then quit");
    app.add_option("--import-save", o.importSave,
                   "replace the progress with the save snapshot in FILE, then quit");
    app.add_flag("--check-wiring", o.checkWiring,
                 "build every scene headless in a throw-away data folder, print each scene object a builder "
                 "left unwired, exit 1 if there was one");
    app.add_option("--unwire", o.unwire, "with --check-wiring: empty Owner.field before its check (tests)");
    // Kept apart from the result because the default for a missing option depends on whether the
    // game is windowed.
    g.cacheOpt = app.add_option("--cache-dir", g.cacheDir,
                                "keep generated art in DIR between launches (off: none; default: the XDG "
                                "cache folder when windowed, none headless)");
}

// Secrets (promo_secret, attribution_app_token) stay in the file: other users can read a command line.
void AddSettingOverrides(CLI::App& app, mew::Config& over) {
    // Options sharing this text are listed under it as one heading in the help.
    const char* group = "Settings (over the configuration file's; secrets only in the file)";
    app.add_option("--time-server-url", over.time_server_url, "address of the server time script")
        ->group(group);
    app.add_option("--probe-url", over.probe_url, "address the connection probe asks")->group(group);
    app.add_option("--promo-url-template", over.promo_url_template,
                   "promo code address; {0} = the code, {1} = the digest")
        ->group(group);
    app.add_option("--ca-file", over.ca_file, "trust this certificate (PEM) instead of the system's")
        ->group(group);
    app.footer("promo_secret and attribution_app_token are read only from the configuration file: a command "
               "line can be read by other users from the process list.");
}

// Takes what was given into `o`; false, with the reason printed, when a value is out of its range.
bool TakeGiven(const Given& g, AppOptions& o) {
    // Dereferencing the option asks whether it appeared on the command line, so AddRunOptions must
    // have run on this Given. When it did not appear, the field keeps its default.
    if (*g.seedOpt) o.seed = g.seed;
    if (*g.cacheOpt) o.cacheDir = g.cacheDir;
    // An empty text counts as not given, here and for --screen.
    if (!g.now.empty()) {
        o.now = mew::DateTime::ParseIso(g.now);
        if (!o.now) {
            std::fprintf(stderr, "--now: expected YYYY-MM-DDTHH:MM:SS, got '%s'\n", g.now.c_str());
            return false;
        }
    }
    if (!g.screen.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        // The extra %c catches trailing text: "800x600" converts two items and passes, "800x600px"
        // converts three and is refused, and "800" converts one and is refused. Both limits are
        // inclusive.
        if (std::sscanf(g.screen.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
            h > 8192) {
            std::fprintf(stderr, "--screen: expected WxH between 64 and 8192, got '%s'\n", g.screen.c_str());
            return false;
        }
        o.screenWidth = w;
        o.screenHeight = h;
    }
    // -1 passes too, besides 0 to 10000; -2 and 10001 are refused.
    if (o.autoplay < -1 || o.autoplay > 10000) {
        std::fprintf(stderr, "--autoplay: expected 0 to 10000 cats\n");
        return false;
    }
    // Checked after parsing, so the two options may come in either order.
    if (!o.unwire.empty() && !o.checkWiring) {
        std::fprintf(stderr, "--unwire goes with --check-wiring\n");
        return false;
    }
    return true;
}
} // namespace

// exitCode is written only when nothing is returned, so the caller must look at the result first.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App app{"Mewstack: stack cats into a tower"};
    Given given;
    AddRunOptions(app, o, given);
    AddSettingOverrides(app, o.configOverrides);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the message and picks the code: 0 for help and version, which also arrive as
        // ParseError, and nonzero for real mistakes.
        exitCode = app.exit(e);
        return std::nullopt;
    }
    if (!TakeGiven(given, o)) {
        // TakeGiven has already printed the reason, so just the code is set here.
        exitCode = 2;
        return std::nullopt;
    }
    return o;
}
