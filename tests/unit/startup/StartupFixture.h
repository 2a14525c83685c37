#pragma once
// A headless engine on the virtual clock with the game's lasting state bound to a fresh store and the
// packaged data folder, for the start-up scenes.
#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/os/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

class StartupTest : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        OpenStore();
        StartEngine();
    }
    void TearDown() override {
        CloseGame();
        mew::Application::SetSystemLanguageOverride("");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    // Runs frames until `done` holds (at most `limit` frames); true when it did.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            engine->RunFrame();
        return done();
    }
    int activeIndex() const { return engine->scenes().activeBuildIndex(); }
};
