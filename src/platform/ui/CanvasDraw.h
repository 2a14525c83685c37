#pragma once
// Turns the UI canvases into draw-list quads: every enabled canvas in sorting order, each drawn in
// hierarchy order (parents under children, earlier siblings under later ones), with RectMask2D clip
// rectangles, canvas-group alpha, button tints, images (simple, sliced, filled), raw images (tiled
// UV rectangles) and labels (rich text through the current font).
#include "platform/render/DrawList.h"

namespace mew {

class Canvas;

class CanvasDraw {
public:
    static void AddCanvases(DrawList& list);
    static void AddCanvas(DrawList& list, Canvas& canvas);
};

// The whole frame: world sprites, then the canvases on top.
void BuildFrameDrawList(DrawList& list);

} // namespace mew
