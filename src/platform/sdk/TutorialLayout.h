#pragma once
// Where a stage popup goes. The card sits at its stage's placement unless it would cover the object
// the stage points at (or a place it must keep clear); then it moves to the first other place that
// leaves them free (or, on a screen too small for that, to the place that covers the least of them).
#include "platform/core/Math.h"
#include "platform/sdk/TutorialBook.h"

#include <optional>
#include <vector>

namespace mew {

class Canvas;
class SceneObject;

struct DialogLayout {
    Vector2 center;            // canvas units
    DialogPlacement placement; // the place actually taken
};

// `keepClear` are more places the card leaves free where it can; a top or bottom card slides down or
// up past them rather than give up its side of the screen. The object pointed at comes first.
DialogLayout PlaceDialog(Vector2 canvasSize, Vector2 cardSize, DialogPlacement wanted,
                         const std::optional<Rect>& target, float margin,
                         const std::vector<Rect>& keepClear = {});

// The object's bounds in the canvas units of `canvas`: UI objects by their rectangle, world objects by
// their collider or sprite through the main camera. nullopt for objects with neither.
std::optional<Rect> CanvasRectOf(SceneObject& object, const Canvas& canvas);

} // namespace mew
