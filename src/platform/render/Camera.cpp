/*
 * Converts between world, viewport and screen coordinates for an orthographic camera, and tracks
 * the enabled cameras in one shared list. World and screen points are converted by way of the
 * viewport, so the downward screen axis is handled in one pair of methods. The maths uses the
 * camera's position only, not its rotation.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace mew {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
} // namespace

Camera* Camera::main() {
    auto& c = Cameras();
    // When the front camera is disabled, the one enabled next after it takes over.
    return c.empty() ? nullptr : c.front();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Vector2 Camera::screenSize() const {
    Engine* e = Engine::Current();
    // Without an engine a 540×960 portrait screen is assumed, the same 9:16 shape aspect() falls
    // back to.
    return e ? e->screenSize() : Vector2{540, 960};
}

float Camera::aspect() const {
    Vector2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 9.0f / 16.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With size 5 on a 540×960 screen, halfW is 2.8125: a point that far right of the camera gives
    // x = 1, the camera's own position 0.5.
    return {(world.x - c.x + halfW) / (2 * halfW), (world.y - c.y + halfH) / (2 * halfH), world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW + vp.x * 2 * halfW, c.y - halfH + vp.y * 2 * halfH, c.z + vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Vector2 size = screenSize();
    return {s.x / size.x, 1.0f - s.y / size.y, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Vector2 size = screenSize();
    return {vp.x * size.x, (1.0f - vp.y) * size.y, vp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::VisibleWorldRect() const {
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

} // namespace mew
