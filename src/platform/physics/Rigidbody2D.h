#pragma once
// A 2D rigid body on its object. Frozen (every constraint set) it is a kinematic body that follows its
// transform, so gameplay code can place it freely while it still pushes dynamic bodies; released it is
// simulated with gravity and its transform is written back after every physics step. The colliders on
// the same object give its shapes; colliders without a body are static.
#include "platform/core/Component.h"

#include <cstdint>

namespace mew {

enum class RigidbodyConstraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};

class Rigidbody2D : public Component {
public:
    float gravityScale = 1.0f;
    float density = 1.0f;
    float friction = 0.6f;
    float bounciness = 0.0f;
    // Drawn between its last two fixed-step poses, so it moves on every frame (see BodyInterpolation).
    bool interpolate = true;

    RigidbodyConstraints2D constraints() const { return m_constraints; }
    // Any frozen position makes the body kinematic; FreezeRotation alone keeps it dynamic but upright.
    void SetConstraints(RigidbodyConstraints2D c);
    bool frozen() const;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    void OnEnable() override;
    void OnDisable() override;

    // Owned by the physics world.
    void* physicsBody = nullptr;

private:
    RigidbodyConstraints2D m_constraints = RigidbodyConstraints2D::None;
    Vector2 m_pendingVelocity{0, 0};
    float m_pendingAngular = 0;
    // Where the last step left the transform: a different transform means game code moved the body.
    Vector3 m_writtenPos{};
    float m_writtenAngle = 0;
    bool m_written = false;
    // Its pose before and after the last fixed step, for drawing between them.
    struct StepPose {
        Vector3 fromPosition{}, toPosition{};
        Quaternion fromRotation{}, toRotation{};
        bool hasFrom = false, hasTo = false;
    };
    StepPose m_step;
    friend class PhysicsWorld;
    friend class BodyInterpolation;
};

} // namespace mew
