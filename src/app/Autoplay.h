#pragma once
// The self-playing run of `--autoplay N`: from the lobby it reads granny's letter and follows the
// first-time tutorial on a first launch, then taps the lobby cat as a player would,
// drops N cats well aligned with the one below, then one far off so the tower topples, waits for the
// end-of-run panel and stops. Every action goes through the automation protocol's taps, so it plays
// the real input path. A level completed before N cats ends the run the same way.
#include <nlohmann/json.hpp>

#include <functional>

namespace mew {
class Engine;
class Automation;
} // namespace mew

class Autoplay {
public:
    Autoplay(mew::Engine& engine, mew::Automation& automation, int cats)
        : m_engine(engine), m_automation(automation), m_cats(cats) {}
    // 0 when the run reached its end-of-run panel; 1 when it got stuck (logged).
    int Run();
    int dropped() const { return m_dropped; }

private:
    nlohmann::json Command(const nlohmann::json& command, bool quiet = false);
    // Runs frames until `until` holds for the run's state (with the tutorial's when asked) or time is up.
    bool WaitFor(double seconds, const std::function<bool(const nlohmann::json&)>& until,
                 bool tutorial = false);
    bool PanelShown();
    bool Active(const char* name);
    bool PlayFirstTimeTutorial();
    bool PlayTutorialRescue();
    bool PlayTutorialTreat();
    void TapThroughPopups();

    mew::Engine& m_engine;
    mew::Automation& m_automation;
    int m_cats;
    int m_dropped = 0;
};
