#pragma once
// The root of a UI tree. It scales its reference resolution to the screen (blending between matching
// width and height) and raycasts its graphics for the pointer, topmost (last drawn) first.
#include "platform/core/Component.h"
#include "platform/input/PointerRaycaster.h"

#include <vector>

namespace mew {

class Graphic;

class Canvas : public Component, public PointerRaycaster {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f; // 0 = match width, 1 = match height
    int sortingOrder = 0;
    // Multiplies the font size of every label under this canvas (the player's text-size setting).
    float textScale = 1.0f;

    float scaleFactor() const;
    Vector2 size() const; // canvas units
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    int raycastPriority() const override { return 1000 + sortingOrder; }
    SceneObject* Raycast(Vector2 screenPos) override;

    // Every enabled canvas, in sorting order (drawing uses this too).
    static const std::vector<Canvas*>& All();
};

} // namespace mew
