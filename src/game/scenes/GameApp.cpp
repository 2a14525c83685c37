#include "game/scenes/GameApp.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/room/CameraMovement.h"
#include "game/scenes/Autoplay.h"
#include "game/scenes/GameScene.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/stacking/LevelHandler.h"
#include "platform/core/Automation.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiAutomation.h"

#include <fstream>
#include <iostream>
#include <random>

using namespace mew;
using nlohmann::json;

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {
    if (m_options.now) DeviceClock::Pin(*m_options.now);
    std::filesystem::path dataDir =
        m_options.dataDir.empty() ? PreferenceStore::DefaultDataDir() : std::filesystem::path(m_options.dataDir);
    m_store = std::make_unique<PreferenceStore>(dataDir);
    PlayerPrefsManager::SetStore(m_store.get());
#ifdef MEWSTACK_SOURCE_DATA_DIR
    // Run from the build tree: the packaged data folder is the source tree's.
    if (!std::filesystem::is_directory(DataFolder::Root())) DataFolder::SetRoot(MEWSTACK_SOURCE_DATA_DIR);
#endif
    EngineDesc desc;
    desc.virtualClock = m_options.headless;
    desc.seed = m_options.seed.value_or(static_cast<uint64_t>(std::random_device{}()));
    auto backend = std::make_unique<HeadlessBackend>(
        Vector2{static_cast<float>(m_options.screenWidth), static_cast<float>(m_options.screenHeight)});
    m_engine = std::make_unique<Engine>(std::move(backend), desc);
    InstallUiAutomation();
    m_automation = std::make_unique<Automation>(*m_engine);
    RegisterScenes();
    RegisterAutomation();
}

GameApp::~GameApp() { Shutdown(); }

void GameApp::RegisterScenes() {
    m_engine->scenes().RegisterScene(GameScene::kBuildIndex, "GameScene", GameScene::Build);
}

namespace {
template <class T> T* Find(const char* name) {
    SceneObject* o = FindObject(name);
    return o ? o->GetComponent<T>() : nullptr;
}
json Maybe(const Cat* c) { return c ? json(c->transform().position().x) : json(nullptr); }
} // namespace

json GameApp::State() const {
    auto* gh = Find<GameHandler>("GameHandler");
    auto* ch = Find<CatHandler>("CatHandler");
    auto* go = Find<GameOverHandler>("GameOverHandler");
    if (!gh || !ch || !go) throw AutomationError("the game scene is not loaded yet");
    json out;
    out["FlagKindOfGame"] = static_cast<int>(gh->FlagKindOfGame);
    out["score"] = gh->score;
    out["matchCoins"] = gh->matchCoins;
    out["CurrentLevel"] = LevelHandler::CurrentLevel();
    out["canDropCat"] = ch->canDropCat;
    out["currentCatsIndex"] = ch->currentCatsIndex;
    out["gameOverState"] = go->gameOverState;
    Cat* inPlay = ch->catInPlay();
    bool playing = inPlay && inPlay->isActive && !inPlay->wasCollision && inPlay->gameObject().activeInHierarchy();
    out["catInPlayX"] = playing ? Maybe(inPlay) : json(nullptr);
    out["belowCatX"] = Maybe(ch->catBelow());
    Camera* cam = Camera::main();
    if (cam) {
        Vector3 p = cam->transform().position();
        out["camera"] = {{"position", {p.x, p.y, p.z}}, {"orthographicSize", cam->orthographicSize}};
    } else {
        out["camera"] = nullptr;
    }
    return out;
}

void GameApp::RegisterAutomation() {
    m_automation->SetOnQuit([this] { Shutdown(); });
    m_automation->Register("state", [this](const json&) { return State(); });
    m_automation->Register("prefs", [](const json&) {
        json out = json::object();
        for (const auto& [key, value] : PlayerPrefsManager::Store().Entries()) {
            json v;
            std::visit([&v](const auto& x) { v = x; }, value.data);
            out[key] = {{"type", value.TypeName()}, {"value", v}};
        }
        return json{{"prefs", out}};
    });
}

void GameApp::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    if (m_store) m_store->Save();
}

int GameApp::RunAutoplay() {
    Autoplay player(*m_engine, *m_automation, m_options.autoplay);
    int code = player.Run();
    Shutdown();
    return code;
}

int GameApp::Run() {
    // Scenes 0 and 1 (SDK readiness, loading) are not built yet: start in the game scene.
    m_engine->scenes().LoadScene(GameScene::kBuildIndex);
    if (m_options.autoplay >= 0) return RunAutoplay();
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
