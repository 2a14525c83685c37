#include "app/Autoplay.h"

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cmath>
#include <functional>

using nlohmann::json;

json Autoplay::Command(const json& command, bool quiet) {
    json answer = m_automation.Call(command);
    if (!quiet && !answer.value("ok", false))
        mew::Log::Warning("autoplay: " + command.dump() + " answered " + answer.dump());
    return answer;
}

bool Autoplay::WaitFor(double seconds, const std::function<bool(const AutoplayView&)>& until) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        if (m_engine.quitRequested()) return false;
        std::optional<AutoplayView> s = m_poll();
        if (s && until(*s)) return true;
        m_engine.RunFrame();
    }
    return false;
}

bool Autoplay::PanelShown() {
    std::optional<AutoplayView> s = m_poll();
    return s && s->panelShown;
}

bool Autoplay::Active(const char* name) {
    return Command({{"cmd", "get"}, {"name", name}}, true).value("active", false);
}

// A first launch: open granny's letter, read it to the end, close it and take the stages the way a
// player does, tapping each popup that asks for a tap. The lobby cat's tap that follows ends the
// tutorial; a finished player meets no letter and goes straight on.
bool Autoplay::PlayFirstTimeTutorial() {
    if (m_poll().value_or(AutoplayView{}).letter == "closed") return true;
    Command({{"cmd", "tap"}, {"name", "closedEnvelope"}});
    if (!WaitFor(60, [](const AutoplayView& st) { return st.letter == "read"; })) {
        mew::Log::Error("autoplay: granny's letter never finished typing");
        return false;
    }
    Command({{"cmd", "tap"}, {"name", "GrannyLetter"}});
    TapThroughPopups();
    return PlayTutorialRescue();
}

void Autoplay::TapThroughPopups() {
    for (int guard = 0; guard < 64 && Active("TutorialBlocker"); ++guard) {
        Command({{"cmd", "tap"}, {"name", "TutorialDialog"}});
        m_engine.Advance(0.3);
    }
}

// The tutorial's rescue: through the window, the toy box and its free wand, the wand waved at the bush
// until the cat comes out, the reward closed, and back home. A build without the rescue skips it.
bool Autoplay::PlayTutorialRescue() {
    auto rescue = [this] { return m_poll().value_or(AutoplayView{}).rescue; };
    if (!Active("LobbyWindow") || rescue().empty()) return true;
    Command({{"cmd", "tap"}, {"name", "LobbyWindow"}});
    if (!WaitFor(10, [](const AutoplayView& s) { return s.rescue == "Open" && !s.rescueFlashing; })) {
        mew::Log::Error("autoplay: the rescue never opened");
        return false;
    }
    Command({{"cmd", "tap"}, {"name", "InventoryButton"}});
    m_engine.Advance(0.6);
    Command({{"cmd", "tap"}, {"name", "InventorySlot_0"}});
    m_engine.Advance(0.5);
    if (Active("toyStoreUI")) { // no toy yet: the tutorial's first one is free
        Command({{"cmd", "tap"}, {"name", "BuyToyButton_0"}});
        m_engine.Advance(0.5);
        Command({{"cmd", "tap"}, {"name", "InventorySlot_0"}});
        m_engine.Advance(0.6);
    }
    if (!WaitFor(5, [](const AutoplayView& s) { return s.rescue == "ToyPlaced"; })) {
        mew::Log::Error("autoplay: no toy to wave at the bush");
        return false;
    }
    json toy = Command({{"cmd", "get"}, {"name", "toyObject"}});
    const float x = toy["screen"][0], y = toy["screen"][1];
    Command({{"cmd", "press"}, {"x", x}, {"y", y}});
    for (int i = 0; i < 600 && rescue() != "Reward"; ++i) {
        Command({{"cmd", "move"}, {"x", x + ((i % 2) ? 60.0f : -60.0f)}, {"y", y}}, true);
        m_engine.RunFrame();
    }
    Command({{"cmd", "release"}, {"x", x}, {"y", y}});
    if (!WaitFor(15, [&](const AutoplayView&) { return Active("RewardCloseButton"); })) {
        mew::Log::Error("autoplay: the rescued cat's reward never showed");
        return false;
    }
    m_engine.Advance(1.0);
    Command({{"cmd", "tap"}, {"name", "RewardCloseButton"}});
    m_engine.Advance(1.0);
    Command({{"cmd", "tap"}, {"name", "RescueBackButton"}});
    if (!WaitFor(10, [](const AutoplayView& s) { return s.rescue == "Closed" && s.kindOfGame == 0; })) {
        mew::Log::Error("autoplay: the rescue never gave the lobby back");
        return false;
    }
    m_engine.Advance(0.5);
    TapThroughPopups();
    return PlayTutorialTreat();
}

