#include "EngineFixture.h"

#include "platform/core/Automation.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

#include <nlohmann/json.hpp>

using namespace mew;

// Taps must land somewhere a player could touch; bad coordinates are refused, naming the field.
TEST_F(EngineTest, AutomationRefusesTapsThatCannotLand) {
    SceneObject* cam = Make("Cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    SceneObject* far = Make("FarAway");
    // FarAway has a collider just as Near does, so its place outside the view is what makes the
    // tap fail.
    far->transform().SetPosition({40, 0, 0});
    far->AddComponent<BoxCollider2D>();
    SceneObject* near = Make("Near");
    near->AddComponent<BoxCollider2D>();
    Automation automation(*engine);
    // Parsing throws on anything that is not JSON, so this also demands a well-formed reply to
    // malformed input.
    auto run = [&](const std::string& line) { return nlohmann::json::parse(automation.Execute(line)); };

    EXPECT_TRUE(run(R"({"cmd":"tap","name":"Near"})")["ok"].get<bool>());
    auto off = run(R"({"cmd":"tap","name":"FarAway"})");
    EXPECT_FALSE(off["ok"].get<bool>());
    EXPECT_NE(off["error"].get<std::string>().find("off the screen"), std::string::npos);

    // Each case pairs a command with a piece of text its error must contain. 1e308 still fits a
    // double but not a float, so it is refused by field name, while 6e308 exceeds the largest
    // double, about 1.8e308, and fails in the reader.
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {R"({"cmd":"press","x":"a"})", "\"x\""},
        {R"({"cmd":"press","x":3})", "\"y\""},
        {R"({"cmd":"tap","x":1e308,"y":1})", "\"x\""},
        {R"({"cmd":"move","x":1,"y":-1e300})", "\"y\""},
        // A finger cannot come down beside the screen, where objects the player cannot see still lie.
        {R"({"cmd":"tap","x":640,"y":10})", "off the screen"},
        {R"({"cmd":"press","x":10,"y":-1})", "off the screen"},
        // Beyond a double: the reader itself refuses it, and that must not end the session.
        {R"({"cmd":"press","x":6e308,"y":0})", "malformed"},
    };
    // The cases share one Automation, so each also shows that the refusals before it left the
    // session usable.
    for (const Case& c : cases) {
        auto a = run(c.line);
        EXPECT_FALSE(a["ok"].get<bool>()) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.mentions), std::string::npos)
            << c.line << " " << a.dump();
    }
}

// A script gets exactly round(seconds × 60) frames per advance, and the time it is told matches them.
TEST_F(EngineTest, AdvanceRunsWholeFramesAndReportsTheirTime) {
    Automation automation(*engine);
    for (double seconds : {0.0, 1.0 / 60, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 1.0, 2.5}) {
        // Advancing by zero runs no frame and simply reports the current one, which gives the
        // count to measure from.
        auto before = nlohmann::json::parse(automation.Execute(R"({"cmd":"advance","seconds":0})"));
        auto a = nlohmann::json::parse(
            automation.Execute(nlohmann::json{{"cmd", "advance"}, {"seconds", seconds}}.dump()));
        ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
        const auto frames = a["frame"].get<uint64_t>() - before["frame"].get<uint64_t>();
        // Rounding matters because a product such as seconds × 60 can fall just below a whole
        // number, and cutting it off would lose a frame. For example, 0.1 s must give 6 frames and
        // 2.5 s must give 150.
        EXPECT_EQ(frames, static_cast<uint64_t>(std::llround(seconds * 60))) << seconds;
        // The time is compared with the total frame count rather than with this advance alone, so
        // an error that grew from one advance to the next would show.
        EXPECT_NEAR(a["time"].get<double>(), static_cast<double>(a["frame"].get<uint64_t>()) / 60, 1e-9)
            << seconds;
    }
}

