#pragma once
// The treats jar of the lobby: its stock label, shown only while there are treats. The lobby asks it
// to open when the jar is tapped and to put a shown treat away whenever the player leaves the lobby;
// the store and the feeding fill these in.
#include "platform/core/Component.h"

namespace mew {
class Label;
}

class TreatsHandler : public mew::Component {
public:
    static constexpr const char* productName = "Treat";

    mew::Label* lbl_treatsStock = nullptr;
    mew::SceneObject* goTreatsStock = nullptr;

    void Start() override;
    // Reads the stock: above 0 the jar shows the number, at 0 the number is hidden.
    void SetTreatsStock();
    virtual void OnTreatStoreOpen() {}
    virtual void OnExitedLobby() {}
};
