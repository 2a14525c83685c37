// The gameplay view: floor, fall-off zone, sky, stars, the pool of cats and the celebration.
#include "game/collection/SkinHandler.h"
#include "game/presentation/ConfettiBurst.h"
#include "game/presentation/SkyBackdrop.h"
#include "game/presentation/StarParticles.h"
#include "game/room/CameraMovement.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/stacking/SkeletonHandler.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <random>

using namespace mew;

namespace {
SpriteRenderer* AddSprite(Scene& s, const std::string& name, SceneObject* parent, SpritePtr sprite, int order,
                       Vector3 pos = {}, Vector3 scale = {1, 1, 1}) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}
} // namespace

void GameScene::BuildGameplayWorld(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    // Scene decoration uses its own generator so the game's random sequence (--seed) stays the
    // same whatever the layout holds.
    std::mt19937 deco(20231224u);
    auto range = [&deco](float a, float b) { return std::uniform_real_distribution<float>(a, b)(deco); };

    auto* sky = ctx.camera->gameObject().AddComponent<SkyBackdrop>();
    sky->cameraMain = ctx.camera;

    // The first cat rests on the floor at -2.66: the floor's top is that cat's bottom edge.
    const float floorTop = Cat::firstLanding - Cat::catHeight * 0.5f;
    SpriteRenderer* floor = AddSprite(s, "Floor", nullptr, art.Get("world/floor"), -2, {0, floorTop - 0.6f, 0}, {1.4f, 1, 1});
    floor->gameObject().AddComponent<BoxCollider2D>()->size = {6.0f, 1.2f};
    for (int i = 0; i < 3; ++i)
        AddSprite(s, "Underground_" + std::to_string(i), nullptr, art.Get("world/floor"), -3,
               {0, floorTop - 1.8f - 1.2f * i, 0}, {1.4f, -1, 1})->color = Color::FromHex(0x6E4A33);

    SceneObject* zone = s.CreateObject("FallOffZone");
    zone->transform().SetPosition({0, -9.5f, 0});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->size = {40, 2};
    zc->isTrigger = true;

    for (int i = 0; i < 10; ++i) {
        float y = 3.0f + i * 4.2f + range(-1, 1);
        auto* cloud = AddSprite(s, "Cloud_" + std::to_string(i), nullptr, art.Get("world/cloud"), -6,
                             {(i % 2 ? 1.8f : -1.8f) + range(-0.6f, 0.6f), y, 0}, Vector3{1, 1, 1} * range(0.7f, 1.2f));
        cloud->color.a = 0.9f - i * 0.07f;
    }

    SceneObject* stars = s.CreateObject("StarParticles");
    stars->transform().SetPosition({0, StarParticles::kMinY, 0});
    stars->AddComponent<StarParticles>();
    for (int i = 0; i < 90; ++i) {
        float sc = range(0.35f, 1.1f);
        auto* st = AddSprite(s, "Star_" + std::to_string(i), stars, art.Get("world/star"), -8,
                          {range(-3.8f, 3.8f), range(-9.0f, 6.5f), 0}, {sc, sc, 1});
        st->color.a = range(0.5f, 1.0f);
    }

    SceneObject* target = s.CreateObject("CameraTarget");
    ctx.cameraMovement->target = target;

    CatHandler* ch = ctx.catHandler;
    ch->initialPosition = {0, -30, 0};
    for (int i = 0; i < CatHandler::MAX_CATS; ++i) {
        SceneObject* o = s.CreateObject("Cat_" + std::to_string(i));
        o->transform().SetPosition(ch->initialPosition);
        auto* cat = o->AddComponent<Cat>();
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        o->AddComponent<BoxCollider2D>()->size = {1.36f, Cat::catHeight * 0.98f};
        cat->rigidbody2d = rb;
        cat->skinsRenderer = AddSprite(s, "Skin", o, art.Skin(0), 10);
        cat->faceRenderer = AddSprite(s, "Face", o, art.Face(0), 11, {0, -0.06f, 0});
        cat->sprFaces = {art.Face(0), art.Get("face_eyes_closed"), art.Get("face_frightened")};
        auto* puff = AddSprite(s, "Puff", o, art.Get("world/puff"), 12, {0, -0.45f, 0});
        puff->SetEnabled(false);
        auto* skel = o->AddComponent<SkeletonHandler>();
        skel->puffRenderer = puff;
        cat->skeletonHandler = skel;
        cat->cameraMovement = ctx.cameraMovement;
        cat->gameOverHandler = ctx.gameOverHandler;
        cat->catHandler = ch;
        cat->gameHandler = ctx.gameHandler;
        cat->skinsHandler = ctx.skinHandler;
        ch->catArray[static_cast<size_t>(i)] = cat;
        o->SetActive(false);
    }

    SceneObject* celebration = s.CreateObject("Celebration");
    auto* burst = celebration->AddComponent<ConfettiBurst>();
    const Color palette[] = {Color::FromHex(0xFF6B8B), Color::FromHex(0xFFD23F), Color::FromHex(0x4ECDC4),
                             Color::FromHex(0x9B7BFF), Color::FromHex(0x7FD36E), Color::FromHex(0xFF9F43)};
    for (int i = 0; i < 48; ++i) {
        auto* p = AddSprite(s, "Confetti_" + std::to_string(i), celebration, art.Get("world/confetti"), 40, {},
                         Vector3{1, 1, 1} * range(0.8f, 1.6f));
        p->color = palette[i % 6];
        p->SetEnabled(false);
        burst->pieces.push_back(p);
    }
    ctx.gameHandler->celebrationParticles = burst;
}
