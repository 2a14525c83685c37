#pragma once
// The treat store behind the lobby's jar. The lobby asks it to open when the jar is tapped and to put a
// shown treat away whenever the player leaves the lobby; the store and the feeding fill these in.
#include "platform/core/Component.h"

class TreatsHandler : public mew::Component {
public:
    virtual void OnTreatStoreOpen() {}
    virtual void OnExitedLobby() {}
};
