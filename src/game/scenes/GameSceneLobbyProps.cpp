// The lobby's tappable things besides the cat's run: petting the cat, the window (the rescue), the
// treats jar, the photo album, the button to the room at the bottom left and the coin store's button
// at the bottom right.
#include "game/core/WorldGeometry.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/PettableCat.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GUI_Handler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

using namespace mew;

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace lobby_props {
constexpr Vector3 kLobby{WorldGeometry::kLobbyX, 0, 0};
struct Prop {
    const char* name;
    const char* sprite;
    Vector3 offset; // from the lobby's centre
    float scale;
    Vector2 collider;
};
constexpr Prop kWindow{"LobbyWindow", "world/lobby_window", {1.45f, 1.35f, 0}, 1.0f, {2.4f, 2.6f}};
constexpr Prop kJar{"TreatsJar", "world/treats_jar", {1.85f, -2.75f, 0}, 1.0f, {1.1f, 1.4f}};
constexpr Prop kAlbum{"PhotoAlbum", "world/photo_album", {-1.85f, -3.05f, 0}, 1.0f, {1.3f, 1.0f}};
constexpr int kPropOrder = -6;
constexpr kit::Place kRoomButton{0, 0, 40, 90, 190, 190};
constexpr kit::Place kRoomIcon{0.5f, 0.5f, 0, 6, 118, 118};
// The store button mirrors the room button; its coin with a plus is the toy store's mark.
constexpr kit::Place kStoreButton{1, 0, -kRoomButton.x, kRoomButton.y, kRoomButton.w, kRoomButton.h};
constexpr kit::Place kStoreCoin{0.5f, 0.5f, -12, 8, 104, 104};
constexpr kit::Place kStorePlus{0.5f, 0.5f, 44, 44, 68, 68};

Transform* AddProp(Scene& s, GameSprites& art, const Prop& p, std::function<void()> onTap) {
    SpriteRenderer* r =
        kit::WorldSprite(s, p.name, nullptr, art.Get(p.sprite), kPropOrder, kLobby + p.offset, p.scale);
    SceneObject* o = &r->gameObject();
    // The box stands on the drawing: the jar and the album stand on their bottom edge (pivot), so a
    // box centred on the object would take taps below them and miss their top half.
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = p.collider;
    if (r->sprite) {
        const Vector2 size = r->sprite->WorldSize();
        box->offset = {(0.5f - r->sprite->pivot.x) * size.x, (0.5f - r->sprite->pivot.y) * size.y};
    }
    o->AddComponent<TapReceiver>()->onTap = std::move(onTap);
    return &o->transform();
}

void AddStoreButton(Scene& s, GameSprites& art, GameSceneContext& ctx) {
    Button* button = kit::Spawn(s, kit::ButtonDef{.name = "btnStore",
                                                  .parent = ctx.canvas,
                                                  .place = kStoreButton,
                                                  .sprite = art.Get("ui/button_round_yellow")});
    SceneObject* o = &button->gameObject();
    kit::Decor(s, "StoreButtonCoin", o, kStoreCoin, art.Get("icon/coin"));
    kit::Decor(s, "StoreButtonPlus", o, kStorePlus, art.Get("icon/plus"));
    GUI_Handler* gui = ctx.guiHandler;
    // The room tour leaves it alone: opened during a sweep it would cover what the next card points at.
    // Nor does it open while the camera glides between views, as the lobby's props wait: the store
    // would cover the view the player arrives in.
    button->AddOnClick([gui, o, room = ctx.roomHandler] {
        if (room && room->BetweenViews()) return;
        if (TutorialHelper::Instance && !TutorialHelper::Instance->RoomTutorialAllowsTap(o)) return;
        gui->GUI_ShowCoinStore();
    });
    gui->btnStore = o;
}

void Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    RoomHandler* rh = ctx.roomHandler;
    // The lobby cat talks when petted, like the room's cats.
    auto* pet = rh->transGameButton->gameObject().AddComponent<PettableCat>();
    pet->skinRenderer = rh->roomCatSkin;
    pet->faceRenderer = rh->roomCatFace;
    pet->spr_talkFace = art.Get("face_talking");
    pet->gameHandler = ctx.gameHandler;

    rh->windowTransform = AddProp(s, art, kWindow, [rh] { rh->GUI_OnWindowTapped(); });
    rh->treatsTransform = AddProp(s, art, kJar, [rh] { rh->GUI_OnTreatsTapped(); });
    rh->albumTransform = AddProp(s, art, kAlbum, [rh] { rh->GUI_OnAlbumTapped(); });

    Button* button = kit::Spawn(s, kit::ButtonDef{.name = "btnToRoom",
                                                  .parent = ctx.canvas,
                                                  .place = kRoomButton,
                                                  .sprite = art.Get("ui/button_round_orange"),
                                                  .onClick = [rh] { rh->GUI_GoToRoom(); }});
    kit::Spawn(s, kit::ImageDef{.name = "RoomButtonIcon",
                                .parent = &button->gameObject(),
                                .place = kRoomIcon,
                                .sprite = art.Get("icon/sofa")});
    rh->transRoomButton = &button->transform();
    ctx.guiHandler->btnToRoom = &button->gameObject();
    AddStoreButton(s, art, ctx);
}
} // namespace lobby_props
} // namespace

void GameScene::BuildLobbyProps(GameSceneContext& ctx) {
    lobby_props::Build(ctx);
}
