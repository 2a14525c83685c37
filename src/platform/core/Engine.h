#pragma once
// The frame loop and the owner of every engine service. One engine exists at a time
// (Engine::Current()). Each frame, in this order:
//   1. backend events → touch list
//   2. pending Starts, then fixed steps of 0.02 s (as many as the accumulated time allows, at most 5):
//   FixedUpdate,
//      physics step, trigger-enter callbacks
//   3. pointer events on UI (first) and world colliders (topmost first)
//   4. pending Starts, Update (creation order), delayed calls, routines waiting for the next frame /
//      seconds / predicates, tweens, LateUpdate
//   5. render (bodies drawn between their last two fixed steps, see BodyInterpolation)
//   6. routines waiting for the end of the frame; then destroyed objects go and scene loads advance
#include "platform/core/Backend.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/PointerDispatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mew {

class Component;
class SceneObject;
class RoutineScheduler;
class TweenManager;
class PhysicsWorld;

struct EngineDesc {
    // Virtual clock: every frame lasts exactly `frameSeconds` (headless, tests). Otherwise the backend's
    // real clock decides, clamped to 1/3 s.
    bool virtualClock = true;
    double frameSeconds = 1.0 / 60.0;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend, EngineDesc desc = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    Backend& backend() { return *m_backend; }
    Input& input() { return m_input; }
    SceneManager& scenes() { return m_scenes; }
    RoutineScheduler& routines() { return *m_routines; }
    TweenManager& tweens() { return *m_tweens; }
    PhysicsWorld& physics() { return *m_physics; }
    PointerDispatcher& pointer() { return m_pointer; }
    Vector2 screenSize() const { return m_backend->screenSize(); }
    const EngineDesc& desc() const { return m_desc; }

    // One frame; its length comes from the virtual or the real clock.
    void RunFrame();
    // One frame of exactly `dt` seconds (clamped to 1/3 s).
    void RunFrameWithDelta(double dt);
    // Frames until `seconds` of game time have passed; returns the frames run.
    int Advance(double seconds);
    // The main loop: frames until Quit() or the window closes.
    void Run();
    // While `hold` answers true, Run() lets the loop's turns pass without a frame: a page driven by a
    // script on the virtual clock holds still between its commands, as the headless game does.
    void SetFrameHold(std::function<bool()> hold) { m_frameHold = std::move(hold); }
    // On the real clock, the next frame lasts one ordinary frame whatever time has passed: a page shown
    // again after the browser stopped its frames resumes where it stood instead of jumping ahead.
    void RestartRealClock() { m_lastRealTime = -1; }
    void Quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }
    // Called every frame after the end-of-frame phase (automation, benchmarks).
    void AddFrameListener(std::function<void()> fn) { m_frameListeners.push_back(std::move(fn)); }

    // Fixed steps run in the last frame (tests check the cap).
    int lastFixedSteps() const { return m_lastFixedSteps; }

    // --- used by SceneObject / Component -------------------------------------------------------
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(SceneObject* o);
    void QueueDestroy(Component* c);
    void ScheduleInvoke(Component* c, std::string method, double fireAt);
    void CancelInvokes(Component* c, std::string_view method);
    bool IsInvoking(const Component* c, std::string_view method) const;
    // Called when an object leaves the active hierarchy (its routines and presses end).
    void ObjectDeactivated(SceneObject* o);
    // Final teardown of a component: OnDestroy has run; forget it everywhere.
    void ForgetComponent(Component* c);
    bool inFrame() const { return m_inFrame; }
    // Tears down every queued object now (scene unloads).
    void FlushDestroyedNow() { FlushDestroyed(); }

private:
    void RunPendingStarts();
    void FixedPhase(double dt);
    void UpdatePhase();
    void FlushDestroyed();
    void CompactComponents();
    // One walk over the components that may have `hook` (FixedUpdate, Update or LateUpdate).
    template <class Call> void Walk(int list, uint8_t idleBit, Call call);
    void AddToHookLists(Component* c);

    static inline Engine* s_current = nullptr;
    std::unique_ptr<Backend> m_backend;
    EngineDesc m_desc;
    Input m_input;
    PointerDispatcher m_pointer;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<PhysicsWorld> m_physics;
    SceneManager m_scenes;

    // Per hook (FixedUpdate, Update, LateUpdate), in creation order, the started components whose
    // hook is not known to be the base's empty one: most components have none of them or sleep in
    // pools never shown, and walking thousands of those every frame cost more than the hooks
    // themselves. A component torn down during a walk leaves a nullptr hole, removed after the walk;
    // those found idle are removed at frame end.
    enum { kFixedList, kUpdateList, kLateList, kListCount };
    std::vector<Component*> m_hookLists[kListCount];
    int m_walking = 0;
    bool m_hookHoles = false;
    bool m_componentsDirty = false;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startBatch; // the Starts being run now
    std::vector<SceneObject*> m_pendingDestroyObjects;
    std::vector<Component*> m_pendingDestroyComponents;
    struct Invocation {
        Component* target;
        std::string method;
        double fireAt;
    };
    std::vector<Invocation> m_invokes;
    std::vector<std::function<void()>> m_frameListeners;
    std::function<bool()> m_frameHold;

    double m_fixedAccumulator = 0;
    double m_lastRealTime = -1;
    int m_lastFixedSteps = 0;
    bool m_quit = false;
    bool m_inFrame = false;
};

} // namespace mew
