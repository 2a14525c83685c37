#pragma once
// Stand-in for the install-attribution SDK: the component the SDK puts on its own scene object. It
// checks and records the configuration it is started with and sends nothing anywhere. The token is
// never logged. Started once; later starts are refused.
#include "platform/core/Component.h"
#include "platform/sdk/AttributionConfig.h"

namespace mew {

class AttributionSdk : public Component {
public:
    // False (logged, without the token) for a missing or malformed token, or a second start.
    bool StartSdk(const AttributionConfig& config);
    bool started() const { return m_started; }
    const AttributionConfig& config() const { return m_config; }
    // Events sent to the attribution service: the stand-in sends none.
    int eventsSent() const { return 0; }

private:
    AttributionConfig m_config;
    bool m_started = false;
};

} // namespace mew
