#pragma once
// The automation protocol: JSON lines in, exactly one JSON line out per command
// ({"ok":true,...} or {"ok":false,"error":"..."}). The engine-level commands live here; the game adds
// its own (state, prefs, settle) with Register and RegisterFramed.
#include "platform/core/CommandTask.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace mew {

class Engine;
class SceneObject;

// Thrown by a handler to answer {"ok":false,"error":what()}.
struct AutomationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Automation {
public:
    // Returns the fields to add to {"ok":true}.
    using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;

    // A command that runs frames: a coroutine asking for them (see CommandTask); it gets its own copy
    // of the command.
    using FramedHandler = std::function<CommandTask(nlohmann::json command)>;

    explicit Automation(Engine& engine);
    void Register(const std::string& name, Handler handler);
    void RegisterFramed(const std::string& name, FramedHandler handler);
    // One line of the script → one answer line (without the newline).
    std::string Execute(const std::string& line);
    // The same for a command already parsed (programs driving the game from inside, like autoplay).
    nlohmann::ordered_json Call(const nlohmann::json& command);
    // Starts a command without running frames for it: a driver that owns the frame loop (the page)
    // calls Step() after each frame until it gives the answer line. Malformed lines and immediate
    // commands are answered by the first Step().
    class Pending {
    public:
        // The answer line once the command is over; nothing while it still waits for frames.
        std::optional<std::string> Step();
        // What the command waits for now (valid while Step() gives nothing).
        FrameRequest request() const { return m_task.valid() ? m_task.request() : FrameRequest::One(); }

    private:
        friend class Automation;
        bool Ready();
        CommandTask m_task;
        std::optional<nlohmann::ordered_json> m_answer;
        double m_waitFrom = -1; // game time when a Seconds wait began
        uint64_t m_frameAt = 0; // frame count when the current wait began
    };
    Pending Begin(const std::string& line);

    // Reads commands until "quit" or the end of input; returns the process exit code.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return m_quit; }
    // What runs when "quit" arrives (commit the store…), before the answer is written.
    void SetOnQuit(std::function<void()> fn) { m_onQuit = std::move(fn); }

    // Screen pixel at the centre of a visible object (UI rect or world collider/sprite).
    static bool ScreenPointOf(SceneObject& object, float& x, float& y);
    // Finds an object by name in the active and the persistent scene.
    static SceneObject* FindByName(Engine& engine, const std::string& name);

private:
    nlohmann::ordered_json Dispatch(const nlohmann::json& command);
    // The handler's task (an immediate handler's answer comes as a finished task).
    CommandTask Start(const nlohmann::json& command);
    // Runs the frames a task asks for, here and now, until it ends (the desktop's way).
    void RunToEnd(CommandTask& task);
    static nlohmann::ordered_json Answer(const nlohmann::json& fields);
    void Pointer(int action, float x, float y);
    Vector2 OnScreen(Vector2 p) const;
    Vector2 TapPointOf(SceneObject* object, const std::string& name) const;

    // The engine's commands (the constructor's table names them).
    CommandTask Advance(nlohmann::json command);
    CommandTask WaitFor(nlohmann::json command);
    CommandTask Tap(nlohmann::json command);
    CommandTask Press(nlohmann::json command);
    CommandTask Move(nlohmann::json command);
    CommandTask Release(nlohmann::json command);
    CommandTask Wheel(nlohmann::json command);
    CommandTask KeyPress(nlohmann::json command);
    CommandTask TypeText(nlohmann::json command);
    nlohmann::json Get(const nlohmann::json& command);
    nlohmann::json Find(const nlohmann::json& command);
    nlohmann::json Prefs(const nlohmann::json& command);
    nlohmann::json Settle(const nlohmann::json& command);
    nlohmann::json Shoot(const nlohmann::json& command);
    nlohmann::json Quit(const nlohmann::json& command);

    Engine& m_engine;
    std::map<std::string, Handler> m_handlers;
    std::map<std::string, FramedHandler> m_framed;
    std::function<void()> m_onQuit;
    bool m_quit = false;
};

} // namespace mew
