#pragma once
// The real game scene on a headless engine over a preference store in a real SQLite file, with the
// moves the room tests make: walk into the room, open the catalog, restart the game on the same file.
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/SFXHandler.h"
#include "game/room/CameraPanning.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureToyCatalog.h"
#include "game/room/FurnitureToyCollection.h"
#include "game/room/RoomCatsHandler.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/shell/GUI_Handler.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/GameHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/GameSceneFixture.h"
#include "support/LocalServers.h"

#include <gtest/gtest.h>

class RoomTest : public mewtest::GameSceneFixture {
protected:
    using ITEM = FurnitureHandler::FURNITURE_ITEM;
    using COLLECTION = FurnitureHandler::FURNITURE_COLLECTION;
    using TOY = FurnitureHandler::FURNITURE_TOY;
    using MODE = GameHandler::GAMETYPE;

    void SetUp() override { Launch(); }
    void TearDown() override { Close(); }
    // Preference values before the scene starts (the store is empty on the first launch).
    virtual void Configure() {}

    void Launch() {
        OpenStore(dir.path());
        if (firstLaunch) Configure();
        firstLaunch = false;
        LoadGame();
        gh = ctx.gameHandler;
        rh = ctx.roomHandler;
        fh = ctx.furnitureHandler;
        gui = ctx.guiHandler;
    }
    void Close() { CloseGame(/*save=*/true); }
    void Restart() {
        Close();
        Launch();
    }
    // The room button, its punch, and the glide (room tutorial recorded as done or not).
    void EnterRoom() {
        rh->GUI_GoToRoom();
        engine->Advance(0.8);
        ASSERT_EQ(gh->FlagKindOfGame, MODE::ROOM);
    }
    FurnitureCatalog* Page(COLLECTION c) { return fh->catalogs[static_cast<size_t>(c) - 1]; }
    std::string LabelText(COLLECTION c, ITEM item) { return Page(c)->LabelOf(item)->text(); }
    mew::SpritePtr Shown(ITEM item) { return fh->Place(item)->sprite; }
    std::string ShownName(ITEM item) {
        mew::SpritePtr s = Shown(item);
        return s ? s->name : "";
    }
    // A finger on a UI object's centre, as a player taps it.
    void TapUi(const std::string& name) {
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
    int Price(COLLECTION c, ITEM item) { return fh->collections[static_cast<size_t>(c)]->Price(item); }

    mewtest::TempDir dir;
    bool firstLaunch = true;
    GameHandler* gh = nullptr;
    RoomHandler* rh = nullptr;
    FurnitureHandler* fh = nullptr;
    GUI_Handler* gui = nullptr;
};
