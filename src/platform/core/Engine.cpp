/*
 * Drives the game one frame at a time and lets components start, run and die in the middle of one.
 * RunFrame picks a duration, and RunFrameWithDelta takes it through input, starts, fixed steps,
 * pointer events, updates, rendering and teardown. A component waits in m_pendingStart until its
 * Start, then sits in per-hook lists that Walk reads by index. QueueDestroy only notes what has to
 * go; FlushDestroyed carries it out late in the frame, and ForgetComponent clears the raw pointers
 * to it.
 */
#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Refs.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace mew {

HeadlessBackend::HeadlessBackend(Vector2 screen) : m_screen(screen) {}

double HeadlessBackend::RealTimeSeconds() const {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

Engine::Engine(std::unique_ptr<Backend> backend, EngineDesc desc)
    : m_backend(std::move(backend)), m_desc(desc), m_routines(std::make_unique<RoutineScheduler>()),
      m_tweens(std::make_unique<TweenManager>()), m_physics(std::make_unique<PhysicsWorld>()),
      m_scenes(*this) {
    s_current = this;
    // The clock is global, so it is rewound here; otherwise a second engine in the same process
    // would carry on from the first one's time.
    Time::s_time = 0;
    Time::s_frame = 0;
    Time::s_delta = static_cast<float>(desc.frameSeconds);
    Random::InitState(desc.seed);
    m_routines->SetClock(0, 0);
    m_pointer.AddRaycaster(m_physics.get());
    for (auto& list : m_hookLists)
        list.reserve(1024);
    m_scenes.RegisterScene(-100, "Empty", [](SceneLoad&) {}); // makes sure the persistent scene exists
}

Engine::~Engine() {
    // Scenes go first, while the routines, tweens and physics that teardown calls into still
    // exist. s_current is cleared last, so teardown code can still reach the engine.
    m_scenes.UnloadAll();
    m_tweens->KillAll();
    s_current = nullptr;
}

void Engine::RegisterComponent(Component* c) {
    static uint64_t counter = 0;
    c->m_creationIndex = ++counter;
}

void Engine::AddToHookLists(Component* c) {
    // Outside a walk the lists hold no holes and stay in creation order; starts come mostly in that
    // order, so this is mostly an append.
    auto later = [](uint64_t index, const Component* other) { return index < other->m_creationIndex; };
    // Goes into each list, since a hook that is not overridden shows only once its base version
    // has run. With indices 3, 7 and 9 present, 8 lands between 7 and 9.
    for (auto& list : m_hookLists)
        list.insert(std::upper_bound(list.begin(), list.end(), c->m_creationIndex, later), c);
}

void Engine::QueueStart(Component* c) {
    // A component queued twice before its start still starts once, because RunPendingStarts checks
    // m_started again.
    if (!c->m_started) m_pendingStart.push_back(c);
}

void Engine::QueueDestroy(SceneObject* o) {
    if (!o || o->m_destroyed) return;
    // Mark the whole subtree now, so lookups stop finding it this frame.
    std::vector<SceneObject*> subtree{o};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children())
            subtree.push_back(&t->gameObject());
    for (SceneObject* s : subtree)
        s->m_destroyed = true;
    SceneObject::LookupsChanged();
    m_pendingDestroyObjects.push_back(o);
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->m_destroyed) return;
    m_pendingDestroyComponents.push_back(c);
    SceneObject::LookupsChanged();
}

void Engine::ScheduleInvoke(Component* c, std::string method, double fireAt) {
    m_invokes.push_back({c, std::move(method), fireAt});
}

void Engine::CancelInvokes(Component* c, std::string_view method) {
    // Cleared, not erased: UpdatePhase may be reading m_invokes by index when a called method
    // cancels something. An empty name cancels all calls of the component.
    for (Invocation& inv : m_invokes)
        if (inv.target == c && (method.empty() || inv.method == method)) inv.target = nullptr;
}

