#pragma once
// The real game scene on a headless engine with an in-memory preference store, plus the few moves
// the tests make (play a run, drop a cat at a chosen offset from the one below).
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/scenes/GameScene.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

class StackingTest : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        OpenStore();
        Configure();
        LoadGame();
        gh = ctx.gameHandler;
        ch = ctx.catHandler;
        go = ctx.gameOverHandler;
        cam = ctx.cameraMovement;
    }
    // Preference values before the scene starts.
    virtual void Configure() {}

    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            engine->RunFrame();
        }
        return done();
    }
    // Straight into a run, as the camera's arrival would start it.
    void StartRun() {
        cam->RestartCameraPosition();
        gh->GUI_StartGame();
        ASSERT_TRUE(ch->canDropCat);
    }
    // Places the cat in play `offset` from the one below (or at x when it lands on the floor), drops
    // it and runs until it has landed.
    void DropAt(float offset) {
        ASSERT_TRUE(RunUntil([&] { return ch->canDropCat; }));
        Cat* cat = ch->catInPlay();
        Cat* below = ch->catBelow();
        float x = below ? below->transform().position().x + offset : offset;
        mew::Vector3 p = cat->transform().position();
        cat->transform().SetPosition({x, p.y, 0});
        ch->GUI_DropCat();
        ASSERT_TRUE(RunUntil([&] { return cat->wasCollision; }));
    }
    int ActiveCats() const {
        int n = 0;
        for (Cat* c : ch->catArray)
            n += c->gameObject().activeSelf();
        return n;
    }

    GameHandler* gh = nullptr;
    CatHandler* ch = nullptr;
    GameOverHandler* go = nullptr;
    CameraMovement* cam = nullptr;
};
