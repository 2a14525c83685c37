#pragma once
// The game's side of the page: the automation protocol as `window.mewstack.command(line)` (one line
// in, a Promise of its answer line out; commands run one after another, each taking the page's own
// frames as it needs them), `window.mewstack.ready` (the first drawn frame), the browser's back gesture
// as the game's back key, the page going hidden (the store is committed: a phone may end a hidden page
// without telling it), and the game's screen taken from the canvas at start (portrait, letterboxed into
// the canvas as it resizes and rotates).
// One bridge per page; it lives as long as the page (the page never tears the game down).
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Automation.h"

class GameApp;

class PageBridge {
public:
    explicit PageBridge(GameApp& app);
    static PageBridge* Instance;

    // A command line from the page; `id` names the Promise its answer resolves.
    void Command(int id, std::string line);
    void Back();

private:
    void AfterFrame();
    void StartQueued();
    void FollowCanvas();
    static void Answer(int id, const std::string& line);

    GameApp& m_app;
    struct Queued {
        int id;
        std::string line;
    };
    std::deque<Queued> m_queue;
    std::optional<mew::Automation::Pending> m_running;
    int m_runningId = 0;
    bool m_readySent = false;
    int m_canvasW = 0, m_canvasH = 0;
};
