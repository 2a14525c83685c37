#pragma once
// Automation commands that need the network layer.

namespace mew {
class Automation;
class Engine;
} // namespace mew

// "settle": runs frames on the real clock until no HTTP request is in flight (at most 15 s), so a
// script can wait for the time server, the probe or a promo code without guessing durations.
void RegisterNetworkCommands(mew::Automation& automation, mew::Engine& engine);
