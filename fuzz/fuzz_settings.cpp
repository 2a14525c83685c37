// The settings file, mewstack.toml, and what start-up makes of it.
#include "platform/core/Log.h"
#include "platform/net/Config.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mew::Log::SetQuiet(true), true);
    (void)quiet;
    const mew::Config config =
        mew::Config::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    const std::string summary = config.RedactedSummary();
    // Nothing from the file may split the log line, and the secrets never show.
    if (summary.find('\n') != std::string::npos || summary.find('\r') != std::string::npos) __builtin_trap();
    // The secrets show only as "set" or "unset": any other secret of the same kind gives the same line.
    mew::Config other = config;
    if (!other.promo_secret.empty()) other.promo_secret = "x";
    if (!other.attribution_app_token.empty()) other.attribution_app_token = "x";
    if (other.RedactedSummary() != summary) __builtin_trap();
    config.PromoUrl("CODE", "digest");
    return 0;
}
