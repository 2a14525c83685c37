// The gameplay view: floor, fall-off zone, sky, stars, the pool of cats and the celebration.
#include "game/collection/SkinHandler.h"
#include "game/core/WorldGeometry.h"
#include "game/presentation/ConfettiBurst.h"
#include "game/presentation/SkyBackdrop.h"
#include "game/presentation/StarParticles.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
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

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace world {
// World units. The first cat rests on the floor: the floor's top is that cat's bottom edge (the floor
// sprite's pivot sits on its grass line).
constexpr float kFloorTop = WorldGeometry::kFirstLanding - WorldGeometry::kCatHeight * 0.5f;
constexpr Vector2 kFloorBox{9.0f, 2.85f}, kFloorBoxOffset{0, -1.425f};
constexpr float kHillsBelow = 0.2f;
// The sky's gradient starts a little under the floor and reaches the star field's top.
constexpr float kSkyBelow = 1.0f, kSkyWidth = 120, kSkyAboveStars = 12;
constexpr float kSkyFallbackHeight = 10.24f; // the gradient's height when the art is missing
constexpr float kFallOffBelow = 8.0f;
constexpr Vector2 kFallOffBox{40, 2};
// Clouds alternate sides on the way up and fade with height.
constexpr int kClouds = 9;
constexpr float kCloudFirstY = 2.5f, kCloudStep = 4.0f, kCloudJitterY = 0.8f;
constexpr float kCloudX = 1.7f, kCloudJitterX = 0.5f, kCloudMinScale = 0.55f, kCloudMaxScale = 0.9f;
// Stars fixed in the sky, visible as it darkens (from kSkyStarsFromY), then the field that climbs
// with the camera from StarParticles::kMinY.
constexpr int kSkyStars = 40, kFieldStars = 70;
constexpr float kSkyStarsFromY = 26.0f, kSkyStarsFadeIn = 14.0f, kSkyStarsHalfWidth = 3.2f;
constexpr float kFieldHalfWidth = 3.4f, kFieldHalfHeight = 6.0f;
constexpr Vector2 kTwinkleBox{6.5f, 11.0f};
// A cat of the pool: its box a little narrower and lower than the art, its puff under its feet.
constexpr Vector2 kCatBox{1.36f, WorldGeometry::kCatHeight * 0.98f};
constexpr Vector3 kPuffAt{0, -0.5f, 0};
// Sorting orders, back to front.
constexpr int kSkyOrder = -20, kSkyStarOrder = -19, kFieldStarOrder = -18, kTwinkleOrder = -17;
constexpr int kCloudOrder = -6, kHillsOrder = -4, kFloorOrder = -2;
constexpr int kPuffOrder = 9, kSkinOrder = 10, kFaceOrder = 11, kCelebrationOrder = 40;

struct Confetti {
    const char* name;
    const char* sprite;
    int count;
    ParticleRange size;
    Color a, b;
};
constexpr Confetti kConfetti[] = {
    {"Confetti", "ui/white", 60, {0.12f, 0.2f}, Color::FromHex(0xFF7EA8), Color::FromHex(0x7FD8F0)},
    {"ConfettiWarm", "ui/white", 40, {0.12f, 0.2f}, Color::FromHex(0xFFD23F), Color::FromHex(0x9B7BFF)},
    {"Stars", "fx/star", 18, {0.35f, 0.6f}, Color::White(), Color::FromHex(0xFFF2B0)},
    {"Hearts", "fx/heart", 12, {0.3f, 0.5f}, Color::White(), Color::FromHex(0xFFD0E0)},
};

// Scene decoration draws from a generator of its own, so the game's random sequence (--seed) stays the
// same whatever the layout holds.
class Deco {
public:
    float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_gen); }

private:
    std::mt19937 m_gen{20231224u};
};

void Floor(Scene& s, const GameSprites& art) {
    SpriteRenderer* floor =
        kit::WorldSprite(s, "Floor", nullptr, art.Get("world/floor"), kFloorOrder, {0, kFloorTop, 0});
    auto* box = floor->gameObject().AddComponent<BoxCollider2D>();
    box->size = kFloorBox;
    box->offset = kFloorBoxOffset;
    kit::WorldSprite(s, "Hills", nullptr, art.Get("world/hills"), kHillsOrder,
                     {0, kFloorTop - kHillsBelow, 0});
}

