#pragma once
// The orthographic camera: `orthographicSize` is half the visible height in world units and the
// screen's aspect decides the width. Screen pixels start at the top-left (y down); viewport
// coordinates run 0…1 from the bottom-left.
#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace mew {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromHex(0x9ed8f0);

    // The first enabled camera (the game has one).
    static Camera* main();

    float aspect() const;
    Vector2 screenSize() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // World-space rectangle the camera sees.
    Rect VisibleWorldRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace mew
