#pragma once
// The ad SDK's readiness: this build carries no ad network, so it is ready as soon as its scene starts.
#include "game/shell/Dependency.h"

class AdSdkDependency : public Dependency {
public:
    void Start() override;
};
