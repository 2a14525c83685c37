#pragma once
// The set-up and teardown every test of the game's screens shares: a preference store handed to the
// game, the packaged data folder, a headless engine on the virtual clock and the real game scene.
// Written once so the order holds everywhere: the store and the data folder before the scene is built
// (the scene reads both while building), and on the way out the engine first (the scene's
// components still reach the store as they go), then the store, then the data folder as it was.
#include "game/art/ArtCache.h"
#include "game/art/BakedArt.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/scenes/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace mewtest {

class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture()
        : m_previousRoot(mew::DataFolder::Root()), m_previousCache(ArtCache::Folder()),
          m_previousBaked(BakedArt::Folder()) {
        mew::DataFolder::SetRoot(MEWSTACK_TEST_DATA_DIR);
        // The build's baked art, as the game finds it next to itself.
        BakedArt::SetFolder(MEWSTACK_BAKED_ART_DIR);
        // The test run's shared art cache, as the games the tests start use it (tests/CMakeLists.txt).
        const char* cache = std::getenv("MEWSTACK_CACHE_DIR");
        if (cache && std::string_view(cache) != "off") ArtCache::SetFolder(cache);
    }
    ~GameSceneFixture() override {
        ArtCache::SetFolder(m_previousCache);
        BakedArt::SetFolder(m_previousBaked);
        mew::DataFolder::SetRoot(m_previousRoot);
    }
    void TearDown() override { CloseGame(); }

    // A store in `dir` (empty: in memory only), handed to the game.
    void OpenStore(const std::filesystem::path& dir = {}) {
        store = std::make_unique<mew::PreferenceStore>(dir);
        PlayerPrefsManager::SetStore(store.get());
    }
    // A fresh headless engine with nothing loaded.
    void StartEngine() { engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>()); }

    using SceneHook = std::function<void(mew::Scene&)>;
    enum class Localization { Off, On }; // On: a LocalizationManager first, as the loading scene leaves it
    // Starts an engine, loads the game scene as build index 2 (`before`/`after` add objects before and
    // after the game scene's own) and runs its first frame.
    void LoadGame(Localization localization = Localization::Off, const SceneHook& before = {},
                  const SceneHook& after = {}) {
        StartEngine();
        engine->scenes().RegisterScene(2, "Game", [this, localization, before, after](mew::SceneLoad& load) {
            if (localization == Localization::On)
                load.scene().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
            if (before) before(load.scene());
            ctx = GameScene::BuildNow(load.scene());
            if (after) after(load.scene());
        });
        engine->scenes().LoadScene(2);
        engine->RunFrame();
    }
    // The engine, then the store (saved first when asked). Safe to call again.
    void CloseGame(bool save = false) {
        engine.reset();
        if (store && save) store->Save();
        PlayerPrefsManager::SetStore(nullptr);
        store.reset();
    }

    std::unique_ptr<mew::PreferenceStore> store;
    std::unique_ptr<mew::Engine> engine;
    GameSceneContext ctx;

private:
    std::filesystem::path m_previousRoot;
    std::filesystem::path m_previousCache;
    std::filesystem::path m_previousBaked;
};

} // namespace mewtest
