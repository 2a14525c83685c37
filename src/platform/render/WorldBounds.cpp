/*
 * Builds an axis-aligned world rectangle from an object's collider or sprite, centred through its
 * transform and sized by its scale, then projects two opposite corners for the screen version.
 */
#include "platform/render/WorldBounds.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace mew {
namespace {
// Mirrored objects have negative scale; fabs keeps the size positive, so x and y stay the lowest
// corner.
Rect Around(Vector3 center, Vector2 size, Vector3 scale) {
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
}
} // namespace

std::optional<Rect> WorldBounds(const SceneObject& object) {
    const Transform& t = object.transform();
    const Vector3 scale = t.lossyScale();
    // The first match wins: box, then circle, then sprite.
    if (auto* box = object.GetComponent<BoxCollider2D>())
        return Around(t.TransformPoint({box->offset.x, box->offset.y, 0}), box->size, scale);
    if (auto* circle = object.GetComponent<CircleCollider2D>())
        return Around(t.TransformPoint({circle->offset.x, circle->offset.y, 0}),
                      {circle->radius * 2, circle->radius * 2}, scale);
    if (auto* sr = object.GetComponent<SpriteRenderer>(); sr && sr->sprite) {
        const Vector2 size = sr->DrawSize();
        const Vector2 pivot = sr->sprite->pivot;
        // Steps from pivot to middle in unscaled local units: pivot (0.5, 0) with size 2 × 4 gives
        // (0, 2).
        const Vector3 center = t.TransformPoint({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
        return Around(center, size, scale);
    }
    return std::nullopt;
}

std::optional<Rect> ScreenBounds(const SceneObject& object, const Camera& camera) {
    std::optional<Rect> w = WorldBounds(object);
    if (!w) return std::nullopt;
    const Vector3 a = camera.WorldToScreenPoint({w->x, w->y, 0});
    const Vector3 b = camera.WorldToScreenPoint({w->xMax(), w->yMax(), 0});
    // Screen y runs down, so the corners swap vertically; min picks the top-left again.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

} // namespace mew
