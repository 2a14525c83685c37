#pragma once
// The physics world of the engine: keeps the enabled colliders (pointer hit-tests use them) and steps
// a Box2D world in the fixed step. Before each step, bodies and shapes follow the scene (new colliders
// get fixtures, frozen bodies and static colliders are moved to their transforms); after it, released
// bodies write their transforms back and the trigger contacts that began in the step are delivered
// to every component of both objects. Also the world's pointer raycaster: the topmost collider under
// the pointer (highest sorting order, later-created first on ties).
#include "platform/core/Math.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/physics/BodyInterpolation.h"

#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace mew {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public PointerRaycaster {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    void BodyEnabled(Rigidbody2D* b);
    void BodyDisabled(Rigidbody2D* b);
    // A body's constraints changed: its kind is switched at the next step.
    void BodyChanged(Rigidbody2D* b);
    const std::vector<Collider2D*>& colliders() const { return m_colliders; }

    // Called before the FixedUpdates of each fixed step (the poses the step starts from).
    void BeginStep();
    // One fixed step of the simulation; then trigger-enter callbacks.
    void Step(float dt);
    // Drawing between fixed steps: the engine sets the share of a step past the last one each frame;
    // the draw list puts the bodies at their drawn poses while it reads them.
    BodyInterpolation& interpolation() { return m_interpolation; }
    void BeginInterpolatedDraw() { m_interpolation.BeginDraw(m_bodies); }
    void EndInterpolatedDraw() { m_interpolation.EndDraw(); }

    static constexpr float kGravity = -9.81f;
    // Farther than this in one step, a frozen body jumps instead of sweeping.
    static constexpr float kMaxKinematicStep = 0.5f;

    int raycastPriority() const override { return 0; }
    SceneObject* Raycast(Vector2 screenPos) override;

    // Box2D calls this from inside the step; the pair is delivered after it.
    void QueueTriggerEnter(Collider2D* a, Collider2D* b);

private:
    struct StaticBody {
        Collider2D* collider;
        b2Body* body;
    };
    void SyncBeforeStep(float dt);
    void WriteBack();
    void DeliverTriggers();
    b2Body* EnsureBody(Rigidbody2D* rb);
    void EnsureFixture(Collider2D* c);
    void DestroyFixture(Collider2D* c);
    bool alive(const Collider2D* c) const;

    std::unique_ptr<b2World> m_world;
    class ContactListener;
    std::unique_ptr<ContactListener> m_listener;
    std::vector<Collider2D*> m_colliders;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<StaticBody> m_static;
    struct TriggerPair {
        Collider2D* a;
        Collider2D* b;
    };
    std::vector<TriggerPair> m_triggers;
    std::vector<TriggerPair> m_delivering;
    bool m_stepping = false;
    BodyInterpolation m_interpolation;
};

} // namespace mew
