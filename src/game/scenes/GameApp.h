#pragma once
// Puts the game together for one process: the backend, the engine, the game's services and scenes,
// and the way it runs (window loop, automation script or self-playing run).
#include "game/scenes/AppOptions.h"

#include <memory>

namespace mew {
class Engine;
class Automation;
} // namespace mew

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Runs until the window closes, the script ends or the self-played run is over; the exit code.
    int Run();

    mew::Engine& engine() { return *m_engine; }
    mew::Automation& automation() { return *m_automation; }

private:
    void RegisterScenes();
    void RegisterAutomation();
    void Shutdown();

    AppOptions m_options;
    std::unique_ptr<mew::Engine> m_engine;
    std::unique_ptr<mew::Automation> m_automation;
    bool m_shutDown = false;
};
