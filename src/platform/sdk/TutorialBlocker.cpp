/*
 * Leaves taps inside the hole unclaimed and otherwise hit-tests as an image.
 */
#include "platform/sdk/TutorialBlocker.h"

namespace mew {

bool TutorialBlocker::HitTest(Vector2 canvasPoint) const {
    if (hole && hole->Contains(canvasPoint)) return false;
    return Image::HitTest(canvasPoint);
}

} // namespace mew