// Below the floor: a cat that reaches it has fallen off the tower.
void FallOffZone(Scene& s) {
    SceneObject* zone = s.CreateObject("FallOffZone");
    zone->transform().SetPosition({0, kFloorTop - kFallOffBelow, 0});
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->size = kFallOffBox;
    trigger->isTrigger = true;
}

// A day-to-night gradient stretched over the whole climb; above it the clear colour carries on with
// its topmost shade.
void Sky(Scene& s, const GameSprites& art, Camera* camera) {
    auto* sky = camera->gameObject().AddComponent<SkyBackdrop>();
    sky->cameraMain = camera;
    SpritePtr gradient = art.Get("world/sky_gradient");
    const float height = gradient ? gradient->WorldSize().y : kSkyFallbackHeight;
    SpriteRenderer* r =
        kit::WorldSprite(s, "Sky", nullptr, gradient, kSkyOrder, {0, kFloorTop - kSkyBelow, 0});
    r->transform().SetLocalScale({kSkyWidth, (StarParticles::kMinY + kSkyAboveStars) / height, 1});
    if (gradient && gradient->texture && gradient->texture->EnsurePixels()) {
        const auto& tex = *gradient->texture;
        const uint8_t* px =
            &tex.rgba[(static_cast<size_t>(gradient->rect.y) * tex.width + gradient->rect.x) * 4];
        sky->night = Color::FromRGBA8(px[0], px[1], px[2]);
        sky->dusk = sky->night;
    }
}

void Clouds(Scene& s, const GameSprites& art, Deco& deco) {
    for (int i = 0; i < kClouds; ++i) {
        const float y = kCloudFirstY + i * kCloudStep + deco.Range(-kCloudJitterY, kCloudJitterY);
        // The scale is drawn before the sideways jitter: the order the clouds have always had.
        const float scale = deco.Range(kCloudMinScale, kCloudMaxScale);
        const float x = (i % 2 ? kCloudX : -kCloudX) + deco.Range(-kCloudJitterX, kCloudJitterX);
        auto* cloud = kit::WorldSprite(s, "Cloud_" + std::to_string(i), nullptr, art.Get("world/cloud"),
                                       kCloudOrder, {x, y, 0}, scale);
        cloud->color.a = std::max(0.25f, 0.95f - i * 0.09f);
    }
}