// A driver that owns the frame loop (the page) and steps a command after each frame gets the very
// frames a script gets on the virtual clock, durations that are no whole number of frames included:
// its pictures are then the headless game's.
TEST_F(EngineTest, SteppedCommandsRunTheFramesAScriptRuns) {
    Automation automation(*engine);
    for (const char* line : {R"({"cmd":"advance","seconds":0})", R"({"cmd":"advance","seconds":0.305})",
                             R"({"cmd":"advance","seconds":0.31})", R"({"cmd":"advance","seconds":1.0})",
                             R"({"cmd":"tap","x":5,"y":5})"}) {
        uint64_t start = Time::frameCount();
        ASSERT_TRUE(nlohmann::json::parse(automation.Execute(line))["ok"].get<bool>()) << line;
        const uint64_t scripted = Time::frameCount() - start;
        start = Time::frameCount();
        Automation::Pending pending = automation.Begin(line);
        std::optional<std::string> answer = pending.Step();
        for (int guard = 0; !answer && guard < 600; ++guard) {
            engine->RunFrame();
            answer = pending.Step();
        }
        ASSERT_TRUE(answer) << line;
        EXPECT_EQ(Time::frameCount() - start, scripted) << line;
    }
}

// A key press reaches the game in the frame the command runs; an unknown key is refused by name.
TEST_F(EngineTest, KeyPressesOneKeyForOneFrame) {
    // Notes the frame in which each key is reported as newly pressed. This local type hides the
    // fixture's Recorder of the same name.
    struct Recorder : Component {
        std::vector<std::pair<uint64_t, Key>> seen;
        void Update() override {
            for (Key k : {Key::Escape, Key::Space, Key::Right})
                if (Engine::Current()->input().GetKeyDown(k)) seen.emplace_back(Time::frameCount(), k);
        }
    };
    auto* recorder = Make("Recorder")->AddComponent<Recorder>();
    Automation automation(*engine);
    auto run = [&](const std::string& line) { return nlohmann::json::parse(automation.Execute(line)); };
    ASSERT_TRUE(run(R"({"cmd":"key","key":"Escape"})")["ok"].get<bool>());
    // The key command has already run its one frame, so the count read here is that of the frame
    // in which Escape was seen.
    const uint64_t escapeFrame = Time::frameCount();
    ASSERT_TRUE(run(R"({"cmd":"key","key":"Space"})")["ok"].get<bool>());
    // Six more frames in which neither key may be reported again; a key that stayed down as new
    // would add entries to the list.
    run(R"({"cmd":"advance","seconds":0.1})");
    EXPECT_EQ(recorder->seen, (std::vector<std::pair<uint64_t, Key>>{{escapeFrame, Key::Escape},
                                                                     {escapeFrame + 1, Key::Space}}));
    auto bad = run(R"({"cmd":"key","key":"F13"})");
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_NE(bad["error"].get<std::string>().find("unknown key \"F13\""), std::string::npos) << bad.dump();
}

// waitfor runs frames until an object shows, and says so when it does not show in time.
TEST_F(EngineTest, WaitforRunsFramesUntilTheObjectShows) {
    SceneObject* late = Make("Late");
    late->SetActive(false);
    struct Shower : Component {
        SceneObject* target = nullptr;
        // The target is read when the call fires, not here, so it may be set after the component
        // is added.
        Shower() {
            RegisterInvokable("Show", [this] { target->SetActive(true); });
        }
    };
    auto* shower = Make("Shower")->AddComponent<Shower>();
    shower->target = late;
    shower->Invoke("Show", 0.5f);
    Automation automation(*engine);
    auto run = [&](const std::string& line) { return nlohmann::json::parse(automation.Execute(line)); };

    auto shown = run(R"({"cmd":"waitfor","name":"Late","seconds":5})");
    ASSERT_TRUE(shown["ok"].get<bool>()) << shown.dump();
    // The call falls due after 0.5 s, or 30 frames; the tolerance of 1.5 frames allows for one
    // frame either way.
    EXPECT_NEAR(shown["waited"].get<double>(), 0.5, 1.5 / 60);
    EXPECT_TRUE(run(R"({"cmd":"waitfor","name":"Late"})")["ok"].get<bool>()) << "already shown: no frames";

    // Three ways to fail: an object that never appears, a negative time and a missing name.
    for (const char* line :
         {R"({"cmd":"waitfor","name":"Never","seconds":0.25})",
          R"({"cmd":"waitfor","name":"Late","seconds":-1})", R"({"cmd":"waitfor","seconds":1})"}) {
        auto a = run(line);
        EXPECT_FALSE(a["ok"].get<bool>()) << line;
    }
    EXPECT_NE(run(R"({"cmd":"waitfor","name":"Never","seconds":0.25})")["error"].get<std::string>().find(
                  "Never was not shown within 0.25 s"),
              std::string::npos);
}
