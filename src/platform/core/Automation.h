#pragma once
// The automation protocol: JSON lines in, exactly one JSON line out per command
// ({"ok":true,...} or {"ok":false,"error":"..."}). The engine-level commands live here; the game adds
// its own (state, prefs, settle) with Register.
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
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

    explicit Automation(Engine& engine);
    void Register(const std::string& name, Handler handler);
    // One line of the script → one answer line (without the newline).
    std::string Execute(const std::string& line);
    // The same for a command already parsed (programs driving the game from inside, like autoplay).
    nlohmann::ordered_json Call(const nlohmann::json& command);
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
    void Pointer(int action, float x, float y);
    Vector2 OnScreen(Vector2 p) const;
    Engine& m_engine;
    std::map<std::string, Handler> m_handlers;
    std::function<void()> m_onQuit;
    bool m_quit = false;
};

} // namespace mew
