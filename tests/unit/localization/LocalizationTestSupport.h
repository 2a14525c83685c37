#pragma once
// A running headless engine with an empty active scene, a fresh preference store in a temporary
// folder, and the data folder pointed at the repo's data (or at a folder of the test's own files).
#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "unit/storage/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace loctest {

inline const std::filesystem::path RepoData = MEWSTACK_TEST_DATA_DIR;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<mew::PreferenceStore>(prefsDir.path);
        PlayerPrefsManager::SetStore(store.get());
        previousRoot = mew::DataFolder::Root();
        mew::DataFolder::SetRoot(RepoData);
        engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>());
        engine->scenes().RegisterScene(0, "Test", [](mew::SceneLoad&) {});
        engine->scenes().LoadScene(0);
    }
    void TearDown() override {
        engine.reset();
        mew::DataFolder::SetRoot(previousRoot);
        PlayerPrefsManager::SetStore(nullptr);
    }

    template <class T> T* Spawn(const std::string& name) {
        return mew::CreateObject(name)->AddComponent<T>();
    }

    // Writes a file into a folder of the test's own and makes that folder the data folder.
    void WriteDataFile(const std::string& name, const std::string& text) {
        std::ofstream(ownData.path / name, std::ios::binary) << text;
        mew::DataFolder::SetRoot(ownData.path);
    }

    std::optional<std::string> CommittedPref(const std::string& key) const {
        return storetest::CommittedValue(prefsDir.path / "prefs.sqlite3", key);
    }

    storetest::TempDir prefsDir;
    storetest::TempDir ownData;
    std::unique_ptr<mew::PreferenceStore> store;
    std::unique_ptr<mew::Engine> engine;
    std::filesystem::path previousRoot;
};

} // namespace loctest
