#pragma once
// The self-playing run of `--autoplay N`: from the lobby it reads granny's letter and follows the
// first-time tutorial on a first launch, then taps the lobby cat as a player would,
// drops N cats well aligned with the one below, then one far off so the tower topples, waits for the
// end-of-run panel and stops. Every action goes through the automation protocol's taps, so it plays
// the real input path. A level completed before N cats ends the run the same way.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace mew {
class Engine;
class Automation;
} // namespace mew

// What the run's waits read each frame: the automation `state`'s values of the same names, read
// straight from the game (building and parsing its JSON every frame cost a quarter of the run).
struct AutoplayView {
    int kindOfGame = 0;              // FlagKindOfGame
    bool canDropCat = false;         // canDropCat
    bool gameOver = false;           // gameOverState
    std::optional<float> catInPlayX; // catInPlayX
    std::optional<float> belowCatX;  // belowCatX
    std::string rescue;              // rescue.state, empty without the rescue
    bool rescueFlashing = false;     // rescue.flashing
    bool wheelOpen = false;          // dailyWheel.open
    std::string letter = "closed";   // tutorial.letter
    bool panelShown = false;         // the end-of-run panel Game_Over_UI is shown
};

class Autoplay {
public:
    // `poll` gives the view, or nothing until the game scene is loaded.
    using Poll = std::function<std::optional<AutoplayView>()>;
    Autoplay(mew::Engine& engine, mew::Automation& automation, int cats, Poll poll)
        : m_engine(engine), m_automation(automation), m_cats(cats), m_poll(std::move(poll)) {}
    // 0 when the run reached its end-of-run panel; 1 when it got stuck (logged).
    int Run();
    int dropped() const { return m_dropped; }

private:
    nlohmann::json Command(const nlohmann::json& command, bool quiet = false);
    // Runs frames until `until` holds for the run's state or time is up.
    bool WaitFor(double seconds, const std::function<bool(const AutoplayView&)>& until);
    bool PanelShown();
    bool Active(const char* name);
    bool PlayFirstTimeTutorial();
    bool PlayTutorialRescue();
    bool PlayTutorialTreat();
    void TapThroughPopups();

    mew::Engine& m_engine;
    mew::Automation& m_automation;
    int m_cats;
    Poll m_poll;
    int m_dropped = 0;
};
