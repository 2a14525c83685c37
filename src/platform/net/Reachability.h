#pragma once
// Whether the machine has any network at all: some interface other than loopback is up and has an
// address. This says nothing about the internet being reachable; the game's probe finds that out.
#include <optional>
#include <string_view>

namespace mew {

class Reachability {
public:
    static bool IsNetworkReachable();
    // Whether a request to `url` can get anywhere: a loopback host (127.0.0.0/8, ::1, localhost) needs
    // no network beyond the machine itself; any other host needs IsNetworkReachable(). A forced answer
    // wins over both.
    static bool IsReachable(std::string_view url);
    static bool IsLoopbackUrl(std::string_view url);
    // Pins the answer: false for `--offline`, true for tests that talk to 127.0.0.1 only.
    static void Force(std::optional<bool> value);
    static std::optional<bool> Forced();
};

} // namespace mew
