// One frame recorded from outside: every phase of the frame loop in its place, in one list.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Yielders.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace mew;

namespace {

using EventLog = std::vector<std::string>;

// Draws nothing; it appends one word per call, so the log shows where the frame loop hands over to
// rendering.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(EventLog* log) : m_log(log) {}
    void RenderFrame(Engine&) override { m_log->push_back("render"); }

private:
    EventLog* m_log;
};

// Replaces just the renderer of the headless backend. The renderer is held by value, so the
// reference given out stays valid as long as the backend lives.
class RecordingBackend : public HeadlessBackend {
public:
    explicit RecordingBackend(EventLog* log) : m_renderer(log) {}
    Renderer& renderer() override { return m_renderer; }

private:
    RecordingRenderer m_renderer;
};

class Phases : public Component {
public:
    explicit Phases(EventLog* log) : m_log(log) {}
    void Awake() override {
        // Registered in Awake, which the test's first frame runs, so the name is known by the time
        // the test calls Invoke.
        RegisterInvokable("Delayed", [this] { m_log->push_back("invoke"); });
    }
    bool ReceivesPointer() const override { return true; }
    void FixedUpdate() override { m_log->push_back("fixed"); }
    void OnPointerDown(const PointerEventData&) override { m_log->push_back("pointer"); }
    void Update() override { m_log->push_back("update"); }
    void LateUpdate() override { m_log->push_back("late"); }
    // Runs up to the wait as soon as it is started, so the word is written when the loop resumes
    // it in the following frame.
    Routine NextFrameStep() {
        co_await NextFrame{};
        m_log->push_back("routine");
    }
    Routine EndOfFrameStep() {
        co_await Yielders::EndOfFrame();
        m_log->push_back("end-of-frame");
    }

private:
    EventLog* m_log;
};

class Doomed : public Component {
public:
    explicit Doomed(EventLog* log) : m_log(log) {}
    void OnDestroy() override { m_log->push_back("destroy"); }

private:
    EventLog* m_log;
};

} // namespace

TEST(FrameOrder, OneFrameRunsEveryPhaseInItsPlace) {
    // Declared outside the block so that it outlives the engine, whose renderer and components
    // keep raw pointers to it.
    EventLog log;
    {
        Engine engine(std::make_unique<RecordingBackend>(&log));
        engine.scenes().RegisterScene(0, "Test", [](SceneLoad&) {});
        engine.scenes().LoadScene(0);
        Scene& scene = *engine.scenes().activeScene();
        SceneObject* cam = scene.CreateObject("Cam");
        cam->transform().SetPosition({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        SceneObject* box = scene.CreateObject("Box");
        box->AddComponent<SpriteRenderer>();
        box->AddComponent<BoxCollider2D>()->size = {2, 2};
        auto* phases = box->AddComponent<Phases>(&log);
        SceneObject* doomed = scene.CreateObject("Doomed");
        doomed->AddComponent<Doomed>(&log);
        engine.RunFrame(); // starts everything; 1/60 s is not yet a whole fixed step

        // Everything below falls due in the next frame.
        phases->StartRoutine(phases->NextFrameStep());
        phases->StartRoutine(phases->EndOfFrameStep());
        // 0.001 s is far shorter than a 1/60 s frame, so this call and the tween below are both
        // due within the one recorded frame.
        phases->Invoke("Delayed", 0.001f);
        DOMoveX(box->transform(), 1, 0.001f).OnComplete([&log] { log.push_back("tween"); });
        // The box sits at the world origin, so projecting that point gives a press that hits its
        // collider without fixing a screen size here.
        const Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
        engine.input().QueuePointer(0, PointerAction::Down, {s.x, s.y});
        Destroy(doomed);
        // Drops the first frame's entries. It would also drop a "destroy" written during the
        // Destroy call itself, so finding that word last in the next list proves that destruction
        // waits for the end of the frame.
        log.clear();
        engine.RunFrame();
        EXPECT_EQ(log, (EventLog{"fixed", "pointer", "update", "invoke", "routine", "tween", "late", "render",
                                 "end-of-frame", "destroy"}));
        log.clear();
        engine.RunFrame();
        EXPECT_EQ(log,
                  (EventLog{"fixed", "update", "late", "render"})); // each call once, the destroyed one gone
    }
}

// On the real clock a frame lasts the time since the last one, at most 1/3 s; after the page was hidden
// (no frames for many seconds) the restarted clock makes the next frame an ordinary one instead.
TEST(FrameOrder, ARestartedRealClockResumesWithAnOrdinaryFrame) {
    // A clock that moves when the test writes to it, so frame lengths do not depend on how fast
    // the machine runs.
    struct ClockBackend : HeadlessBackend {
        double now = 0;
        double RealTimeSeconds() const override { return now; }
    };
    auto owned = std::make_unique<ClockBackend>();
    // Taken before ownership moves to the engine; the pointer is good for as long as the engine
    // keeps its backend.
    ClockBackend* clock = owned.get();
    EngineDesc desc;
    desc.virtualClock = false;
    Engine engine(std::move(owned), desc);
    engine.scenes().RegisterScene(0, "Test", [](SceneLoad&) {});
    engine.scenes().LoadScene(0);
    struct Step {
        double at;
        bool restart;
        // Expected lengths follow from the times: the first frame has no predecessor and counts as
        // 1/60; 0.02 - 0 gives 0.02; 10 - 0.02 is cut to 1/3; the restart at 20 gives 1/60 instead
        // of another 1/3; 20.05 - 20 gives 0.05, measured from the restarted frame.
        float frame;
    } steps[] = {{0, false, 1.0f / 60},
                 {0.02, false, 0.02f},
                 {10, false, 1.0f / 3},
                 {20, true, 1.0f / 60},
                 {20.05, false, 0.05f}};
    for (const Step& s : steps) {
        clock->now = s.at;
        // Comes after the clock has jumped and before the frame runs, so the ten second gap is
        // never measured.
        if (s.restart) engine.RestartRealClock();
        engine.RunFrame();
        EXPECT_NEAR(Time::unscaledDeltaTime(), s.frame, 1e-5) << s.at;
    }
}
