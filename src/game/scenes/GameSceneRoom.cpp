// The room view, left of the lobby (x -28.6 … -10.7): the wallpaper and floor, the ten furniture places
// and three toy places, the telephone on the table, and six cat slots (0 on the sofa, 1 up the
// playground, 2 in the bed, 3-5 on the floor). Also the furniture data and the components that
// dress the room: FurnitureHandler, RoomCatsHandler and the camera's panning.
#include "game/collection/SkinHandler.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/CameraPanning.h"
#include "game/room/FurnitureData.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/PettableCat.h"
#include "game/room/RoomCatsHandler.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <cstdint>

using namespace mew;
using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;
using FURNITURE_TOY = FurnitureHandler::FURNITURE_TOY;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace room_view {
// The room's extent and the line its furniture stands on.
constexpr float kRoomLeft = WorldGeometry::kRoomLeft, kRoomRight = WorldGeometry::kRoomRight;
constexpr float kRoomCentre = (kRoomLeft + kRoomRight) / 2;
constexpr float kFloorTop = -1.6f;
constexpr Vector3 kFloorAt{kRoomCentre, kFloorTop, 0};
constexpr Vector2 kFloorSize{kRoomRight - kRoomLeft, 4.0f};
constexpr int kFloorOrder = -11;
constexpr float kStand = -2.6f;

struct PlaceSpec {
    const char* name;
    Vector3 at;
    int order;
};
// In FURNITURE_ITEM order. The wallpaper is stretched over the whole wall.
constexpr PlaceSpec kPlaces[10] = {
    {"Post", {-25.25f, kStand, 0}, -3},          {"Bed", {-23.35f, kStand - 0.35f, 0}, 1},
    {"Window", {-16.5f, 1.55f, 0}, -8},          {"Playground", {-21.3f, kStand, 0}, -4},
    {"Sofa", {-17.7f, kStand - 0.15f, 0}, -1},   {"Telephone", {-13.95f, kStand + 1.27f, 0}, 2},
    {"Table", {-13.4f, kStand, 0}, 1},           {"Light", {-19.3f, kStand, 0}, -5},
    {"Wallpaper", {kRoomCentre, 1.95f, 0}, -12}, {"FoodBowls", {-26.55f, kStand - 0.8f, 0}, 2},
};
constexpr float kPlaceScale = 1.3f; // every piece but the wallpaper
constexpr Vector3 kRoomAlbum{-12.7f, kStand + 1.6f, 0};
constexpr float kRoomAlbumScale = 0.6f;
constexpr int kRoomAlbumOrder = 3;
constexpr Vector2 kRoomAlbumCollider{1.3f, 1.0f};
constexpr Vector2 kPhoneCollider{1.0f, 0.9f}, kPhoneColliderOffset{0, 0.4f};
constexpr Vector2 kWallpaperSize{kRoomRight - kRoomLeft, 7.3f};
constexpr PlaceSpec kToyPlaces[3] = {
    {"Mouse", {-14.7f, -4.1f, 0}, 6}, {"Fish", {-21.0f, -4.3f, 0}, 6}, {"Oli", {-24.5f, -4.05f, 0}, 6}};
constexpr float kRoomToyScale = 1.3f;

// Cat slots: on the sofa's seat, on the playground's box, in the bed, then on the floor.
constexpr Vector3 kCatSlots[] = {{-18.0f, -1.3f, 0}, {-21.5f, 0.5f, 0},   {-23.35f, -2.1f, 0},
                                 {-15.5f, -3.3f, 0}, {-19.9f, -3.75f, 0}, {-25.7f, -3.6f, 0}};
constexpr int kCatOrders[] = {0, -3, 2, 4, 4, 4}; // on the sofa, in front of the playground, in the bed…
constexpr float kCatScale = 1.2f;
constexpr Vector2 kCatCollider{1.4f, 1.0f};

// Touches of the room that are always there.
constexpr PlaceSpec kDecor[] = {{"world/room_frame", {-14.2f, 2.2f, 0}, -9},
                                {"world/room_clock", {-19.4f, 2.9f, 0}, -9},
                                {"world/room_frame", {-24.3f, 1.9f, 0}, -9},
                                {"world/room_rug", {-19.0f, -3.55f, 0}, -10}};
// The door frame: an outer and an inner plank over the room's right edge.
struct DoorFrame {
    const char* name;
    float width;
    uint32_t color;
    int order;
};
constexpr DoorFrame kDoorFrames[] = {{"RoomDoorFrame", 0.5f, 0xB98B62u, -7},
                                     {"RoomDoorFrameInner", 0.3f, 0xD6AC84u, -6}};
constexpr Vector3 kDoorFrameAt{kRoomRight - 0.05f, 0, 0};
constexpr float kDoorFrameHeight = 11.0f;

// Keeps the room's furniture data alive as long as the scene.
class FurnitureAssets : public Component {
public:
    std::vector<FurnitureCollection> collections;
    FurnitureToyCollection toys;
};

void BuildPlaces(Scene& s, FurnitureHandler* fh) {
    SpriteRenderer* FurnitureHandler::*fields[10] = {
        &FurnitureHandler::rendPost,       &FurnitureHandler::rendBed,   &FurnitureHandler::rendWindow,
        &FurnitureHandler::rendPlayground, &FurnitureHandler::rendSofa,  &FurnitureHandler::rendPhone,
        &FurnitureHandler::rendTable,      &FurnitureHandler::rendLight, &FurnitureHandler::rendWallpaper,
        &FurnitureHandler::rendFoodBowls};
    for (int i = 0; i < 10; ++i) {
        const PlaceSpec& p = kPlaces[i];
        const bool wallpaper = i == static_cast<int>(FURNITURE_ITEM::WALLPAPER);
        // Empty until the handler puts the chosen piece there.
        fh->*fields[i] = kit::WorldSprite(s, std::string("Room") + p.name, nullptr, nullptr, p.order, p.at,
                                          wallpaper ? 1.0f : kPlaceScale);
    }
    fh->rendWallpaper->size = kWallpaperSize;
    SpriteRenderer* FurnitureHandler::*toyFields[3] = {
        &FurnitureHandler::rendMouse, &FurnitureHandler::rendFish, &FurnitureHandler::rendOli};
    for (int t = 0; t < 3; ++t) {
        const PlaceSpec& p = kToyPlaces[t];
        fh->*toyFields[t] = kit::WorldSprite(s, std::string("RoomToy") + p.name, nullptr, nullptr, p.order,
                                             p.at, kRoomToyScale);
    }
}

PettableCat* BuildRoomCat(Scene& s, GameSceneContext& ctx, int slot) {
    SceneObject* cat = s.CreateObject("RoomCat_" + std::to_string(slot));
    cat->transform().SetPosition(kCatSlots[slot]);
    cat->transform().SetLocalScale({kCatScale, kCatScale, 1});
    cat->AddComponent<BoxCollider2D>()->size = kCatCollider;
    auto* pet = cat->AddComponent<PettableCat>();
    const std::string n = std::to_string(slot);
    SpriteRenderer* skin =
        kit::WorldSprite(s, "RoomCatBody_" + n, cat, ctx.sprites->Skin(0), kCatOrders[slot]);
    SpriteRenderer* face =
        kit::WorldSprite(s, "RoomCatFace_" + n, cat, ctx.sprites->Face(0), kCatOrders[slot] + 1);
    pet->skinRenderer = skin;
    pet->faceRenderer = face;
    pet->spr_talkFace = ctx.sprites->Get("face_talking");
    pet->gameHandler = ctx.gameHandler;
    cat->SetActive(false); // drawn on each entry into the room
    return pet;
}
// The floor, the wall's touches and the door frame.
void BuildShell(Scene& s, GameSprites& art) {
    SpriteRenderer* floor =
        kit::WorldSprite(s, "RoomFloor", nullptr, art.Get("world/room_floor"), kFloorOrder, kFloorAt);
    floor->size = kFloorSize;
    for (size_t i = 0; i < std::size(kDecor); ++i)
        kit::WorldSprite(s, "RoomDecor_" + std::to_string(i), nullptr, art.Get(kDecor[i].name),
                         kDecor[i].order, kDecor[i].at);
    // A wooden door frame hides the seam between the room and the lobby.
    for (const DoorFrame& f : kDoorFrames) {
        SpriteRenderer* frame =
            kit::WorldSprite(s, f.name, nullptr, art.Get("ui/white"), f.order, kDoorFrameAt);
        frame->size = {f.width, kDoorFrameHeight};
        frame->color = Color::FromHex(f.color);
    }
}

FurnitureHandler* BuildFurniture(Scene& s, GameSprites& art) {
    auto* assets = s.CreateObject("FurnitureAssets")->AddComponent<FurnitureAssets>();
    auto lookup = [&art](const std::string& name) { return art.Get(name); };
    assets->collections = FurnitureData::LoadCollections(lookup);
    assets->toys = FurnitureData::LoadToys(lookup);

    FurnitureHandler* fh = s.CreateObject("FurnitureHandler")->AddComponent<FurnitureHandler>();
    for (const FurnitureCollection& c : assets->collections)
        fh->collections.push_back(&c);
    fh->toyCollection = &assets->toys;
    BuildPlaces(s, fh);
    return fh;
}

// The telephone (the catalog) and the album on the table (the collection) answer taps.
void BuildTableTaps(Scene& s, GameSprites& art, RoomHandler* rh, FurnitureHandler* fh) {
    // The telephone's picture is whichever phone stands there.
    SceneObject* phone = &fh->rendPhone->gameObject();
    auto* phoneBox = phone->AddComponent<BoxCollider2D>();
    phoneBox->size = kPhoneCollider;
    phoneBox->offset = kPhoneColliderOffset;
    phone->AddComponent<TapReceiver>()->onTap = [rh] { rh->GUI_OnTelephoneTapped(); };
    rh->telephoneTransform = &phone->transform();

    SpriteRenderer* album = kit::WorldSprite(s, "RoomAlbum", nullptr, art.Get("world/photo_album"),
                                             kRoomAlbumOrder, kRoomAlbum, kRoomAlbumScale);
    album->gameObject().AddComponent<BoxCollider2D>()->size = kRoomAlbumCollider;
    album->gameObject().AddComponent<TapReceiver>()->onTap = [rh] { rh->GUI_OnAlbumTapped(); };
    rh->roomAlbumTransform = &album->transform();
}

void BuildPanning(GameSceneContext& ctx) {
    CameraPanning* pan = ctx.camera->gameObject().AddComponent<CameraPanning>();
    pan->gameHandler = ctx.gameHandler;
    ctx.cameraPanning = pan;
    GUI_Handler* gui = ctx.guiHandler;
    gui->cameraPanning_OnEnteredCatGallery = [pan] { pan->OnEnteredCatGallery(); };
    gui->cameraPanning_OnExitedCatGallery = [pan] { pan->OnExitedCatGallery(); };
    gui->cameraPanning_OnEnteredFurnitureGallery = [pan] { pan->OnEnteredFurnitureGallery(); };
    gui->cameraPanning_OnExitedFurnitureGallery = [pan] { pan->OnExitedFurnitureGallery(); };
}

void Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    BuildShell(s, art);
    FurnitureHandler* fh = BuildFurniture(s, art);
    ctx.furnitureHandler = fh;
    BuildTableTaps(s, art, ctx.roomHandler, fh);

    RoomCatsHandler* cats = s.CreateObject("RoomCatsHandler")->AddComponent<RoomCatsHandler>();
    ctx.roomCatsHandler = cats;
    cats->skinHandler = ctx.skinHandler;
    for (int slot = 0; slot < static_cast<int>(std::size(kCatSlots)); ++slot)
        cats->RoomCats.push_back(BuildRoomCat(s, ctx, slot));
    GUI_Handler* gui = ctx.guiHandler;
    gui->roomCatsHandler_OnEnterRoom = [cats] { cats->OnEnterRoom(); };
    gui->furniture_CheckLimitedTimeOffers = [fh] { fh->CheckLimitedTimeOffers(); };

    BuildPanning(ctx);
    // Closing the catalog moves the room tutorial on while it runs.
    if (!gui->tutorial_GoToNextStage)
        gui->tutorial_GoToNextStage = [] {
            if (TutorialHelper::Instance) TutorialHelper::Instance->GoToNextStage();
        };
    if (!gui->tutorial_OnGalleryClosed)
        gui->tutorial_OnGalleryClosed = [] {
            if (TutorialHelper::Instance) TutorialHelper::Instance->OnRoomAlbumClosed();
        };
}
} // namespace room_view
} // namespace

void GameScene::BuildRoom(GameSceneContext& ctx) {
    room_view::Build(ctx);
}
