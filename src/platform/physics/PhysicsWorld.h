#pragma once
// The physics world of the engine: keeps the enabled colliders (pointer hit-tests use them) and steps
// the simulation in the fixed step. Also the world's pointer raycaster: the topmost collider under the
// pointer (highest sorting order, later-created first on ties).
#include "platform/input/PointerRaycaster.h"

#include <vector>

namespace mew {

class Collider2D;

class PhysicsWorld : public PointerRaycaster {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    const std::vector<Collider2D*>& colliders() const { return m_colliders; }

    // One fixed step of the simulation; then trigger-enter callbacks.
    void Step(float dt);

    int raycastPriority() const override { return 0; }
    SceneObject* Raycast(Vector2 screenPos) override;

private:
    std::vector<Collider2D*> m_colliders;
};

} // namespace mew
