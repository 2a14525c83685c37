#pragma once
// Shows the application version on a label: `_label`, or the label on the same object when unset.
#include "platform/core/Component.h"

namespace mew {
class Label;
}

class VersionLabel : public mew::Component {
public:
    mew::Label* _label = nullptr;

    void Start() override;
};
