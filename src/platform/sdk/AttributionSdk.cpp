/*
 * Checks a start request before keeping anything, so a refused one leaves the stored configuration
 * as it was and can be repeated with a corrected token.
 */
#include "platform/sdk/AttributionSdk.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace mew {

bool AttributionConfig::IsValidAppToken(std::string_view token) {
    // The length is tested first, so an empty token fails even though all_of accepts an empty
    // range.
    return token.size() == 12 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

bool AttributionSdk::StartSdk(const AttributionConfig& config) {
    if (m_started) {
        Log::Warning("Attribution SDK: already started");
        return false;
    }
    // An empty token is reported at info level, as attribution left off, while a malformed one
    // gets a warning.
    if (config.appToken.empty()) {
        Log::Info("Attribution SDK: no app token configured; attribution stays off");
        return false;
    }
    if (!AttributionConfig::IsValidAppToken(config.appToken)) {
        Log::Warning("Attribution SDK: the configured app token is malformed (12 lowercase letters or digits "
                     "expected); attribution stays off");
        return false;
    }
    m_config = config;
    m_started = true;
    Log::Info(std::string("Attribution SDK started (") +
              (config.environment == AttributionConfig::Environment::Production ? "production" : "sandbox") +
              "); nothing is sent from this build");
    return true;
}

} // namespace mew
