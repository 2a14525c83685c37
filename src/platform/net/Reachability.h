#pragma once
// Whether the machine has any network at all: some interface other than loopback is up and has an
// address. This says nothing about the internet being reachable; the game's probe finds that out.
#include <optional>

namespace mew {

class Reachability {
public:
    static bool IsNetworkReachable();
    // Pins the answer: false for `--offline`, true for tests that talk to 127.0.0.1 only.
    static void Force(std::optional<bool> value);
    static std::optional<bool> Forced();
};

} // namespace mew
