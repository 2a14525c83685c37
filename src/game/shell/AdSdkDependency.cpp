/*
 * Sets the inherited flag in Start, so IsReady reports true afterwards.
 */
#include "game/shell/AdSdkDependency.h"

void AdSdkDependency::Start() {
    m_isReady = true;
}
