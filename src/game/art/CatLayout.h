#pragma once
// Where a cat sits on its sprite. Body and face sprites share one canvas size and pivot, so a face
// renderer placed on the body's transform lines up without offsets. Drawing happens in world units
// inside the cat's box (1.4 × 1.0064, y down from the box's top-left); the canvas leaves a margin
// around the box for hats, halos and sparkles. The pivot is the centre of the box.
#include "platform/core/Math.h"

#include <cairo.h>

namespace catlayout {

constexpr float kPixelsPerUnit = 128.0f;
constexpr float kBoxWidth = 1.4f;
constexpr float kBoxHeight = 1.0064009f;
constexpr int kCanvasWidth = 192;
constexpr int kCanvasHeight = 160;
constexpr double kBoxLeftPx = (kCanvasWidth - kBoxWidth * kPixelsPerUnit) / 2.0; // 6.4
constexpr double kBoxBottomMarginPx = 4.0;
constexpr double kBoxTopPx = kCanvasHeight - kBoxBottomMarginPx - kBoxHeight * kPixelsPerUnit;
// Pivot (0…1, from bottom-left) at the box centre.
constexpr mew::Vector2 kPivot{
    0.5f, static_cast<float>((kBoxBottomMarginPx + kBoxHeight * kPixelsPerUnit / 2.0) / kCanvasHeight)};

// Face anchor points, shared by the body (glasses, masks) and the faces.
constexpr double kFaceX = 0.70, kEyeY = 0.53, kEyeDX = 0.235, kNoseY = 0.615, kMouthY = 0.655;
constexpr double kCheekDX = 0.37, kCheekY = 0.67;

// Width of the body's outline in world units (~3.3 px); accessories scale theirs from it.
constexpr double kOutline = 0.026;

inline void EnterBox(cairo_t* cr) {
    cairo_translate(cr, kBoxLeftPx, kBoxTopPx);
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
}

} // namespace catlayout