bool Engine::IsInvoking(const Component* c, std::string_view method) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const Invocation& i) {
        return i.target == c && (method.empty() || i.method == method);
    });
}

void Engine::ObjectDeactivated(SceneObject* o) {
    // Delayed calls are left alone here; one that comes due while the object is hidden is used up
    // in UpdatePhase without running.
    for (auto& c : o->components())
        m_routines->StopAll(c.get());
    m_pointer.Forget(o);
}

// Must run before the component's memory goes, since these lists hold raw pointers. During a walk
// or a start batch its entry becomes nullptr, so positions stay put and the loop skips it.
void Engine::ForgetComponent(Component* c) {
    m_routines->StopAll(c);
    CancelInvokes(c, {});
    for (auto& list : m_hookLists) {
        if (m_walking == 0) {
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        } else {
            std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
            m_hookHoles = true; // a walk is reading the list by index
        }
    }
    std::replace(m_pendingStart.begin(), m_pendingStart.end(), c, static_cast<Component*>(nullptr));
    std::replace(m_startBatch.begin(), m_startBatch.end(), c, static_cast<Component*>(nullptr));
    m_componentsDirty = true;
}

void Engine::FlushDestroyed() {
    // The hooks below may queue more destruction, so this repeats until both queues are empty.
    // Each round moves a queue into a local first, so that new entries do not disturb the list
    // being read.
    while (!m_pendingDestroyComponents.empty() || !m_pendingDestroyObjects.empty()) {
        auto comps = std::move(m_pendingDestroyComponents);
        m_pendingDestroyComponents.clear();
        for (Component* c : comps) {
            if (c->m_destroyed) continue;
            SceneObject* o = c->m_object;
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            if (c->m_awoken) c->OnDestroy();
            c->m_destroyed = true;
            ForgetComponent(c);
            m_tweens->KillComponent(c);
            auto& list = o->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(m_pendingDestroyObjects);
        m_pendingDestroyObjects.clear();
        for (SceneObject* root : objs) {
            std::vector<SceneObject*> subtree{root};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* t : subtree[i]->transform().children())
                    subtree.push_back(&t->gameObject());
            bool wasActive = false;
            for (SceneObject* p = root; p; p = p->parent()) {
                wasActive = p->activeInHierarchy();
                break;
            }
            // OnDisable goes through the whole subtree before the first OnDestroy of the pass
            // below, so a component being disabled does not find its neighbours half torn down by
            // this loop.
            for (SceneObject* o : subtree) {
                for (auto& c : o->m_components) {
                    if (c->m_destroyed) continue;
                    if (wasActive && c->m_enabledCalled) {
                        c->m_enabledCalled = false;
                        c->OnDisable();
                    }
                }
            }
            for (SceneObject* o : subtree) {
                for (auto& c : o->m_components) {
                    if (c->m_destroyed) continue;
                    if (c->m_awoken) c->OnDestroy();
                    c->m_destroyed = true;
                    ForgetComponent(c.get());
                    m_tweens->KillComponent(c.get());
                }
                m_tweens->KillTarget(o);
                m_pointer.Forget(o);
            }
            // A surviving parent would otherwise keep a child pointer to a freed object.
            root->transform().DetachFromParent();
            // Children first so no object outlives its parent in the list.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                SceneObject* o = *it;
                Scene* s = o->scene();
                if (s) s->Take(o).reset();
            }
        }
    }
}

void Engine::CompactComponents() {
    if (!m_componentsDirty) return;
    const uint8_t idleBits[kListCount] = {Component::kIdleFixed, Component::kIdleUpdate,
                                          Component::kIdleLate};
    for (int l = 0; l < kListCount; ++l)
        std::erase_if(m_hookLists[l],
                      [bit = idleBits[l]](Component* c) { return !c || (c->m_idleHooks & bit); });
    m_pendingStart.erase(std::remove(m_pendingStart.begin(), m_pendingStart.end(), nullptr),
                         m_pendingStart.end());
    m_componentsDirty = false;
}

