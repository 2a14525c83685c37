#pragma once
// Puts the game together for one process: the backend, the engine, the game's services and scenes,
// and the way it runs (window loop, automation script or self-playing run).
#include "app/AppOptions.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace mew {
class Engine;
class Automation;
class PreferenceStore;
class SdlBackend;
struct Config;
} // namespace mew

struct AutoplayView;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Runs until the window closes, the script ends or the self-played run is over; the exit code.
    int Run();

    mew::Engine& engine() { return *m_engine; }
    mew::Automation& automation() { return *m_automation; }
    mew::PreferenceStore& store() { return *m_store; }
    const mew::Config& config() const { return *m_config; }
    // The answer of the automation's "state" command.
    // The `state` answer; `fields` (an array of top-level names) limits it to those, null gives all.
    nlohmann::json State(const nlohmann::json& fields = nullptr) const;
    // What the self-playing run reads every frame, the same values as State's; nothing until the game
    // scene is loaded.
    std::optional<AutoplayView> AutoplayState() const;

private:
    // The game scene's handlers, found by name once per change of the scenes' objects.
    struct Handlers;
    const Handlers& FindHandlers() const;
    void RegisterScenes();
    void RegisterAutomation();
    // Lasting state and packaged data: the preference store, the data folder, the system language.
    void OpenLastingState();
    void ChooseArtCache();
    void Shutdown();
    // Keeps the window's title in the player's language (checked each frame; a switch is rare).
    void FollowLanguageInTitle();

    AppOptions m_options;
    // Declared before the engine: components may still write preferences while the engine tears down.
    std::unique_ptr<mew::PreferenceStore> m_store;
    std::unique_ptr<mew::Config> m_config;
    std::unique_ptr<mew::Engine> m_engine;
    std::unique_ptr<mew::Automation> m_automation;
    bool m_shutDown = false;
    mew::SdlBackend* m_window = nullptr; // null when SDL could not start
    int m_titleLanguage = -1;
    mutable std::unique_ptr<Handlers> m_handlers;
};
