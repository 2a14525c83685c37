#pragma once
// The real game scene on a headless engine with an in-memory store and the repo's data folder, with
// the rescue opened through its flash, and a finger to press, drag and let go of (screen pixels of
// the 540×960 headless screen: 96 pixels per world unit).
#include "game/collection/CatDataManager.h"
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/rescue/CatEyes.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/rescue/CatToy.h"
#include "game/scenes/GameScene.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/stacking/GameHandler.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class RescueTest : public mewtest::GameSceneFixture {
protected:
    static constexpr float kPixelsPerUnit = 96.0f;

    void SetUp() override {
        OpenStore(StoreFolder());
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        Configure();
        LoadGame(Localization::On);
        rescue = ctx.catRescueHandler;
        skins = ctx.skinHandler;
    }
    // Preferences before the scene starts (the tutorial is finished unless a test says otherwise).
    virtual void Configure() {}
    // Where the store lives: in memory unless a test wants the file.
    virtual std::filesystem::path StoreFolder() const { return {}; }

    void Open() {
        ctx.gameHandler->FlagKindOfGame = GameHandler::GAMETYPE::RESCUE;
        rescue->OnEnterRescue();
        engine->Advance(1.1);
        ASSERT_TRUE(rescue->isOpen());
    }
    // Places a toy of that kind with one in stock.
    void Place(int toy) {
        PlayerPrefsManager::SetToyStockForToyType(toy, 1);
        rescue->GUI_SelectToy(toy);
        engine->RunFrame();
    }
    CatToy* ToyOf(int toy) const { return toy == 0 ? rescue->catToy : rescue->catToyPremium; }
    mew::Vector2 ScreenOf(mew::Vector3 world) const {
        mew::Vector3 s = ctx.camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Finger(int id, mew::PointerAction a, mew::Vector2 p) {
        engine->input().QueuePointer(id, a, p);
        engine->RunFrame();
    }
    // Presses the placed toy with finger 0 where it is; the press point.
    mew::Vector2 PressToy(int toy) {
        mew::Vector3 w = ToyOf(toy)->transform().position() + mew::Vector3{0, 0.25f, 0};
        mew::Vector2 p = ScreenOf(w);
        Finger(0, mew::PointerAction::Down, p);
        return p;
    }
    // Sweeps the held toy left and right by `width` units until `units` of travel are done.
    void Wiggle(mew::Vector2 from, float units, float width = 2.0f, int fingerId = 0) {
        float done = 0, dir = 1, x = 0;
        const float step = 0.25f;
        while (done + step <= units + 1e-4f) {
            if (x + dir * step > width || x + dir * step < 0) dir = -dir;
            x += dir * step;
            done += step;
            Finger(fingerId, mew::PointerAction::Move, {from.x + x * kPixelsPerUnit, from.y});
        }
    }
    // A finger on a UI object's centre, as a player taps it.
    void TapUi(const char* name) {
        mew::SceneObject* o = ctx.scene->Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        auto* r = o->GetComponent<mew::RectTransform>();
        ASSERT_TRUE(r && r->canvas()) << name;
        const mew::Vector2 at = r->canvas()->CanvasToScreen(r->CanvasCenter());
        Finger(0, mew::PointerAction::Down, at);
        Finger(0, mew::PointerAction::Up, at);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            engine->RunFrame();
        }
        return done();
    }
    // A full rescue with the toy of that kind, up to the open reward panel; the skin it gave.
    int Rescue(int toy) {
        Place(toy);
        mew::Vector2 p = PressToy(toy);
        Wiggle(p, 91);
        EXPECT_TRUE(RunUntil(
            [&] { return rescue->StateName() == "Reward" && rescue->rewardAnimator->GetBool("Open"); }));
        Finger(0, mew::PointerAction::Up, p);
        return rescue->lastRewardSkin;
    }
    static void UnlockAll(const CatEntryContainer& c, CatEntry::CatType type) {
        for (const CatEntry& e : c.CatEntries)
            if (e._type == type) PlayerPrefsManager::unlockSkin(e.id, 1);
    }

    CatRescueHandler* rescue = nullptr;
    SkinHandler* skins = nullptr;
};
