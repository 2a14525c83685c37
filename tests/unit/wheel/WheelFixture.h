#pragma once
// The real game scene over a preference file in a temporary folder, launched and quit like the game:
// each Launch starts with the phone's clock pinned to a given time, and, when a server is given, the
// time handler and the connectivity probe pointed at it. Quit commits the store, so the next Launch
// is a relaunch.
#include "support/GameSceneFixture.h"
#include "support/LocalServers.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/scenes/GameScene.h"
#include "game/time/InternetChecker.h"
#include "game/time/ServerTimeHandler.h"
#include "game/wheel/DailyWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class WheelGame : public mewtest::GameSceneFixture {
protected:
    static constexpr mew::DateTime kLaunch{2026, 3, 10, 9, 0, 0};

    void SetUp() override {
        OpenStore(dir.path());
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        PlayerPrefsManager::SetFirstTimeShowingDailyWheel();
        store->Save();
    }
    void TearDown() override {
        Quit();
        mew::DeviceClock::Unpin();
        mew::Reachability::Force(std::nullopt);
    }

    // `reachable` false: the network comes up only when a test calls GoOnline.
    void Launch(mew::DateTime phoneTime, mewtest::RefServer* server = nullptr, bool reachable = true) {
        Quit();
        OpenStore(dir.path());
        mew::DeviceClock::Pin(phoneTime);
        mew::Reachability::Force(server != nullptr && reachable);
        LoadGame(Localization::Off, {}, [this, server](mew::Scene& scene) {
            if (server) AddOnlineServices(scene, *server);
        });
        wheel = ctx.dailyWheel;
        ASSERT_NE(wheel, nullptr);
    }
    void Quit() {
        engine.reset();
        clients.clear(); // after the scene whose services use them
        CloseGame(/*save=*/true);
    }

    // Frames until `done`, giving the network real time; false after `maxRealSeconds`.
    bool RunUntil(const std::function<bool()>& done, double maxRealSeconds = 30) {
        return mewtest::RunFramesUntil(*engine, done, maxRealSeconds);
    }
    // The network comes up: the next probe finds the server and the wheel asks it the time; returns
    // once that answer is in.
    bool GoOnline() {
        mew::Reachability::Force(true);
        engine->Advance(InternetChecker::PROBE_PERIOD + 0.1);
        if (!RunUntil([this] { return Online(); })) return false;
        engine->RunFrame(); // the wheel sees the connection and asks
        if (!RunUntil([] { return mew::HttpClient::InFlight() == 0; })) return false;
        engine->Advance(0.1);
        return true;
    }
    // A finger on a UI object's centre, as a player taps it.
    void TapUi(const char* name) {
        mew::SceneObject* o = ctx.scene->Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        auto* r = o->GetComponent<mew::RectTransform>();
        ASSERT_TRUE(r && r->canvas()) << name;
        const mew::Vector2 at = r->canvas()->CanvasToScreen(r->CanvasCenter());
        engine->input().QueuePointer(0, mew::PointerAction::Down, at);
        engine->RunFrame();
        engine->input().QueuePointer(0, mew::PointerAction::Up, at);
        engine->RunFrame();
    }
    void PressEscape() {
        engine->input().QueueKey(mew::Key::Escape);
        engine->RunFrame();
    }
    bool Online() const {
        return InternetChecker::Instance && InternetChecker::Instance->hasInternetConnection();
    }

    std::string TimerText() const { return wheel->lblWheelTimer->text(); }
    bool WheelOpen() const {
        return wheel->dailyWheelContainer->activeSelf() && wheel->wheelContainer->activeSelf();
    }
    bool PrizeShown() const { return wheel->rewardsContainer->activeInHierarchy(); }

    // Spins the open wheel onto the section that `r` draws and runs until the prize panel shows.
    void SpinOnto(float r) {
        wheel->forcedChance = r;
        ASSERT_TRUE(wheel->btnSpin->IsInteractable());
        wheel->btnSpin->Click();
        ASSERT_TRUE(wheel->isSpinning());
        engine->Advance(wheel->spinDuration + 1.1);
        // Online, the prize waits for the time server's answer, which takes real time on a busy machine.
        ASSERT_TRUE(RunUntil([this] { return PrizeShown(); }));
    }

    mewtest::TempDir dir;
    std::vector<std::unique_ptr<mew::HttpClient>> clients;
    DailyWheel* wheel = nullptr;

private:
    void AddOnlineServices(mew::Scene& scene, mewtest::RefServer& server) {
        clients.push_back(std::make_unique<mew::HttpClient>(mewtest::TestOptions(server.CaFile())));
        auto* time = scene.CreateObject("ServerTimeHandler")->AddComponent<ServerTimeHandler>();
        time->serverScriptUrl = server.Url("/server-tools/ServerTime.php");
        time->httpClient = clients.back().get();
        auto* checker = scene.CreateObject("InternetChecker")->AddComponent<InternetChecker>();
        checker->probeUrl = server.Url("/probe");
        checker->httpClient = clients.back().get();
    }
};
