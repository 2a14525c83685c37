#include "game/scenes/GameScene.h"

#include "game/album/GalleryHandler.h"
#include "game/collection/CatEntryContainer.h"
#include "game/collection/SkinHandler.h"
#include "game/core/UtilsTamvex.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/LabelsHandler.h"
#include "game/presentation/LocalizationManager.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameSceneAlbum.h"
#include "game/scenes/GameSceneAudio.h"
#include "game/scenes/GameSceneRescue.h"
#include "game/scenes/GameSceneScreenshot.h"
#include "game/scenes/GameSceneShell.h"
#include "game/scenes/GameSceneWheel.h"
#include "game/scenes/GameSprites.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/KeyboardShortcuts.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/store/CoinStoreHandler.h"
#include "game/tutorial/TutorialHelper.h"
#include "game/wheel/DailyWheel.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {
// Keeps the scene's sprites and catalogue alive as long as the scene.
class GameSceneAssets : public Component {
public:
    // Both assets sit on the heap and are held by a component, so their addresses stay fixed while
    // handlers keep raw pointers to them. Refilling the catalogue assigns into the same object and
    // leaves those pointers valid.
    std::unique_ptr<GameSprites> sprites = std::make_unique<GameSprites>();
    std::unique_ptr<CatEntryContainer> catalogue = std::make_unique<CatEntryContainer>();
};

// A skins.json in the data folder replaces the built-in catalogue as a whole; if it is absent or
// yields no text, the built-in one is used. The sprites are attached by id afterwards in both
// cases, so the art must be built before this is called.
void LoadCatalogue(CatEntryContainer& catalogue, const GameSprites& sprites) {
    std::optional<std::string> text;
    if (DataFolder::Exists("skins.json")) text = DataFolder::ReadText("skins.json");
    if (text)
        catalogue = CatEntryContainer::FromJson(*text, "skins.json");
    else
        catalogue = CatEntryContainer::BuiltIn();
    for (CatEntry& e : catalogue.CatEntries)
        e.sprite = sprites.Skin(e.id);
}
} // namespace

namespace gameui {
// One point serves as anchor and pivot, so x and y measure from a point of the parent to the same
// point of the new rect. With ax 1, x -60 and w 200 in a parent 1000 wide, the rect spans 740 to
// 940.
SceneObject* Rect(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x,
                  float y, float w, float h) {
    SceneObject* o = s.CreateObject(name, parent);
    RectTransform* rt = EnsureRect(o);
    rt->anchorMin = rt->anchorMax = rt->pivot = {ax, ay};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return o;
}
// Without a localization manager the key itself shows up in the text, so the scene can still be
// built and the gap is easy to spot.
std::string Text(const char* key) {
    return LocalizationManager::Instance ? LocalizationManager::Instance->getText(key)
                                         : std::string("Missing string: ") + key;
}
SceneObject* Stretch(Scene& s, const std::string& name, SceneObject* parent) {
    SceneObject* o = s.CreateObject(name, parent);
    EnsureRect(o)->Stretch();
    return o;
}
} // namespace gameui

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace game_scene {
// The camera, the controllers and the UI canvas. The controllers come before every screen, so their
// Start runs first (GameScene.h).
void BuildRig(GameSceneContext& ctx, CatEntryContainer& catalogue) {
    Scene& s = *ctx.scene;
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({WorldGeometry::kLobbyX, 0, WorldGeometry::kCameraZ}); // the lobby view
    ctx.camera = cam->AddComponent<Camera>();
    ctx.camera->orthographicSize = WorldGeometry::kViewHalfHeight;

    SceneObject* skins = s.CreateObject("SkinHandler");
    ctx.skinHandler = skins->AddComponent<SkinHandler>();
    ctx.skinHandler->_catEntries = &catalogue;
    for (int i = 0; i < UtilsTamvex::FACES; ++i)
        ctx.skinHandler->catFaces.push_back(ctx.sprites->Face(i));

    ctx.gameHandler = s.CreateObject("GameHandler")->AddComponent<GameHandler>();
    ctx.catHandler = s.CreateObject("CatHandler")->AddComponent<CatHandler>();
    ctx.gameOverHandler = s.CreateObject("GameOverHandler")->AddComponent<GameOverHandler>();
    ctx.cameraMovement = cam->AddComponent<CameraMovement>();
    // The camera climbs exactly one cat's height per landing, so the tower's top keeps its place on
    // screen however tall the tower grows (a larger step would slowly sink it out of view).
    ctx.cameraMovement->moveSteps = {0, WorldGeometry::kCatHeight, 0};
    ctx.guiHandler = s.CreateObject("GUI_Handler")->AddComponent<GUI_Handler>();
    ctx.labelsHandler = s.CreateObject("LabelsHandler")->AddComponent<LabelsHandler>();
    ctx.tutorialHelper = s.CreateObject("TutorialHelper")->AddComponent<TutorialHelper>();
    ctx.roomHandler = s.CreateObject("RoomHandler")->AddComponent<RoomHandler>();
    ctx.coinStoreHandler = s.CreateObject("CoinStoreHandler")->AddComponent<CoinStoreHandler>();
    ctx.guiHandler->coinStoreHandler_OnTreatsOrToyStoreOpen = [cs = ctx.coinStoreHandler] {
        cs->OnTreatsOrToyStoreOpen();
    };
    ctx.guiHandler->coinStoreHandler_OnCoinStoreClose = [cs = ctx.coinStoreHandler] {
        cs->OnCoinStoreClose();
    };
    ctx.guiHandler->coinStoreHandler_OnCoinStoreOpen = [cs = ctx.coinStoreHandler] { cs->OnCoinStoreOpen(); };

    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
    EnsureRect(canvas);
    ctx.canvas = canvas;
    canvas->AddComponent<KeyboardShortcuts>(); // finds its buttons by name when the scene starts
}
} // namespace game_scene
} // namespace

