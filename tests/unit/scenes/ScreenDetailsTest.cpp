// Small things of the game's screens checked on the built scene: shines turn about the middle of
// what they shine behind, the photo frame's paws keep their shape, the treat cloud is drawn big.
#include "game/core/PlayerPrefsManager.h"
#include "game/core/WorldGeometry.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace mew;

namespace {

class ScreenDetails : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        OpenStore();
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        LoadGame(Localization::On);
    }
    RectTransform* RectOf(const char* name) {
        SceneObject* o = ctx.scene->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>() : nullptr;
    }
};

TEST_F(ScreenDetails, EveryShineTurnsAboutTheMiddleOfWhatItShinesBehind) {
    struct Pair {
        const char *shine, *behind;
    };
    const Pair pairs[] = {
        {"GalleryShine", "imgCatSkin"},
        {"rewardShineTransform", "catRewardSkin"},
        {"ToyShine_0", "ToyOfferIcon_0"},
        {"ToyShine_1", "ToyOfferIcon_1"},
        {"treatsShineTransform", "TreatStorePicture"},
        {"CoinStoreShine_0", "CoinStoreCoin"},
        {"CoinStoreShine_1", "CoinStoreCoin"},
        {"OverflowShine", "lbl_overflowCoins"},
        {"shineTransform", "wheelTransform"},
        {"ScreenshotShine", "img_cat"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.shine);
        RectTransform *shine = RectOf(p.shine), *behind = RectOf(p.behind);
        if (!shine || !behind) continue;
        const Vector2 middle = behind->CanvasCenter();
        // Whatever the turn, the shine's middle stays on the middle of what it shines behind.
        for (float degrees : {0.0f, 45.0f, 90.0f, 180.0f, 300.0f}) {
            SCOPED_TRACE(degrees);
            shine->transform().SetLocalRotation(Quaternion::EulerZ(degrees));
            const Vector2 c = shine->CanvasCenter();
            EXPECT_NEAR(c.x, middle.x, 0.5f);
            EXPECT_NEAR(c.y, middle.y, 0.5f);
        }
    }
}

} // namespace

namespace {

TEST_F(ScreenDetails, PhotoFramePawsKeepTheirShapeAlongTheBottomEdge) {
    RectTransform* frame = RectOf("ScreenshotFrame");
    ASSERT_NE(frame, nullptr);
    const Rect edge = frame->CanvasRect();
    int paws = 0;
    for (; SceneObject* o = ctx.scene->Find("ScreenshotPaw_" + std::to_string(paws)); ++paws) {
        SCOPED_TRACE(o->name());
        auto* r = o->GetComponent<RectTransform>();
        const Vector2 size = r->size();
        EXPECT_FLOAT_EQ(size.x, size.y) << "the paw sprite is square";
        const Vector2 c = r->CanvasCenter();
        EXPECT_GT(c.x, edge.x);
        EXPECT_LT(c.x, edge.x + edge.width);
        EXPECT_LT(c.y - edge.y, 80.0f) << "along the bottom edge";
    }
    EXPECT_GE(paws, 3);
}

} // namespace

namespace {

TEST_F(ScreenDetails, TheTreatCloudIsDrawnAtTheSizeItIsShown) {
    SceneObject* cloud = ctx.scene->Find("TreatCloud");
    ASSERT_NE(cloud, nullptr);
    auto* puff = cloud->GetComponent<SkeletonRenderer>();
    ASSERT_TRUE(puff && puff->skeletonData);
    const float scale = cloud->transform().lossyScale().x;
    int frames = 0;
    for (const SkeletonSkin& skin : puff->skeletonData->skins())
        for (const auto& [key, attachment] : skin.attachments) {
            SCOPED_TRACE(attachment.name);
            ASSERT_TRUE(attachment.sprite);
            // Texels per shown world unit: as many as the rest of the world art has (100), not a
            // small sprite blown up.
            EXPECT_GE(attachment.sprite->pixelsPerUnit / scale, 95.0f);
            ++frames;
        }
    EXPECT_EQ(frames, 4);
}

} // namespace

namespace {

// World rectangle a sprite renderer draws.
Rect Drawn(const SpriteRenderer& r) {
    const Vector3 p = r.transform().position(), k = r.transform().lossyScale();
    const Vector2 size{r.DrawSize().x * k.x, r.DrawSize().y * k.y};
    const Vector2 pivot = r.sprite ? r.sprite->pivot : Vector2{0.5f, 0.5f};
    return {p.x - pivot.x * size.x, p.y - pivot.y * size.y, size.x, size.y};
}

TEST_F(ScreenDetails, TheLobbysWallEdgeCoversTheSeamToTheGardenAtEverySize) {
    auto renderer = [&](const char* name) {
        SceneObject* o = ctx.scene->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<SpriteRenderer>() : nullptr;
    };
    SpriteRenderer *edge = renderer("LobbyWallEdge"), *room = renderer("LobbyRoom"),
                   *floor = renderer("Floor"), *hills = renderer("Hills");
    ASSERT_TRUE(edge && room && floor && hills);
    const Rect e = Drawn(*edge), r = Drawn(*room);
    // Over the room's end and over the ends of the run's floor and hills, drawn on top of both.
    EXPECT_LE(e.x, Drawn(*floor).x);
    EXPECT_LE(e.x, Drawn(*hills).x);
    EXPECT_GE(e.xMax(), r.xMax());
    EXPECT_GT(edge->sortingOrder, floor->sortingOrder);
    EXPECT_GT(edge->sortingOrder, hills->sortingOrder);
    // Taller than the view (its height is the same at every size), and out of the lobby's and the
    // run's views on 9:16 and 9:20 screens.
    EXPECT_LE(e.y, -WorldGeometry::kViewHalfHeight);
    EXPECT_GE(e.yMax(), WorldGeometry::kViewHalfHeight);
    for (float aspect : {9.0f / 16.0f, 9.0f / 20.0f}) {
        const float half = WorldGeometry::kViewHalfHeight * aspect;
        EXPECT_GE(e.x, WorldGeometry::kLobbyX + half) << aspect;
        // The run's cats reach half a cat (0.7) past the view's edge.
        EXPECT_LE(e.xMax(), WorldGeometry::kGameplayX - half - 0.7f) << aspect;
    }
}

} // namespace
