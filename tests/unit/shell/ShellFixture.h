#pragma once
// The real game scene with the localization service alive (as the loading scene leaves it), the repo's
// data folder and a preference store in memory, past the first-time tutorial unless a test says
// otherwise. Plus the moves the shell tests make: taps at screen pixels and the other language's text.
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/LocalizationTable.h"
#include "game/scenes/GameScene.h"
#include "game/shell/GUI_Handler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>

class ShellTest : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        OpenStore();
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        Configure();
        LoadGame(Localization::On, [this](mew::Scene& scene) { BeforeScene(scene); });
        gui = ctx.guiHandler;
        labels = ctx.labelsHandler;
    }
    virtual void Configure() {}
    // Objects made before the game scene's own (as the online services are).
    virtual void BeforeScene(mew::Scene&) {}

    mew::SceneObject* Find(const char* name) const { return engine->scenes().activeScene()->Find(name); }
    bool Shown(const char* name) const {
        mew::SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    void TapAt(mew::Vector2 screen) {
        engine->input().QueuePointer(0, mew::PointerAction::Down, screen);
        engine->RunFrame();
        engine->input().QueuePointer(0, mew::PointerAction::Up, screen);
        engine->RunFrame();
    }
    // A finger on a UI object's centre, as a player taps it.
    void Tap(const char* name) {
        mew::SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* r = o->GetComponent<mew::RectTransform>();
        ASSERT_TRUE(r && r->canvas()) << name;
        TapAt(r->canvas()->CanvasToScreen(r->CanvasCenter()));
    }
    void PressEscape() {
        engine->input().QueueKey(mew::Key::Escape);
        engine->RunFrame();
    }
    // The table of a language, read from the data folder as the game reads it.
    static LocalizationTable Table(const char* file) {
        LocalizationTable t;
        t.LoadFile(file);
        return t;
    }

    GUI_Handler* gui = nullptr;
    LabelsHandler* labels = nullptr;
};
