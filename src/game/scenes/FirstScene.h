#pragma once
// Scene 0: the splash that holds the game until its outside SDKs report ready, then loads scene 1.
// Creation order: look, dependencies (the ad SDK's), the handler that waits for them, and the
// attribution handler that starts the attribution SDK.
#include <string>

namespace mew {
class SceneLoad;
}

class FirstScene {
public:
    static constexpr int kBuildIndex = 0;
    // `attributionToken`: the configuration's attribution app token (may be empty).
    static void Build(mew::SceneLoad& load, const std::string& attributionToken);
};
