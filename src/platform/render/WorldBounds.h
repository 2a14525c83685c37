#pragma once
// Where a world object sits, in world units: its collider's box (what a tap hits) when it has one,
// else the rectangle its sprite is drawn in (the sprite's pivot and the object's scale applied).
// Axis-aligned; rotation is ignored. nullopt for objects with neither.
#include "platform/core/Math.h"

#include <optional>

namespace mew {

class SceneObject;
class Camera;

std::optional<Rect> WorldBounds(const SceneObject& object);
// The same on the screen of `camera`, in pixels from the top-left corner.
std::optional<Rect> ScreenBounds(const SceneObject& object, const Camera& camera);

} // namespace mew