// The tutorial's first treat: the jar, the purchase with the tutorial's coins, the treat dragged to
// the lobby cat, and the popup that follows. A build without treats skips it.
bool Autoplay::PlayTutorialTreat() {
    if (!Active("TreatsJar")) return true;
    Command({{"cmd", "tap"}, {"name", "TreatsJar"}});
    m_engine.Advance(0.8);
    if (!Active("treatStoreUI")) return true;
    Command({{"cmd", "tap"}, {"name", "btnBuyTreat"}});
    m_engine.Advance(0.8);
    Command({{"cmd", "tap"}, {"name", "TreatsJar"}});
    m_engine.Advance(1.0);
    json treat = Command({{"cmd", "get"}, {"name", "treatObject"}}, true);
    json cat = Command({{"cmd", "get"}, {"name", "LobbyCat"}}, true);
    if (!treat.contains("screen") || !cat.contains("screen")) return true;
    const float x0 = treat["screen"][0], y0 = treat["screen"][1], x1 = cat["screen"][0],
                y1 = cat["screen"][1];
    Command({{"cmd", "press"}, {"x", x0}, {"y", y0}});
    for (int i = 1; i <= 20; ++i) {
        Command({{"cmd", "move"}, {"x", x0 + (x1 - x0) * i / 20}, {"y", y0 + (y1 - y0) * i / 20}}, true);
        m_engine.RunFrame();
    }
    Command({{"cmd", "release"}, {"x", x1}, {"y", y1}});
    WaitFor(8, [&](const AutoplayView&) { return Active("TutorialBlocker"); }); // the cat has eaten it
    TapThroughPopups();
    return true;
}

int Autoplay::Run() {
    const int kGameplay = 1;
    // The start-up road: on a first launch the consent dialog asks once; answer it as an adult would.
    for (int f = 0; f < 60 * 10; ++f) {
        if (m_poll()) break;
        for (const char* button : {"ConsentAdultButton", "ConsentAcceptButton"})
            if (Command({{"cmd", "get"}, {"name", button}}, true).value("active", false))
                Command({{"cmd", "tap"}, {"name", button}});
        m_engine.RunFrame();
    }
    if (!WaitFor(5, [](const AutoplayView& s) { return s.kindOfGame == 0; })) {
        mew::Log::Error("autoplay: the lobby never came up");
        return 1;
    }
    m_engine.Advance(0.5);
    if (!PlayFirstTimeTutorial()) return 1;
    // A returning player is greeted by the daily wheel; the run starts once it is closed.
    if (m_poll().value_or(AutoplayView{}).wheelOpen) {
        Command({{"cmd", "tap"}, {"name", "btnCloseDailyWheel"}});
        WaitFor(5, [](const AutoplayView& s) { return !s.wheelOpen; });
    }
    Command({{"cmd", "tap"}, {"name", "LobbyCat"}});
    if (!WaitFor(10, [&](const AutoplayView& s) { return s.kindOfGame == kGameplay && s.canDropCat; })) {
        mew::Log::Error("autoplay: the run did not start");
        return 1;
    }
    for (int i = 0; i <= m_cats; ++i) {
        bool topple = i == m_cats;
        bool ready =
            WaitFor(20, [](const AutoplayView& s) { return s.gameOver || (s.canDropCat && s.catInPlayX); });
        std::optional<AutoplayView> s = m_poll();
        if (!ready || !s || s->gameOver) break; // the level was completed first
        // Wait for the moment the moving cat is right above the one below (or far from it).
        WaitFor(20, [topple](const AutoplayView& st) {
            if (!st.catInPlayX) return false;
            if (!st.belowCatX) return !topple;
            float d = std::fabs(*st.catInPlayX - *st.belowCatX);
            return topple ? d >= 1.8f : d < 0.12f;
        });
        Command({{"cmd", "tap"}, {"name", "TapArea"}});
        ++m_dropped;
        // The landing: the next cat comes into play, or the run ends.
        WaitFor(20, [](const AutoplayView& st) { return st.gameOver || st.canDropCat; });
    }
    for (int f = 0; f < 60 * 30 && !PanelShown(); ++f)
        m_engine.RunFrame();
    if (!PanelShown()) {
        mew::Log::Error("autoplay: the end-of-run panel never came up");
        return 1;
    }
    mew::Log::Info("autoplay: " + std::to_string(m_dropped) + " cats dropped, run settled");
    return 0;
}
