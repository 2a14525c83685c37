#pragma once
// The real game scene (in-memory store, the repo's data folder) in the lobby of a returning player who
// has had today's spin, with a finger for drags in screen pixels.
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/room/CatTreat.h"
#include "game/room/PettableCat.h"
#include "game/room/RoomHandler.h"
#include "game/room/TreatsHandler.h"
#include "game/scenes/GameScene.h"
#include "game/stacking/GameHandler.h"
#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"

#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

class TreatsTest : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        OpenStore();
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        PlayerPrefsManager::SetDailyWheelDate();
        PlayerPrefsManager::SetDailyWheelCooldown(86400);
        Configure();
        LoadGame(Localization::On);
        treats = ctx.treatsHandler;
        treat = treats->catTreat;
        cat = ctx.roomHandler->transGameButton->gameObject().GetComponent<PettableCat>();
        face = ctx.roomHandler->roomCatFace;
    }
    virtual void Configure() {}

    // The jar tapped, its punch over, and a second for the treat to settle into its bob (a body
    // left resting falls asleep, and must still meet the cat when dragged onto it).
    void TapJar() {
        ctx.roomHandler->GUI_OnTreatsTapped();
        engine->Advance(1.4);
    }
    mew::Vector2 ScreenOf(mew::SceneObject& o) {
        float x = 0, y = 0;
        EXPECT_TRUE(mew::Automation::ScreenPointOf(o, x, y)) << o.name();
        return {x, y};
    }
    void Finger(mew::PointerAction action, mew::Vector2 at) {
        engine->input().QueuePointer(0, action, at);
        engine->RunFrame();
    }
    // Presses the treat, drags it to `to` in a few steps and lets go there.
    void Drag(mew::Vector2 to) {
        const mew::Vector2 from = ScreenOf(treat->gameObject());
        Finger(mew::PointerAction::Down, from);
        for (int i = 1; i <= 6; ++i)
            Finger(mew::PointerAction::Move, from + (to - from) * (i / 6.0f));
        Finger(mew::PointerAction::Up, to);
    }
    mew::Vector2 CatOnScreen() { return ScreenOf(ctx.roomHandler->transGameButton->gameObject()); }
    int FacesUnlocked() const { return PlayerPrefsManager::getFacesUnlockedCount(); }

    TreatsHandler* treats = nullptr;
    CatTreat* treat = nullptr;
    PettableCat* cat = nullptr;
    mew::SpriteRenderer* face = nullptr;
};
