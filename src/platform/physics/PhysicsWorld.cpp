/*
 * Mirrors scene transforms into a Box2D world and back. Colliders and bodies only register when
 * enabled; their Box2D counterparts are made at the start of the next step. A step pushes
 * transforms in, runs the solver, writes moving bodies back, records their poses for interpolation
 * and then delivers the trigger contacts queued meanwhile. BeginStep must precede Step so that the
 * interpolation has a starting pose. Pointer hits use the same collider list but ask the colliders
 * themselves, not Box2D.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace mew {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

float AngleOf(const Transform& t) {
    Quaternion q = t.rotation();
    return 2.0f * std::atan2(q.z, q.w);
}
} // namespace

// Box2D calls this in the middle of its step, when bodies and fixtures may not be created or
// destroyed. Contacts are therefore only queued, and game code hears of them in DeliverTriggers.
class PhysicsWorld::ContactListener : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& w) : m_world(w) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // One sensor is enough; contacts between two solid fixtures are not reported to
        // components.
        if (a->IsSensor() || b->IsSensor()) m_world.QueueTriggerEnter(ColliderOf(a), ColliderOf(b));
    }

private:
    PhysicsWorld& m_world;
};

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2{0, kGravity})),
      m_listener(std::make_unique<ContactListener>(*this)) {
    m_world->SetContactListener(m_listener.get());
    m_triggers.reserve(64);
    m_delivering.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world during teardown: forget our handles in them.
    for (Collider2D* c : m_colliders)
        c->physicsFixture = nullptr;
    for (Rigidbody2D* b : m_bodies)
        b->physicsBody = nullptr;
}

void PhysicsWorld::ColliderEnabled(Collider2D* c) {
    if (std::find(m_colliders.begin(), m_colliders.end(), c) == m_colliders.end()) m_colliders.push_back(c);
}

void PhysicsWorld::ColliderDisabled(Collider2D* c) {
    // Also drops the collider's queued contacts. Pairs already being delivered are not erased,
    // which is why DeliverTriggers asks alive() each time.
    DestroyFixture(c);
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
}

void PhysicsWorld::BodyEnabled(Rigidbody2D* b) {
    b->m_step = {}; // shown again: drawn where it is until a step moves it
    if (std::find(m_bodies.begin(), m_bodies.end(), b) == m_bodies.end()) m_bodies.push_back(b);
    // Colliders that were static until now move onto the body at the next step.
    for (const auto& comp : b->gameObject().components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get())) DestroyFixture(c);
}

void PhysicsWorld::BodyDisabled(Rigidbody2D* b) {
    if (auto* body = static_cast<b2Body*>(b->physicsBody)) {
        // Destroying the body frees its fixtures, so the colliders must forget them first. Those
        // still enabled get a static body of their own at the next step.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            ColliderOf(f)->physicsFixture = nullptr;
        if (m_stepping) Log::Error("PhysicsWorld: a body was removed during the step; hide objects after it");
        m_world->DestroyBody(body);
        b->physicsBody = nullptr;
    }
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), b), m_bodies.end());
}

void PhysicsWorld::BodyChanged(Rigidbody2D* b) {
    auto* body = static_cast<b2Body*>(b->physicsBody);
    // Nothing to update yet: EnsureBody reads the same settings when it creates the body.
    if (!body) return;
    bool kinematic = b->frozen();
    body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    body->SetFixedRotation((static_cast<uint8_t>(b->constraints()) &
                            static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation)) != 0);
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetAwake(true);
    // Makes the next sync compare the body with its transform instead of trusting the last write.
    b->m_written = false;
}

bool PhysicsWorld::alive(const Collider2D* c) const {
    // Compares addresses without following the pointer, so it may be asked about a collider that
    // has been destroyed.
    return std::find(m_colliders.begin(), m_colliders.end(), c) != m_colliders.end();
}

b2Body* PhysicsWorld::EnsureBody(Rigidbody2D* rb) {
    if (rb->physicsBody) return static_cast<b2Body*>(rb->physicsBody);
    const Transform& t = rb->transform();
    b2BodyDef def;
    def.type = rb->frozen() ? b2_kinematicBody : b2_dynamicBody;
    def.position = {t.position().x, t.position().y};
    def.angle = AngleOf(t);
    def.gravityScale = rb->gravityScale;
    def.fixedRotation = (static_cast<uint8_t>(rb->constraints()) &
                         static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation)) != 0;
    // Velocities set before the body existed take effect here. The angular one is in degrees: 90
    // per second becomes about 1.57 radians.
    def.linearVelocity = {rb->m_pendingVelocity.x, rb->m_pendingVelocity.y};
    def.angularVelocity = rb->m_pendingAngular * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    b2Body* body = m_world->CreateBody(&def);
    rb->physicsBody = body;
    return body;
}

void PhysicsWorld::EnsureFixture(Collider2D* c) {
    // Runs for every registered collider before each step and builds only what is absent. Size,
    // scale, offset and isTrigger are read at that moment, so later changes show once the fixture
    // is rebuilt.
    if (c->physicsFixture || !c->isActiveAndEnabled()) return;
    Rigidbody2D* rb = c->gameObject().GetComponent<Rigidbody2D>();
    // A disabled rigidbody counts as none, and the collider becomes static.
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    b2Body* body = nullptr;
    const Transform& t = c->transform();
    if (rb) {
        body = EnsureBody(rb);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {t.position().x, t.position().y};
        def.angle = AngleOf(t);
        body = m_world->CreateBody(&def);
        // Each static collider has a body to itself, which lets DestroyFixture remove the whole
        // body with it.
        m_static.push_back({c, body});
    }
    Vector3 s = t.lossyScale();
    // A mirrored object has negative scale, but extents must be positive.
    float sx = std::fabs(s.x), sy = std::fabs(s.y);
    b2FixtureDef fd;
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    if (rb) {
        fd.density = rb->density;
        fd.friction = rb->friction;
        fd.restitution = rb->bounciness;
    }
    b2PolygonShape box;
    b2CircleShape circle;
    if (auto* bc = dynamic_cast<BoxCollider2D*>(c)) {
        // SetAsBox takes half extents: size 1 at scale 2 gives 1. The floor of 0.005 keeps a zero
        // size from producing a degenerate polygon, which Box2D cannot use.
        box.SetAsBox(std::max(0.005f, bc->size.x * sx * 0.5f), std::max(0.005f, bc->size.y * sy * 0.5f),
                     {bc->offset.x * sx, bc->offset.y * sy}, 0);
        fd.shape = &box;
    } else if (auto* cc = dynamic_cast<CircleCollider2D*>(c)) {
        // A Box2D circle cannot be stretched, so the larger scale wins: radius 0.5 at scale 2 by 3
        // becomes 1.5.
        circle.m_radius = std::max(0.005f, cc->radius * std::max(sx, sy));
        circle.m_p = {cc->offset.x * sx, cc->offset.y * sy};
        fd.shape = &circle;
    } else {
        return;
    }
    c->physicsFixture = body->CreateFixture(&fd);
}

void PhysicsWorld::DestroyFixture(Collider2D* c) {
    auto* f = static_cast<b2Fixture*>(c->physicsFixture);
    if (!f) return;
    c->physicsFixture = nullptr;
    b2Body* body = f->GetBody();
    auto st =
        std::find_if(m_static.begin(), m_static.end(), [c](const StaticBody& s) { return s.collider == c; });
    // A static body exists for this collider alone and goes with it; a rigidbody's body may carry
    // other fixtures and stays.
    if (st != m_static.end()) {
        m_world->DestroyBody(body);
        m_static.erase(st);
    } else {
        body->DestroyFixture(f);
    }
    // A contact that began with this collider is not delivered any more.
    std::erase_if(m_triggers, [c](const TriggerPair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    // Must come first, since building fixtures also creates the bodies the next loop works on. A
    // rigidbody without a collider has no body and is skipped there.
    for (Collider2D* c : m_colliders)
        EnsureFixture(c);
    for (Rigidbody2D* rb : m_bodies) {
        auto* body = static_cast<b2Body*>(rb->physicsBody);
        if (!body) continue;
        const Transform& t = rb->transform();
        b2Vec2 p{t.position().x, t.position().y};
        float a = AngleOf(t);
        body->SetGravityScale(rb->gravityScale);
        // Frozen bodies follow their transforms; released ones only when game code moved them.
        if (body->GetType() == b2_dynamicBody && rb->m_written && rb->m_writtenPos == t.position() &&
            rb->m_writtenAngle == a)
            continue;
        rb->m_written = false;
        b2Vec2 cur = body->GetPosition();
        if (body->GetType() == b2_kinematicBody) {
            // Moving by velocity lets a frozen body push the released ones it meets; long jumps
            // (parking, resets) teleport instead of flinging whatever is in the way.
            b2Vec2 d = p - cur;
            float da = a - body->GetAngle();
            if (d.Length() > kMaxKinematicStep || std::fabs(da) > 1.0f) {
                body->SetTransform(p, a);
                body->SetLinearVelocity({0, 0});
                body->SetAngularVelocity(0);
            } else {
                // The speed that covers the distance in exactly this step: 0.1 units with a dt of
                // 0.02 gives 5 units per second. An unmoved transform gives zero, which stops the
                // body.
                body->SetLinearVelocity({d.x / dt, d.y / dt});
                body->SetAngularVelocity(da / dt);
            }
            continue;
        }
        if (cur.x != p.x || cur.y != p.y || body->GetAngle() != a) {
            body->SetTransform(p, a);
            // A resting body has gone to sleep, and a sleeping body's contacts are not updated: moved
            // by game code (a dragged trigger), it must wake to meet what it was moved onto.
            body->SetAwake(true);
        }
    }
    // The solver does not move static bodies, so any difference comes from the transform and is
    // copied across.
    for (StaticBody& s : m_static) {
        const Transform& t = s.collider->transform();
        b2Vec2 p{t.position().x, t.position().y};
        b2Vec2 cur = s.body->GetPosition();
        float a = AngleOf(t);
        if (cur.x != p.x || cur.y != p.y || s.body->GetAngle() != a) s.body->SetTransform(p, a);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : m_bodies) {
        auto* body = static_cast<b2Body*>(rb->physicsBody);
        // Frozen bodies take their pose from the transform, not the other way round, and a
        // sleeping body has nothing new to write.
        if (!body || body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        b2Vec2 p = body->GetPosition();
        // Box2D knows no z, so the object keeps its own.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(Quaternion::EulerZ(body->GetAngle() * kRad2Deg));
        // Read back from the transform rather than taken from Box2D, because the conversion can
        // round; SyncBeforeStep compares exactly and would mistake the rounding for a move by game
        // code.
        rb->m_writtenPos = t.position();
        rb->m_writtenAngle = AngleOf(t);
        rb->m_written = true;
    }
}

void PhysicsWorld::QueueTriggerEnter(Collider2D* a, Collider2D* b) {
    m_triggers.push_back({a, b});
}

void PhysicsWorld::DeliverTriggers() {
    // Callbacks may disable colliders, which erases pairs from m_triggers. Looping over the
    // swapped-out list keeps the iteration valid.
    m_delivering.swap(m_triggers);
    m_triggers.clear();
    for (const TriggerPair& p : m_delivering) {
        // Each callback may hide or destroy either object: check both before every delivery.
        auto deliver = [this](Collider2D* self, Collider2D* other) {
            if (!alive(self) || !alive(other)) return;
            SceneObject& o = self->gameObject();
            // The index and size are read afresh each time because a callback may add or remove
            // components.
            for (size_t i = 0; i < o.components().size(); ++i) {
                Component* comp = o.components()[i].get();
                if (comp->isActiveAndEnabled()) comp->OnTriggerEnter2D(other);
                // Has to come before the loop touches `o` again, as the object may be gone with
                // its collider.
                if (!alive(self) || !alive(other)) return;
            }
        };
        deliver(p.a, p.b);
        deliver(p.b, p.a);
    }
    m_delivering.clear();
}

void PhysicsWorld::BeginStep() {
    m_interpolation.BeforeStep(m_bodies);
}

void PhysicsWorld::Step(float dt) {
    SyncBeforeStep(dt);
    // While set, BodyDisabled logs an error for a body removed in mid-step.
    m_stepping = true;
    // 8 velocity and 3 position iterations of the solver.
    m_world->Step(dt, 8, 3);
    m_stepping = false;
    WriteBack();
    // The step's poses end here: whatever a trigger callback moves afterwards is game code's placing.
    m_interpolation.AfterStep(m_bodies);
    DeliverTriggers();
}

// Returns the topmost object under a screen point, or nullptr without a camera or a hit. Triggers
// count too, and a collider can be hit before any step has built its fixture.
SceneObject* PhysicsWorld::Raycast(Vector2 screenPos) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    Collider2D* best = nullptr;
    for (Collider2D* c : m_colliders) {
        if (!c->isActiveAndEnabled() || !c->OverlapPoint({w.x, w.y})) continue;
        // The higher sorting order wins and a tie goes to the later created: with orders 5 and 5
        // and creation indices 10 and 12, the one with 12 is hit.
        if (!best || c->pointerSortingOrder() > best->pointerSortingOrder() ||
            (c->pointerSortingOrder() == best->pointerSortingOrder() &&
             c->creationIndex() > best->creationIndex()))
            best = c;
    }
    return best ? &best->gameObject() : nullptr;
}

} // namespace mew
