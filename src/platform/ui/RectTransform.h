#pragma once
// Layout of a UI object inside its parent's rectangle: anchors (0…1 of the parent), a pivot, the
// anchored position of the pivot and the size beyond the anchors' span. Canvas units are reference
// pixels with the origin at the canvas' bottom-left corner, y up. The object's Transform adds its
// scale and rotation about the pivot (and its local position as an extra offset), so tweens work on
// UI objects too.
#include "platform/core/Component.h"

namespace mew {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Convenience setups.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void SetAnchor(Vector2 anchorAndPivot) { anchorMin = anchorMax = pivot = anchorAndPivot; }
    // Fills the parent, inset by the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Size in own units, and the rectangle relative to the pivot.
    Vector2 size() const;
    Rect rect() const;
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetCanvasCorners(Vector2 out[4]) const;
    // Axis-aligned bounds of the corners in canvas units.
    Rect CanvasRect() const;
    Vector2 CanvasCenter() const;
    // Maps a point of this object's local space (pivot at origin) into canvas units.
    Vector2 LocalToCanvas(Vector2 local) const;
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    Canvas* canvas() const;
    RectTransform* parentRect() const;

private:
    Vector2 ParentSize() const;
};

// Adds a RectTransform to `o` (or returns the existing one).
RectTransform* EnsureRect(SceneObject* o);

} // namespace mew
