#pragma once
// How the install-attribution SDK is started: the app token the attribution service issued for this
// game and the SDK's run settings.
#include <string>
#include <string_view>

namespace mew {

struct AttributionConfig {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    std::string appToken; // a secret of the game's configuration: never logged
    Environment environment = Environment::Production;
    bool allowSuppressLogLevel = true;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = true;

    // Tokens are 12 characters of lowercase letters and digits.
    static bool IsValidAppToken(std::string_view token);
};

} // namespace mew
