#pragma once
// The dimmed full-screen layer behind a stage card that waits for a tap: it takes the taps meant for
// the scene behind, except over its hole, the object the next stage points at, so a player who taps
// that object straight away reaches it (the framework then counts the tap for both stages); on a stage
// whose next one points at nothing, the hole is the stage's own object, which takes its tap.
#include "platform/ui/Image.h"

#include <optional>

namespace mew {

class TutorialBlocker : public Image {
public:
    std::optional<Rect> hole; // canvas units of the blocker's canvas

    bool HitTest(Vector2 canvasPoint) const override;
};

} // namespace mew
