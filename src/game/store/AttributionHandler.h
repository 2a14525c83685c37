#pragma once
// Starts the install-attribution SDK once, when its scene starts: it builds the SDK configuration,
// creates the SDK's own object (kept across scene changes) and starts it. The app token is a value
// of the game's configuration ("attribution_app_token" in mewstack.toml), handed over by the scene.
#include "platform/core/Component.h"
#include "platform/sdk/AttributionConfig.h"

#include <string>

namespace mew {
class AttributionSdk;
}

class AttributionHandler : public mew::Component {
public:
    std::string appToken; // from the configuration; may be empty (attribution stays off)

    void Start() override;

    static mew::AttributionConfig MakeConfig(const std::string& appToken);
    // The SDK component this handler created, or null before the scene started.
    mew::AttributionSdk* sdk() const { return m_sdk; }

private:
    mew::AttributionSdk* m_sdk = nullptr;
};
