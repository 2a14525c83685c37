#pragma once
// Keeps a UI element over a point of the world (a badge on a prop), whatever the screen's shape: each
// frame its rectangle is placed where the main camera shows the target. Its parent must span the
// whole canvas (anchors at the corners), as a screen's root panel does; it may be shifted.
#include "platform/core/Component.h"

class WorldAnchoredUi : public mew::Component {
public:
    mew::Transform* target = nullptr;
    mew::Vector3 worldOffset{};

    void LateUpdate() override;
    // Places it now (the builder calls it so the first frame is right too).
    void Place();
};
