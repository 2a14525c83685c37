/*
 * Pins down when the engine calls a component's hooks and what ends or survives when objects are
 * hidden, destroyed or carried across scenes. Most tests attach a Recorder that writes each hook
 * into the fixture's shared event list, run a known number of frames of 1/60 s and compare the
 * whole list, so an extra or missing call fails as surely as a wrong order. Clearing the list
 * between steps limits a comparison to what the last step caused. Later tests cover delayed calls,
 * fixed steps and loads spread over frames, including objects of two scenes hung under each other.
 */
#include "EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"

using namespace mew;
using EventLog = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInDocumentedOrder) {
    EventLog& log = events;
    SceneObject* a = Make("A");
    a->AddComponent<Recorder>("a", &log);
    SceneObject* b = Make("B");
    b->AddComponent<Recorder>("b", &log);
    // No frame has run yet: Awake and OnEnable come while the component is being added, Start
    // waits for the first frame.
    EXPECT_EQ(log, (EventLog{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    log.clear();
    Frames(1);
    // Hooks go phase by phase, not object by object, so in its first Update a component can count
    // on the others having started.
    EXPECT_EQ(log, (EventLog{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// A component created during another's Update gets its Start before its own first Update (next frame).
class Spawner : public Component {
public:
    explicit Spawner(EventLog* log) : m_log(log) {}
    void Update() override {
        // Without this guard a new child would appear in each frame and spoil the second
        // comparison.
        if (m_done) return;
        m_done = true;
        CreateObject("Child")->AddComponent<Recorder>("c", m_log);
    }
    EventLog* m_log;
    bool m_done = false;
};

// The child misses the rest of the frame it was created in, LateUpdate included, and begins with a
// Start of its own in the next.
TEST_F(EngineTest, MidFrameComponentStartsBeforeItsFirstUpdate) {
    EventLog& log = events;
    Make("S")->AddComponent<Spawner>(&log);
    Frames(1);
    EXPECT_EQ(log, (EventLog{"c.Awake", "c.OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (EventLog{"c.Start", "c.Update", "c.LateUpdate"}));
}

// Counts one tick per frame for as long as its routine lives. The routine is started from Start,
// which runs once, so nothing restarts it after it has been ended.
class Ticker : public Component {
public:
    int ticks = 0;
    RoutineHandle handle;
    void Start() override { handle = StartRoutine(Tick()); }
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

TEST_F(EngineTest, HidingEndsRoutinesAndShowingWakesWithoutRestart) {
    EventLog& log = events;
    SceneObject* parent = Make("P");
    SceneObject* child = Make("C", parent);
    child->AddComponent<Recorder>("c", &log);
    auto* t = child->AddComponent<Ticker>();
    Frames(3);
    EXPECT_EQ(t->ticks, 3);
    log.clear();
    // Only the parent is hidden, yet the child gets OnDisable and loses its routine, because
    // activity is inherited down the tree.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log, (EventLog{"c.OnDisable"}));
    EXPECT_FALSE(t->IsRoutineRunning(t->handle));
    Frames(3);
    EXPECT_EQ(t->ticks, 3);
    log.clear();
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (EventLog{"c.OnEnable", "c.Update", "c.LateUpdate"})); // Start ran once, long ago
    // Still three: showing the object again brings back its updates but not its routine. A
    // component that needs one after being shown must start it in OnEnable.
    EXPECT_EQ(t->ticks, 3);
}

// Adding a component to a hidden object calls nothing, not even Awake. All the waking hooks are
// made up for, in the usual order, once the object is shown.
TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
    EventLog& log = events;
    SceneObject* o = Make("O");
    o->SetActive(false);
    o->AddComponent<Recorder>("o", &log);
    Frames(1);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (EventLog{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrame) {
    EventLog& log = events;
    SceneObject* root = Make("Root");
    Make("Kid", root)->AddComponent<Recorder>("k", &log);
    Frames(1);
    log.clear();
    Destroy(root);
    EXPECT_EQ(scene().Find("Root"), nullptr); // gone for lookups at once
    EXPECT_EQ(log, EventLog{});               // hooks at the end of the frame
    Frames(1);
    // There is no k.Update in the list: an object waiting to be destroyed is passed over by the
    // frame that removes it. The child goes along with its root.
    EXPECT_EQ(log, (EventLog{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(scene().objects().size(), 0u);
}

class Delayed : public Component {
public:
    int calls = 0;
    Delayed() {
        RegisterInvokable("Ring", [this] { ++calls; });
    }
};

// Half a second is 30 frames, so 29 must leave the count at zero and the next one raises it.
// Another 60 frames show that the call does not repeat.
TEST_F(EngineTest, InvokeByNameFiresOnceAndDiesWithItsObject) {
    auto* d = Make("D")->AddComponent<Delayed>();
    d->Invoke("Ring", 0.5f);
    EXPECT_TRUE(d->IsInvoking("Ring"));
    Frames(29);
    EXPECT_EQ(d->calls, 0);
    Frames(1);
    EXPECT_EQ(d->calls, 1);
    Frames(60);
    EXPECT_EQ(d->calls, 1);

    auto* gone = Make("E")->AddComponent<Delayed>();
    gone->Invoke("Ring", 0.1f);
    // The call would be due after six frames; the 30 below run well past that point.
    Destroy(&gone->gameObject());
    Frames(30); // would be a use-after-free if the call survived
    SUCCEED();
}

TEST_F(EngineTest, FixedStepsFollowAccumulatedTimeWithCap) {
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine->RunFrameWithDelta(1.0 / 60.0);
        // The engine reports the steps of the latest frame alone, so they are added up here. At
        // 1/60 s a frame some frames have one step and some none.
        steps += engine->lastFixedSteps();
    }
    EXPECT_EQ(steps, 50);           // one second of 0.02 s steps
    engine->RunFrameWithDelta(1.0); // clamped to 1/3 s, then capped at 5 steps
    // A third of a second would hold 16 steps of 0.02 s. The cap of 5 keeps one slow frame from
    // causing ever more work in the next.
    EXPECT_EQ(engine->lastFixedSteps(), 5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

class Survivor : public Component {};

// The load is built in steps over several frames, and progress reports 0.9 when they are all done.
// The last tenth belongs to the activation, which replaces the old scene and waits for permission.
TEST_F(EngineTest, AsyncLoadStopsAtNinetyUntilActivationAndKeepsPersistentObjects) {
    int built = 0;
    engine->scenes().RegisterScene(1, "Big", [&](SceneLoad& load) {
        load.scene().CreateObject("Fresh");
        for (int i = 0; i < 4; ++i)
            load.AddStep(1, [&] { ++built; });
    });
    SceneObject* keep = Make("Keeper");
    keep->AddComponent<Survivor>();
    DontDestroyOnLoad(keep);
    Make("Doomed");

    auto op = engine->scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Must be set before frames run, or the load would activate by itself as soon as it was built.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Eight frames are more than the four small steps need, so the last values show the load
    // standing still at 0.9.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress[1], 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(built, 4);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(FindObject("Doomed"), nullptr);
    EXPECT_NE(FindObject("Fresh"), nullptr);
    // The same pointer, not a copy: the kept object is carried over as it is.
    EXPECT_EQ(FindObject("Keeper"), keep);
}

// Quitting while a scene is still being built tears it down with the others even where its objects
// and those of the running scene hang under each other (an object is freed only by its own scene).
TEST_F(EngineTest, QuittingDuringALoadTearsDownObjectsHungAcrossScenes) {
    SceneObject* holder = Make("Holder");
    holder->AddComponent<Recorder>("holder", &events);
    SceneObject* keep = Make("Keeper");
    keep->AddComponent<Recorder>("keeper", &events);
    DontDestroyOnLoad(keep);
    engine->scenes().RegisterScene(1, "Big", [&](SceneLoad& load) {
        // Parent and owner differ on purpose: this object belongs to the scene being loaded but
        // hangs under one of the running scene, and UnderPending below is the reverse. Freeing
        // children through their parent would free them twice or too early.
        load.scene().CreateObject("UnderHolder", holder)->AddComponent<Recorder>("underHolder", &events);
        SceneObject* pendingRoot = load.scene().CreateObject("PendingRoot");
        scene().CreateObject("UnderPending", pendingRoot)->AddComponent<Recorder>("underPending", &events);
        load.scene().CreateObject("UnderKeeper", keep);
        load.AddStep(1, [] {});
        load.AddStep(1, [] {});
    });
    auto op = engine->scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Keeps the load unfinished, so that the engine is torn down with both scenes alive.
    op->allowSceneActivation = false;
    Frames(2);
    ASSERT_FALSE(op->isDone());
    // Drops the hooks of waking and running, so the list holds the teardown alone.
    events.clear();
    engine.reset();
    // The running scene's and the persistent objects' components are told; the half-built ones never
    // woke, so they hear nothing.
    EXPECT_EQ(events,
              (std::vector<std::string>{"holder.OnDisable", "holder.OnDestroy", "underPending.OnDisable",
                                        "underPending.OnDestroy", "keeper.OnDisable", "keeper.OnDestroy"}));
}

// The same links when the load completes: the old scene's objects go, the ones hung under the new
// scene's objects too (detached, not left behind freed), and the new scene carries on whole.
TEST_F(EngineTest, ActivatingASceneDetachesTheOldScenesObjectsHungUnderIt) {
    SceneObject* holder = Make("Holder");
    SceneObject* pendingRoot = nullptr;
    engine->scenes().RegisterScene(1, "Big", [&](SceneLoad& load) {
        load.scene().CreateObject("UnderHolder", holder);
        pendingRoot = load.scene().CreateObject("PendingRoot");
        scene().CreateObject("UnderPending", pendingRoot)->AddComponent<Recorder>("underPending", &events);
    });
    auto op = engine->scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Activation was not held back here, so a few frames are enough to finish the load.
    Frames(3);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(FindObject("Holder"), nullptr);
    EXPECT_EQ(FindObject("UnderPending"), nullptr);
    // The old scene's object must have been taken off its parent's list, or the new scene would
    // keep a pointer to freed memory.
    EXPECT_TRUE(pendingRoot->transform().children().empty());
    // UnderPending woke at once because it belongs to the running scene, but was removed before it
    // reached Start or Update.
    EXPECT_EQ(events, (std::vector<std::string>{"underPending.Awake", "underPending.OnEnable",
                                                "underPending.OnDisable", "underPending.OnDestroy"}));
    Frames(2); // the new scene runs on
}

// Kept apart from Recorder so that the exact lists in the other tests are not mixed with fixed
// steps.
class FixedRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void FixedUpdate() override { Note("FixedUpdate"); }
};

TEST_F(EngineTest, StartComesBeforeTheFirstFixedStep) {
    EventLog& log = events;
    Make("F")->AddComponent<FixedRecorder>("f", &log);
    log.clear();
    // A frame of 0.02 s holds one whole fixed step; an ordinary first frame of 1/60 s would run
    // none and prove nothing.
    engine->RunFrameWithDelta(0.02);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "f.Start");
    EXPECT_EQ(log[1], "f.FixedUpdate");
    EXPECT_EQ(log[2], "f.Update");
}
