/*
 * Sets up the process in the constructor, then lets Run choose between a script and the window
 * loop. The order of setup matters: the clock is pinned before the engine exists, and the
 * automation is built on the finished engine. Shutdown releases the audio device and can be
 * reached from the automation's quit, the end of the window loop or the destructor.
 */
#include "game/scenes/GameApp.h"

#include "platform/backend/sdl/SdlAudio.h"
#include "platform/core/Automation.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiAutomation.h"

#include <fstream>
#include <random>
#include <iostream>

using namespace mew;

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {
    if (m_options.now) DeviceClock::Pin(*m_options.now);
    EngineDesc desc;
    desc.virtualClock = m_options.headless;
    // A given seed makes the random draws repeatable; without one the system's random source
    // supplies it.
    desc.seed = m_options.seed.value_or(static_cast<uint64_t>(std::random_device{}()));
    auto backend = std::make_unique<HeadlessBackend>(
        Vector2{static_cast<float>(m_options.screenWidth), static_cast<float>(m_options.screenHeight)});
    m_engine = std::make_unique<Engine>(std::move(backend), desc);
    AudioDevice::Set(CreateSdlAudioDevice(m_options.headless)); // null: silent virtual device
    InstallUiAutomation();
    // The automation is given a reference to the engine. As the later member it is destroyed
    // first, so the engine outlives it.
    m_automation = std::make_unique<Automation>(*m_engine);
    RegisterScenes();
    RegisterAutomation();
}

GameApp::~GameApp() { Shutdown(); }

void GameApp::RegisterScenes() {
    // Until the game's scenes exist, scene 0 is an empty world with a camera.
    m_engine->scenes().RegisterScene(0, "FirstScene", [](SceneLoad& load) {
        SceneObject* cam = load.scene().CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    });
}

void GameApp::RegisterAutomation() {
    m_automation->SetOnQuit([this] { Shutdown(); });
}

void GameApp::Shutdown() {
    // Several paths lead here, so only the first call does the work.
    if (m_shutDown) return;
    m_shutDown = true;
    AudioDevice::Set(nullptr); // close the mixer before SDL goes away
}

// A script takes precedence over the other modes, and "-" reads it from standard input. The exit
// code is 2 when the script cannot be opened or when headless mode has no script; otherwise a
// script run returns the automation's own code and the window loop 0.
int GameApp::Run() {
    m_engine->scenes().LoadScene(0);
    if (!m_options.script.empty()) {
        if (m_options.script == "-") return m_automation->Run(std::cin, std::cout);
        std::ifstream in(m_options.script);
        if (!in) {
            Log::Error("Cannot open the script " + m_options.script);
            return 2;
        }
        return m_automation->Run(in, std::cout);
    }
    if (m_options.headless) {
        Log::Error("--headless needs --script or --autoplay");
        return 2;
    }
    m_engine->Run();
    Shutdown();
    return 0;
}
