/*
 * Mirrors a body's motion into Box2D. Each velocity setter stores its value and passes it on when
 * a Box2D body exists; the getters read the live body first and fall back to the stored value, so
 * a velocity set early can still be read. Enabling and disabling register the component with the
 * engine's physics world.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace mew {

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    if (c == m_constraints) return;
    m_constraints = c;
    if (Engine* e = Engine::Current(); e && physicsBody) e->physics().BodyChanged(this);
}

// One position bit is enough: FreezeRotation (4) & FreezePosition (3) is 0, so a body with only
// its rotation frozen counts as released.
bool Rigidbody2D::frozen() const {
    return (static_cast<uint8_t>(m_constraints) &
            static_cast<uint8_t>(RigidbodyConstraints2D::FreezePosition)) != 0;
}

Vector2 Rigidbody2D::velocity() const {
    if (!physicsBody) return m_pendingVelocity;
    b2Vec2 v = static_cast<b2Body*>(physicsBody)->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    m_pendingVelocity = v;
    if (physicsBody) static_cast<b2Body*>(physicsBody)->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (!physicsBody) return m_pendingAngular;
    // Box2D keeps radians per second.
    return static_cast<b2Body*>(physicsBody)->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_pendingAngular = degreesPerSecond;
    if (physicsBody) static_cast<b2Body*>(physicsBody)->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::OnEnable() {
    if (Engine* e = Engine::Current()) e->physics().BodyEnabled(this);
}

void Rigidbody2D::OnDisable() {
    if (Engine* e = Engine::Current()) e->physics().BodyDisabled(this);
}

} // namespace mew