// Hooks may destroy components while the list is being read, so entries are fetched by index and
// checked for nullptr. m_walking is a counter: a walk begun inside another leaves the holes for
// the outermost one to remove.
template <class Call> void Engine::Walk(int l, uint8_t idleBit, Call call) {
    ++m_walking;
    const size_t n = m_hookLists[l].size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_hookLists[l][i];
        // The idle bit is tested here because compaction waits for the frame's end: with two fixed
        // steps in a frame, a base FixedUpdate runs in the first and is skipped in the second.
        if (!c || (c->m_idleHooks & idleBit) || !c->m_started || !c->isActiveAndEnabled()) continue;
        call(c);
        // The base's hook marks itself idle: drop it from the list at frame end. A component torn
        // down inside its hook has been replaced by nullptr and is not read again.
        if (m_hookLists[l][i] == c && (c->m_idleHooks & idleBit)) m_componentsDirty = true;
    }
    if (--m_walking == 0 && m_hookHoles) {
        for (auto& list : m_hookLists)
            std::erase(list, nullptr);
        m_hookHoles = false;
    }
}

// Unspent time carries over to the next frame. If the step were 0.02 s, a 0.05 s frame would run
// two steps and keep 0.01 s, an alpha of 0.5. If the cap stopped it with 0.07 s left, fmod would
// keep 0.01 s.
void Engine::FixedPhase(double dt) {
    m_fixedAccumulator += dt;
    int steps = 0;
    Time::s_inFixed = true;
    // The 1e-9 lets a step run when rounding leaves the sum a hair short; the accumulator may then
    // dip just below zero.
    while (m_fixedAccumulator + 1e-9 >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
        m_fixedAccumulator -= Time::kFixedStep;
        ++steps;
        m_physics->BeginStep();
        Walk(kFixedList, Component::kIdleFixed, [](Component* c) { c->FixedUpdate(); });
        m_physics->Step(Time::kFixedStep);
    }
    Time::s_inFixed = false;
    // Time that the cap could not spend is dropped rather than replayed in a burst later.
    if (steps == Time::kMaxFixedStepsPerFrame && m_fixedAccumulator > Time::kFixedStep)
        m_fixedAccumulator = std::fmod(m_fixedAccumulator, static_cast<double>(Time::kFixedStep));
    m_lastFixedSteps = steps;
    m_physics->interpolation().SetAlpha(static_cast<float>(m_fixedAccumulator / Time::kFixedStep));
}

void Engine::RunPendingStarts() {
    // Start runs once, before a component's first FixedUpdate or Update; components created by a
    // Start wait for the next pass.
    if (m_pendingStart.empty()) return;
    // Swap with a buffer that keeps its capacity, so queuing Starts does not allocate every frame.
    m_startBatch.clear();
    m_startBatch.swap(m_pendingStart);
    for (Component* c : m_startBatch) {
        if (!c || c->m_started || c->m_destroyed) continue;
        if (!c->isActiveAndEnabled()) continue; // queued again when it becomes active
        // Set before CheckWiring and Start, so a component that disables and re-enables itself
        // there is not queued for a second Start.
        c->m_started = true;
        if (!c->m_wiringChecked) {
            c->m_wiringChecked = true;
            c->CheckWiring();
        }
        if (WiringHeld()) continue; // see SetHoldFaultyWiring
        AddToHookLists(c);          // before Start, which may destroy it
        c->Start();
    }
}

