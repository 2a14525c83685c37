#pragma once
// Where a stage popup goes. The card sits at its stage's placement unless it would cover the object
// the stage points at; then it moves to the first other place that leaves the object free (or, on a
// screen too small for that, to the place that covers the least of it).
#include "platform/core/Math.h"
#include "platform/sdk/TutorialBook.h"

#include <optional>

namespace mew {

class Canvas;
class SceneObject;

struct DialogLayout {
    Vector2 center;            // canvas units
    DialogPlacement placement; // the place actually taken
};

DialogLayout PlaceDialog(Vector2 canvasSize, Vector2 cardSize, DialogPlacement wanted,
                         const std::optional<Rect>& target, float margin);

// The object's bounds in the canvas units of `canvas`: UI objects by their rectangle, world objects by
// their collider or sprite through the main camera. nullopt for objects with neither.
std::optional<Rect> CanvasRectOf(SceneObject& object, const Canvas& canvas);

} // namespace mew
