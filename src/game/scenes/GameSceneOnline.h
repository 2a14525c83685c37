#pragma once
// The game scene's online services: the time server's handler (one per game scene) and the
// connectivity checker (created here the first time, then kept across scene loads).

namespace mew {
class Scene;
struct Config;
} // namespace mew

void BuildOnlineServices(mew::Scene& scene, const mew::Config& config);
