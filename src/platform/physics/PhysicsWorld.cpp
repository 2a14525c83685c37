#include "platform/physics/PhysicsWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace mew {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ColliderEnabled(Collider2D* c) {
    if (std::find(m_colliders.begin(), m_colliders.end(), c) == m_colliders.end()) m_colliders.push_back(c);
}

void PhysicsWorld::ColliderDisabled(Collider2D* c) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
}

void PhysicsWorld::Step(float) {}

SceneObject* PhysicsWorld::Raycast(Vector2 screenPos) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    Collider2D* best = nullptr;
    for (Collider2D* c : m_colliders) {
        if (!c->isActiveAndEnabled() || !c->OverlapPoint({w.x, w.y})) continue;
        if (!best || c->pointerSortingOrder() > best->pointerSortingOrder() ||
            (c->pointerSortingOrder() == best->pointerSortingOrder() && c->creationIndex() > best->creationIndex()))
            best = c;
    }
    return best ? &best->gameObject() : nullptr;
}

} // namespace mew