void Engine::UpdatePhase() {
    RunPendingStarts();
    Walk(kUpdateList, Component::kIdleUpdate, [](Component* c) { c->Update(); });
    // Delayed calls that are due, in the order they were scheduled.
    if (!m_invokes.empty()) {
        // Fixed beforehand, so a call scheduled by one of these methods waits for the next frame,
        // even with no delay.
        size_t count = m_invokes.size();
        for (size_t i = 0; i < count; ++i) {
            Invocation& inv = m_invokes[i];
            // Ten additions of 0.1 give 0.9999999999999999; without the tolerance a call due at
            // 1.0 would slip by a frame.
            if (!inv.target || inv.fireAt > Time::s_time + 1e-7) continue;
            // Target and name are copied and the entry cleared before the call: the method may
            // Invoke again, which can reallocate m_invokes and leave inv dangling.
            Component* c = inv.target;
            std::string method = inv.method;
            inv.target = nullptr;
            for (auto& [name, fn] : c->m_invokables)
                if (name == method) {
                    if (!c->m_destroyed && c->m_object->activeInHierarchy()) fn();
                    break;
                }
        }
        m_invokes.erase(
            std::remove_if(m_invokes.begin(), m_invokes.end(), [](const Invocation& i) { return !i.target; }),
            m_invokes.end());
    }
    m_routines->Resume(false);
    m_tweens->Update(Time::s_delta);
    Walk(kLateList, Component::kIdleLate, [](Component* c) { c->LateUpdate(); });
}

void Engine::RunFrameWithDelta(double dt) {
    s_current = this;
    m_inFrame = true;
    // After a long stall the game moves on by at most kMaxDeltaTime, and a negative duration
    // counts as zero.
    dt = std::clamp(dt, 0.0, static_cast<double>(Time::kMaxDeltaTime));
    Time::s_delta = static_cast<float>(dt);
    Time::s_time += dt;
    Time::s_realtime = m_backend->RealTimeSeconds();
    ++Time::s_frame;
    DeviceClock::Advance(dt);
    m_routines->SetClock(Time::s_time, Time::s_frame);

    m_backend->PumpEvents(m_input, m_quit);
    m_input.BeginFrame();
    RunPendingStarts();
    FixedPhase(dt);
    m_pointer.Dispatch(m_input);
    UpdatePhase();
    m_backend->renderer().RenderFrame(*this);
    m_backend->Present();
    m_routines->Resume(true);
    // Objects queued for destruction above stay allocated until here, so hooks, drawing and
    // routines can finish with their pointers. Compaction comes after, as the flush may leave
    // holes in m_pendingStart.
    FlushDestroyed();
    CompactComponents();
    m_scenes.Advance();
    m_inFrame = false;
    for (auto& fn : m_frameListeners)
        fn();
}

void Engine::RunFrame() {
    if (m_desc.virtualClock) {
        RunFrameWithDelta(m_desc.frameSeconds);
        return;
    }
    double now = m_backend->RealTimeSeconds();
    // A negative m_lastRealTime means there is no earlier frame to measure from, so the nominal
    // length is used.
    double dt = m_lastRealTime < 0 ? m_desc.frameSeconds : now - m_lastRealTime;
    m_lastRealTime = now;
    RunFrameWithDelta(dt);
}

int Engine::Advance(double seconds) {
    int frames = 0;
    if (m_desc.virtualClock) {
        // Whole frames only: comparing an accumulated clock with a float duration ran one frame too
        // many for durations such as 0.1 s.
        const long long wanted = std::llround(seconds / m_desc.frameSeconds);
        // At 1/60 s per frame, 0.1 s gives 6 frames and 0.005 s rounds to none. A quit ends the
        // loop early, so the returned count can be lower.
        while (frames < wanted && !m_quit) {
            RunFrame();
            ++frames;
        }
        return frames;
    }
    double end = Time::s_time + seconds - 1e-9;
    while (Time::s_time < end && !m_quit) {
        RunFrame();
        ++frames;
    }
    return frames;
}

void Engine::Run() {
    MainLoop::Run([this] {
        if (m_quit) return false;
        // Returning true keeps the loop alive without running a frame. On the real clock the held
        // time lands in the next frame's delta, where the clamp limits it.
        if (m_frameHold && m_frameHold()) return true;
        RunFrame();
        return !m_quit;
    });
}

} // namespace mew
