/*
 * Registers colliders with the physics world as they are enabled and disabled, and tests points by
 * bringing them into the collider's own space.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace mew {

int Collider2D::pointerSortingOrder() const {
    auto* sr = gameObject().GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder : 0;
}

void Collider2D::OnEnable() {
    if (Engine* e = Engine::Current()) e->physics().ColliderEnabled(this);
}

void Collider2D::OnDisable() {
    if (Engine* e = Engine::Current()) e->physics().ColliderDisabled(this);
}

static Vector2 ToLocal(const Transform& t, Vector2 world) {
    Vector3 p = t.InverseTransformPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Position, rotation and scale are undone first, so size and offset stay in local units: at
    // scale 2 a box of size 1 reaches 1 world unit from its centre. Points on the edge count as
    // inside.
    Vector2 p = ToLocal(transform(), world) - offset;
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    Vector2 p = ToLocal(transform(), world) - offset;
    return p.Length() <= radius;
}

} // namespace mew
