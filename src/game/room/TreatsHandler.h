#pragma once
// The treats jar of the lobby: its stock label, shown only while there are treats.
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
};