GameSceneContext GameScene::BuildObjects(Scene& scene, GameSprites& sprites, CatEntryContainer& catalogue) {
    GameSceneContext ctx;
    ctx.scene = &scene;
    ctx.sprites = &sprites;

    game_scene::BuildRig(ctx, catalogue);

    GameHandler* gh = ctx.gameHandler;
    gh->getText = [](const std::string& key) {
        return LocalizationManager::Instance ? LocalizationManager::Instance->getText(key)
                                             : "Missing string: " + key;
    };
    gh->gameOverHandler = ctx.gameOverHandler;
    gh->catHandler = ctx.catHandler;
    gh->skinHandler = ctx.skinHandler;
    gh->cameraMovement = ctx.cameraMovement;
    ctx.catHandler->cameraMovement = ctx.cameraMovement;
    ctx.catHandler->gameHandler = gh;
    ctx.catHandler->gameOverHandler = ctx.gameOverHandler;
    ctx.gameOverHandler->catHandler = ctx.catHandler;
    ctx.gameOverHandler->gameHandler = gh;
    ctx.gameOverHandler->cameraMovement = ctx.cameraMovement;
    ctx.cameraMovement->cameraMain = ctx.camera;
    ctx.cameraMovement->gameHandler = gh;
    ctx.cameraMovement->gameOverHandler = ctx.gameOverHandler;
    ctx.roomHandler->cameraMovement = ctx.cameraMovement;
    ctx.roomHandler->gameHandler = gh;
    ctx.roomHandler->skinHandler = ctx.skinHandler;

    BuildGameplayWorld(ctx);
    BuildLobby(ctx);
    BuildLobbyProps(ctx);
    BuildLobbyCoins(ctx);
    BuildRoom(ctx);
    BuildGameplayUi(ctx);
    BuildLandingFeedback(ctx); // squashes the pool's cats, pops beside the score
    BuildEndOfRunUi(ctx);
    BuildRoomUi(ctx);
    BuildStoreCounters(ctx);
    ctx.dailyWheel = BuildDailyWheel(ctx);
    BuildFurnitureCatalog(ctx); // over the wheel's HUD button, which stays in the room
    BuildTreats(ctx);           // its store covers the wheel's HUD button
    ctx.dailyWheel->treatsHandler = ctx.treatsHandler;
    // The rescue and the album, then the photo card over their panels, then the rescue's flash.
    ctx.catRescueHandler = GameSceneRescue::Build(ctx);
    ctx.roomHandler->catRescueHandler = ctx.catRescueHandler; // the lobby's window
    ctx.galleryHandler = GameSceneAlbum::Build(ctx);
    ctx.screenshotHandler = GameSceneScreenshot::Build(ctx);
    ctx.screenshotHandler->Buttons.push_back(ctx.catRescueHandler->rewardButtonsRow);
    ctx.screenshotHandler->Buttons.push_back(ctx.galleryHandler->descriptionButtons);
    GameSceneRescue::BuildFlash(ctx, ctx.catRescueHandler);
    ctx.dailyWheel->catRescueHandler = ctx.catRescueHandler; // a toy prize refreshes the rescue's stock
    shell::BuildShell(ctx);                                  // its popups lie above every other screen
    BuildTutorial(ctx); // after everything: it finds what it reveals and points at by name
    return ctx;
}

// Only the holder object is created at once; the rest is queued as loading steps. The steps
// capture the assets pointer, which stays valid because the holder belongs to the scene being
// loaded.
void GameScene::Build(SceneLoad& load) {
    SceneObject* holder = load.scene().CreateObject("GameSceneAssets");
    auto* assets = holder->AddComponent<GameSceneAssets>();
    // Art first, a bounded piece per frame, so the loading bar moves; then the objects.
    for (int i = 0; i < 40; ++i)
        load.AddStep(1.0f, [assets] { assets->sprites->BuildStep(); });
    // BuildAll comes first to make sure the art is complete even if the 40 small steps did not
    // cover it, because the catalogue and the objects take their sprites from it. The step keeps a
    // reference to load, so load must outlive the queued steps.
    load.AddStep(2.0f, [assets, &load] {
        assets->sprites->BuildAll();
        LoadCatalogue(*assets->catalogue, *assets->sprites);
        BuildObjects(load.scene(), *assets->sprites, *assets->catalogue);
    });
    GameSceneAudio::AddLoadSteps(load);
}

// Does the same work in the same order within one call and returns the context, giving the caller
// direct access to the handlers. It queues no audio steps, so the sounds those would load are not
// prepared here.
GameSceneContext GameScene::BuildNow(Scene& scene) {
    auto* assets = scene.CreateObject("GameSceneAssets")->AddComponent<GameSceneAssets>();
    assets->sprites->BuildAll();
    LoadCatalogue(*assets->catalogue, *assets->sprites);
    return BuildObjects(scene, *assets->sprites, *assets->catalogue);
}
