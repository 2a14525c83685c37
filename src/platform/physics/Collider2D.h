#pragma once
// 2D collider shapes. They answer pointer hit-tests on their own; with a Rigidbody2D on the same object
// they also take part in the physics world (solid or trigger).
#include "platform/core/Component.h"

namespace mew {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{0, 0};

    // Whether the world point lies inside the shape (transform position, rotation and scale applied).
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // Sorting order used for pointer hits: the SpriteRenderer's on the same object, else 0.
    int pointerSortingOrder() const;

    void OnEnable() override;
    void OnDisable() override;

    // Owned by the physics world.
    void* physicsFixture = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 world) const override;
};

} // namespace mew
