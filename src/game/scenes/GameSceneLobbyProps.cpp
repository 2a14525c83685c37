// The lobby's tappable things besides the cat's run: petting the cat, the window (the rescue), the
// treats jar, the photo album, the button to the room at the bottom left and the coin store's button
// at the bottom right.
#include "game/core/WorldGeometry.h"
#include "game/presentation/AudioButton.h"
#include "game/presentation/TapReceiver.h"
#include "game/room/PettableCat.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "game/tutorial/TutorialHelper.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

using namespace mew;

namespace {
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
constexpr float kRoomButtonLeft = 40, kRoomButtonBottom = 90, kRoomButtonSize = 190, kRoomIconSize = 118;
// The store button mirrors the room button; its coin with a plus is the toy store's mark.
constexpr float kStoreCoinSize = 104, kStorePlusSize = 68;
constexpr Vector2 kStoreCoinAt{-12, 8}, kStorePlusAt{44, 44};

Transform* AddProp(Scene& s, GameSprites& art, const Prop& p, std::function<void()> onTap) {
    SceneObject* o = s.CreateObject(p.name);
    o->transform().SetPosition(kLobby + p.offset);
    o->transform().SetLocalScale({p.scale, p.scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = art.Get(p.sprite);
    r->sortingOrder = -6;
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
    SceneObject* button = gameui::Rect(s, "btnStore", ctx.canvas, 1, 0, -kRoomButtonLeft, kRoomButtonBottom,
                                       kRoomButtonSize, kRoomButtonSize);
    button->AddComponent<Image>()->sprite = art.Get("ui/button_round_yellow");
    SceneObject* coin = gameui::Rect(s, "StoreButtonCoin", button, 0.5f, 0.5f, kStoreCoinAt.x, kStoreCoinAt.y,
                                     kStoreCoinSize, kStoreCoinSize);
    coin->AddComponent<Image>()->sprite = art.Get("icon/coin");
    SceneObject* plus = gameui::Rect(s, "StoreButtonPlus", button, 0.5f, 0.5f, kStorePlusAt.x, kStorePlusAt.y,
                                     kStorePlusSize, kStorePlusSize);
    plus->AddComponent<Image>()->sprite = art.Get("icon/plus");
    for (SceneObject* o : {coin, plus})
        o->GetComponent<Image>()->raycastTarget = false;
    GUI_Handler* gui = ctx.guiHandler;
    // The room tour leaves it alone: opened during a sweep it would cover what the next card points at.
    // Nor does it open while the camera glides between views, as the lobby's props wait: the store
    // would cover the view the player arrives in.
    button->AddComponent<AudioButton>()->AddOnClick([gui, button, room = ctx.roomHandler] {
        if (room && room->BetweenViews()) return;
        if (TutorialHelper::Instance && !TutorialHelper::Instance->RoomTutorialAllowsTap(button)) return;
        gui->GUI_ShowCoinStore();
    });
    gui->btnStore = button;
}
} // namespace

void GameScene::BuildLobbyProps(GameSceneContext& ctx) {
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

    SceneObject* button = gameui::Rect(s, "btnToRoom", ctx.canvas, 0, 0, kRoomButtonLeft, kRoomButtonBottom,
                                       kRoomButtonSize, kRoomButtonSize);
    button->AddComponent<Image>()->sprite = art.Get("ui/button_round_orange");
    SceneObject* icon =
        gameui::Rect(s, "RoomButtonIcon", button, 0.5f, 0.5f, 0, 6, kRoomIconSize, kRoomIconSize);
    icon->AddComponent<Image>()->sprite = art.Get("icon/sofa");
    button->AddComponent<AudioButton>()->AddOnClick([rh] { rh->GUI_GoToRoom(); });
    rh->transRoomButton = &button->transform();
    ctx.guiHandler->btnToRoom = button;
    AddStoreButton(s, art, ctx);
}