// Twinkles: stars that flare and fade all over the view while the camera is up among them.
void Twinkles(SceneObject* field, const GameSprites& art) {
    auto* twinkle = field->AddComponent<ParticleSystem>();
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
    twinkle->boxSize = kTwinkleBox;
    twinkle->simulationSpace = SimulationSpace::World;
    twinkle->colorOverLifetime = {
        {0, Color::White().WithAlpha(0)}, {0.5f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    twinkle->sortingOrder = kTwinkleOrder;
}

void Stars(Scene& s, const GameSprites& art, Deco& deco) {
    for (int i = 0; i < kSkyStars; ++i) {
        const float y = deco.Range(kSkyStarsFromY, StarParticles::kMinY);
        const float scale = deco.Range(0.25f, 0.6f);
        const float x = deco.Range(-kSkyStarsHalfWidth, kSkyStarsHalfWidth);
        auto* star = kit::WorldSprite(s, "SkyStar_" + std::to_string(i), nullptr, art.Get("world/star_small"),
                                      kSkyStarOrder, {x, y, 0}, scale);
        star->color.a = std::clamp((y - kSkyStarsFromY) / kSkyStarsFadeIn, 0.15f, 0.9f);
    }
    SceneObject* field = s.CreateObject("StarParticles");
    field->transform().SetPosition({0, StarParticles::kMinY, 0});
    field->AddComponent<StarParticles>();
    Twinkles(field, art);
    for (int i = 0; i < kFieldStars; ++i) {
        const float scale = deco.Range(0.25f, 0.7f);
        const float x = deco.Range(-kFieldHalfWidth, kFieldHalfWidth);
        const float y = deco.Range(-kFieldHalfHeight, kFieldHalfHeight);
        auto* star = kit::WorldSprite(s, "Star_" + std::to_string(i), field,
                                      art.Get(i % 9 ? "world/star_small" : "world/star"), kFieldStarOrder,
                                      {x, y, 0}, scale);
        star->color.a = deco.Range(0.55f, 1.0f);
    }
}

// One cat of the pool, inactive until a run brings it in; its landing feedback is wired later
// (BuildLandingFeedback).
Cat* PoolCat(Scene& s, const GameSprites& art, GameSceneContext& ctx, int i,
             const SkeletonDataPtr& puffData) {
    SceneObject* o = s.CreateObject("Cat_" + std::to_string(i));
    o->transform().SetPosition(ctx.catHandler->initialPosition);
    auto* cat = o->AddComponent<Cat>();
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    o->AddComponent<BoxCollider2D>()->size = kCatBox;
    cat->rigidbody2d = rb;
    cat->skinsRenderer = kit::WorldSprite(s, o->name() + "/Skin", o, art.Skin(0), kSkinOrder);
    cat->faceRenderer = kit::WorldSprite(s, o->name() + "/Face", o, art.Face(0), kFaceOrder);
    cat->sprFaces = {art.Face(0), art.Get("face_eyes_closed"), art.Get("face_frightened")};
    SceneObject* puff = s.CreateObject(o->name() + "/Puff", o);
    puff->transform().SetLocalPosition(kPuffAt);
    auto* puffSkeleton = puff->AddComponent<SkeletonRenderer>();
    puffSkeleton->skeletonData = puffData;
    puffSkeleton->startingAnimation = "idle";
    puffSkeleton->startingLoop = false;
    puffSkeleton->sortingOrder = kPuffOrder; // behind its cat: the dust spreads out from under it
    cat->skeletonHandler = puff->AddComponent<SkeletonHandler>();
    cat->skeletonHandler->skeletonAnimation = puffSkeleton;
    cat->cameraMovement = ctx.cameraMovement;
    cat->gameOverHandler = ctx.gameOverHandler;
    cat->catHandler = ctx.catHandler;
    cat->gameHandler = ctx.gameHandler;
    cat->skinsHandler = ctx.skinHandler;
    o->SetActive(false);
    return cat;
}

void CatPool(Scene& s, const GameSprites& art, GameSceneContext& ctx) {
    SkeletonDataPtr puffData = LandingPuff::Build(
        {art.Get("world/puff_0"), art.Get("world/puff_1"), art.Get("world/puff_2"), art.Get("world/puff_3")});
    ctx.catHandler->initialPosition = WorldGeometry::kCatStart;
    for (int i = 0; i < CatHandler::MAX_CATS; ++i)
        ctx.catHandler->catArray[static_cast<size_t>(i)] = PoolCat(s, art, ctx, i, puffData);
}

ParticleSystem* ConfettiBurstOf(Scene& s, const GameSprites& art, SceneObject* parent, const Confetti& k) {
    SceneObject* o = s.CreateObject(std::string("Celebration") + k.name, parent);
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
    ps->colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sortingOrder = kCelebrationOrder;
    return ps;
}

ConfettiBurst* Celebration(Scene& s, const GameSprites& art) {
    SceneObject* celebration = s.CreateObject("Celebration");
    auto* burst = celebration->AddComponent<ConfettiBurst>();
    for (const Confetti& k : kConfetti)
        burst->systems.push_back(ConfettiBurstOf(s, art, celebration, k));
    return burst;
}
} // namespace world
} // namespace

void GameScene::BuildGameplayWorld(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    const GameSprites& art = *ctx.sprites;
    world::Deco deco;
    world::Floor(s, art);
    world::Sky(s, art, ctx.camera);
    world::FallOffZone(s);
    world::Clouds(s, art, deco);
    world::Stars(s, art, deco);
    ctx.cameraMovement->target = s.CreateObject("CameraTarget");
    world::CatPool(s, art, ctx);
    ctx.gameHandler->celebrationParticles = world::Celebration(s, art);
}
