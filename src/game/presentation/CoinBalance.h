#pragma once
// Shows the banked coins in a label while it is on screen (the lobby's coin pill), following every
// change: runs banked, purchases, wheel prizes.
#include "platform/core/Component.h"

#include <cstdint>

namespace mew {
class Label;
}

class CoinBalance : public mew::Component {
public:
    mew::Label* label = nullptr;
    // Coins already banked that another screen reveals first (a wheel prize shows with its panel):
    // left out of the figure until then.
    int64_t unrevealed = 0;

    void OnEnable() override;
    void Update() override;

private:
    int64_t m_shown = -1;
};
