/*
 * Sets the inherited ready flag in Start, which DependenciesHandler polls.
 */
#include "game/core/AdSdkDependency.h"

void AdSdkDependency::Start() {
    m_isReady = true;
}
