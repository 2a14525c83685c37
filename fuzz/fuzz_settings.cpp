// The settings file, mewstack.toml, and what start-up makes of it.
#include "platform/core/Log.h"
#include "platform/net/Config.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mew::Log::SetQuiet(true), true);
    (void)quiet;
    const mew::Config config = mew::Config::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    const std::string summary = config.RedactedSummary();
    // Nothing from the file may split the log line, and the secrets never show.
    if (summary.find('\n') != std::string::npos || summary.find('\r') != std::string::npos) __builtin_trap();
    const std::string& secret = config.promo_secret;
    const bool elsewhere = config.time_server_url.find(secret) != std::string::npos ||
                           config.probe_url.find(secret) != std::string::npos ||
                           config.promo_url_template.find(secret) != std::string::npos ||
                           config.ca_file.find(secret) != std::string::npos;
    if (secret.size() >= 8 && !elsewhere && summary.find(secret) != std::string::npos) __builtin_trap();
    config.PromoUrl("CODE", "digest");
    return 0;
}
