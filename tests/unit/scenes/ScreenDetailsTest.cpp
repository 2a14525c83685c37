// Small things of the game's screens that are checked on the built scene's geometry: shines turn about
// the middle of what they shine behind.
#include "game/core/PlayerPrefsManager.h"
#include "platform/core/Scene.h"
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
