// The gameplay view: floor, fall-off zone, sky, stars, the pool of cats and the celebration.
#include "game/collection/SkinHandler.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/ConfettiBurst.h"
#include "game/presentation/SkyBackdrop.h"
#include "game/presentation/StarParticles.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "game/stacking/LandingPuff.h"
#include "game/stacking/SkeletonHandler.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonRenderer.h"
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

    // The first cat rests on the floor: the floor's top is that cat's bottom edge (the
    // floor sprite's pivot sits on its grass line).
    const float floorTop = WorldGeometry::kFirstLanding - WorldGeometry::kCatHeight * 0.5f;
    SpriteRenderer* floor = AddSprite(s, "Floor", nullptr, art.Get("world/floor"), -2, {0, floorTop, 0});
    auto* floorBox = floor->gameObject().AddComponent<BoxCollider2D>();
    floorBox->size = {9.0f, 2.85f};
    floorBox->offset = {0, -1.425f};
    AddSprite(s, "Hills", nullptr, art.Get("world/hills"), -4, {0, floorTop - 0.2f, 0});

    // The sky: a day-to-night gradient stretched over the whole climb.
    SpritePtr gradient = art.Get("world/sky_gradient");
    float gradientHeight = gradient ? gradient->WorldSize().y : 10.24f;
    AddSprite(s, "Sky", nullptr, gradient, -20, {0, floorTop - 1.0f, 0},
              {120, (StarParticles::kMinY + 12) / gradientHeight, 1});
    if (gradient && gradient->texture && gradient->texture->EnsurePixels()) {
        // Above the gradient the clear colour carries on with its topmost shade.
        const auto& tex = *gradient->texture;
        const uint8_t* px =
            &tex.rgba[(static_cast<size_t>(gradient->rect.y) * tex.width + gradient->rect.x) * 4];
        sky->night = Color::FromRGBA8(px[0], px[1], px[2]);
        sky->dusk = sky->night;
    }

    SceneObject* zone = s.CreateObject("FallOffZone");
    zone->transform().SetPosition({0, floorTop - 8.0f, 0});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->size = {40, 2};
    zc->isTrigger = true;

    for (int i = 0; i < 9; ++i) {
        // Drawn one by one in a fixed order (the size before the x, as the clouds have always stood):
        // a call's arguments have no order, and another compiler (the page's) took them the other way.
        float y = 2.5f + i * 4.0f + range(-0.8f, 0.8f);
        const float size = range(0.55f, 0.9f);
        const float x = (i % 2 ? 1.7f : -1.7f) + range(-0.5f, 0.5f);
        auto* cloud = AddSprite(s, "Cloud_" + std::to_string(i), nullptr, art.Get("world/cloud"), -6, {x, y, 0},
                                Vector3{1, 1, 1} * size);
        cloud->color.a = std::max(0.25f, 0.95f - i * 0.09f);
    }

    // Stars that show as the sky darkens, then the star field that climbs with the camera.
    for (int i = 0; i < 40; ++i) {
        float y = range(26.0f, StarParticles::kMinY);
        float sc = range(0.25f, 0.6f);
        auto* st = AddSprite(s, "SkyStar_" + std::to_string(i), nullptr, art.Get("world/star_small"), -19,
                             {range(-3.2f, 3.2f), y, 0}, {sc, sc, 1});
        st->color.a = std::clamp((y - 26.0f) / 14.0f, 0.15f, 0.9f);
    }
    SceneObject* stars = s.CreateObject("StarParticles");
    stars->transform().SetPosition({0, StarParticles::kMinY, 0});
    stars->AddComponent<StarParticles>();
    // Twinkles: stars that flare and fade all over the view while the camera is up among them.
    auto* twinkle = stars->AddComponent<ParticleSystem>();
    twinkle->sprite = art.Get("fx/sparkle");
    twinkle->looping = true;
    twinkle->rateOverTime = 7;
    twinkle->startLifetime = {1.2f, 2.4f};
    twinkle->startSpeed = 0;
    twinkle->startSize = {0.15f, 0.35f};
    twinkle->startRotation = {0, 90};
    twinkle->startColorA = Color::White();
    twinkle->startColorB = Color::FromHex(0xFFF2B0);
    twinkle->shape = ParticleShape::Box;
    twinkle->boxSize = {6.5f, 11.0f};
    twinkle->simulationSpace = SimulationSpace::World;
    twinkle->colorOverLifetime = {
        {0, Color::White().WithAlpha(0)}, {0.5f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    twinkle->sortingOrder = -17;
    for (int i = 0; i < 70; ++i) {
        float sc = range(0.25f, 0.7f);
        auto* st = AddSprite(s, "Star_" + std::to_string(i), stars,
                             art.Get(i % 9 ? "world/star_small" : "world/star"), -18,
                             {range(-3.4f, 3.4f), range(-6.0f, 6.0f), 0}, {sc, sc, 1});
        st->color.a = range(0.55f, 1.0f);
    }

    SceneObject* target = s.CreateObject("CameraTarget");
    ctx.cameraMovement->target = target;

    SkeletonDataPtr puffData = LandingPuff::Build(
        {art.Get("world/puff_0"), art.Get("world/puff_1"), art.Get("world/puff_2"), art.Get("world/puff_3")});
    CatHandler* ch = ctx.catHandler;
    ch->initialPosition = WorldGeometry::kCatStart;
    for (int i = 0; i < CatHandler::MAX_CATS; ++i) {
        SceneObject* o = s.CreateObject("Cat_" + std::to_string(i));
        o->transform().SetPosition(ch->initialPosition);
        auto* cat = o->AddComponent<Cat>();
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        o->AddComponent<BoxCollider2D>()->size = {1.36f, Cat::catHeight * 0.98f};
        cat->rigidbody2d = rb;
        cat->skinsRenderer = AddSprite(s, o->name() + "/Skin", o, art.Skin(0), 10);
        cat->faceRenderer = AddSprite(s, o->name() + "/Face", o, art.Face(0), 11);
        cat->sprFaces = {art.Face(0), art.Get("face_eyes_closed"), art.Get("face_frightened")};
        SceneObject* puff = s.CreateObject(o->name() + "/Puff", o);
        puff->transform().SetLocalPosition({0, -0.5f, 0});
        auto* puffSkeleton = puff->AddComponent<SkeletonRenderer>();
        puffSkeleton->skeletonData = puffData;
        puffSkeleton->startingAnimation = "idle";
        puffSkeleton->startingLoop = false;
        puffSkeleton->sortingOrder = 9; // behind its cat: the dust spreads out from under it
        cat->skeletonHandler = puff->AddComponent<SkeletonHandler>();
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
    struct Kind {
        const char* name;
        const char* sprite;
        int count;
        ParticleRange size;
        Color a, b;
    };
    const Kind kinds[] = {
        {"Confetti", "ui/white", 60, {0.12f, 0.2f}, Color::FromHex(0xFF7EA8), Color::FromHex(0x7FD8F0)},
        {"ConfettiWarm", "ui/white", 40, {0.12f, 0.2f}, Color::FromHex(0xFFD23F), Color::FromHex(0x9B7BFF)},
        {"Stars", "fx/star", 18, {0.35f, 0.6f}, Color::White(), Color::FromHex(0xFFF2B0)},
        {"Hearts", "fx/heart", 12, {0.3f, 0.5f}, Color::White(), Color::FromHex(0xFFD0E0)},
    };
    for (const Kind& k : kinds) {
        SceneObject* o = s.CreateObject(std::string("Celebration") + k.name, celebration);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->sprite = art.Get(k.sprite);
        ps->looping = false;
        ps->playOnAwake = false;
        ps->duration = 0.2f;
        ps->rateOverTime = 0;
        ps->bursts = {{.time = 0, .count = static_cast<float>(k.count)}};
        ps->startLifetime = {1.6f, 2.4f};
        ps->startSpeed = {5.0f, 9.5f};
        ps->startSize = k.size;
        ps->startRotation = {0, 360};
        ps->angularVelocity = {-400, 400};
        ps->startColorA = k.a;
        ps->startColorB = k.b;
        ps->gravityModifier = 0.55f;
        ps->simulationSpace = SimulationSpace::World;
        ps->shape = ParticleShape::Cone;
        ps->coneAngle = 55;
        ps->radius = 0.6f;
        ps->colorOverLifetime = {
            {0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}};
        ps->sortingOrder = 40;
        burst->systems.push_back(ps);
    }
    ctx.gameHandler->celebrationParticles = burst;
}
