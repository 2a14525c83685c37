#pragma once
// Builds scene 2, the game: the camera rig, the lobby view, the gameplay view with its pool of cats,
// and the UI canvas. Split by area; each area adds its objects and wires them to the controllers.
//
// Creation order (and so Start order) that the game relies on: the skin catalogue and the controllers
// are created before the cats and the lobby, so GameHandler::Start loads the unlock arrays and the
// available sets before RoomHandler::Start dresses the lobby cat from them.
#include "platform/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>

namespace mew {
class Canvas;
class Camera;
class SceneObject;
class Scene;
} // namespace mew

class GameSprites;
class CatEntryContainer;
class GameHandler;
class CatHandler;
class GameOverHandler;
class CameraMovement;
class SkinHandler;
class RoomHandler;
class GUI_Handler;
class TutorialHelper;
class DailyWheel;
class TreatsHandler;
class CameraPanning;
class CatRescueHandler;
class CoinStoreHandler;
class FurnitureHandler;
class RoomCatsHandler;
class ScreenshotHandler;
class GalleryHandler;
class LabelsHandler;
class CreditsHandler;

struct GameSceneContext {
    mew::Scene* scene = nullptr;
    GameSprites* sprites = nullptr;
    mew::Camera* camera = nullptr;
    mew::SceneObject* canvas = nullptr;
    GameHandler* gameHandler = nullptr;
    CatHandler* catHandler = nullptr;
    GameOverHandler* gameOverHandler = nullptr;
    CameraMovement* cameraMovement = nullptr;
    SkinHandler* skinHandler = nullptr;
    RoomHandler* roomHandler = nullptr;
    GUI_Handler* guiHandler = nullptr;
    TutorialHelper* tutorialHelper = nullptr;
    DailyWheel* dailyWheel = nullptr;
    TreatsHandler* treatsHandler = nullptr;
    CameraPanning* cameraPanning = nullptr;
    CoinStoreHandler* coinStoreHandler = nullptr;
    FurnitureHandler* furnitureHandler = nullptr;
    RoomCatsHandler* roomCatsHandler = nullptr;
    CatRescueHandler* catRescueHandler = nullptr;
    ScreenshotHandler* screenshotHandler = nullptr;
    GalleryHandler* galleryHandler = nullptr;
    LabelsHandler* labelsHandler = nullptr;
    CreditsHandler* creditsHandler = nullptr;
};

class GameScene {
public:
    static constexpr int kBuildIndex = 2;
    // The builder registered as scene 2. Art is drawn over the load's steps.
    static void Build(mew::SceneLoad& load);
    // Everything at once (tests, benchmarks).
    static GameSceneContext BuildNow(mew::Scene& scene);

private:
    static GameSceneContext BuildObjects(mew::Scene& scene, GameSprites& sprites,
                                         CatEntryContainer& catalogue);
    static void BuildLobby(GameSceneContext& ctx);
    static void BuildTreats(GameSceneContext& ctx);
    static void BuildLobbyProps(GameSceneContext& ctx);
    static void BuildLobbyCoins(GameSceneContext& ctx);
    static void BuildRoom(GameSceneContext& ctx);
    static void BuildRoomUi(GameSceneContext& ctx);
    static void BuildFurnitureCatalog(GameSceneContext& ctx);
    static void BuildStoreCounters(GameSceneContext& ctx);
    static void BuildGameplayWorld(GameSceneContext& ctx);
    static void BuildGameplayUi(GameSceneContext& ctx);
    static void BuildLandingFeedback(GameSceneContext& ctx);
    static void BuildEndOfRunUi(GameSceneContext& ctx);
    static void BuildTutorial(GameSceneContext& ctx);
};

// UI helpers shared by the areas (canvas units of the 1080×1920 reference).
namespace gameui {
mew::SceneObject* Rect(mew::Scene& s, const std::string& name, mew::SceneObject* parent, float ax, float ay,
                       float x, float y, float w, float h);
mew::SceneObject* Stretch(mew::Scene& s, const std::string& name, mew::SceneObject* parent);
// The current language's text for a key.
std::string Text(const char* key);
} // namespace gameui
