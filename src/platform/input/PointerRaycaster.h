#pragma once
// Something the pointer can hit. UI canvases raycast before the world; the first hit wins, so UI under
// the pointer blocks world colliders.
#include "platform/core/Math.h"

namespace mew {

class SceneObject;

class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // Higher runs first. UI canvases use 1000 + their sorting order; the world uses 0.
    virtual int raycastPriority() const = 0;
    // The topmost object under the screen point, or nullptr.
    virtual SceneObject* Raycast(Vector2 screenPos) = 0;
};

} // namespace mew
