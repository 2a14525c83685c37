// The presentation helpers: drifting backgrounds, rotating shines and colour tweens of graphics.
#include "unit/ui/UiFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RotatingShine.h"
#include "platform/ui/UiTweens.h"

#include <cmath>

using namespace mew;

TEST_F(UiTest, DriftingBackgroundMovesItsUvRectUntilStopped) {
    SceneObject* o = MakeUi("Bg", nullptr, 0, 0, 1080, 1920);
    auto* raw = o->AddComponent<RawImage>();
    raw->uvRect = {0.5f, 0.5f, 3, 2};
    auto* drift = o->AddComponent<DriftingBackground>();
    drift->speedX = 0.3f;
    drift->speedY = -0.6f;
    Frames(60); // one second
    // Moved by (−0.3, +0.6) and kept within one tile; the size is untouched.
    EXPECT_NEAR(raw->uvRect.x, 0.2f, 1e-3f);
    // 0.5 + 0.6 = 1.1 wraps to 0.1, whereas x only falls from 0.5 to 0.2 and needs no wrap.
    EXPECT_NEAR(raw->uvRect.y, 0.1f, 1e-3f);
    EXPECT_EQ(raw->uvRect.width, 3);
    EXPECT_EQ(raw->uvRect.height, 2);
    drift->Stop();
    Frames(10);
    // Ten more frames of drift would have moved x by another 0.05, far outside the tolerance.
    EXPECT_NEAR(raw->uvRect.x, 0.2f, 1e-3f);
}

TEST_F(UiTest, ShineTurnsAtTheEndOfEachFrameAndResetsWhenZTurnsNegative) {
    SceneObject* o = MakeUi("Shine", nullptr, 0, 0, 100, 100);
    // Set before the shine is added and runs, because this is the angle it must return to.
    o->transform().SetLocalEulerZ(30);
    auto* shine = o->AddComponent<RotatingShine>();
    shine->speed = 420; // 7° a frame
    Frames(1);
    EXPECT_NEAR(o->transform().localEulerZ(), 37, 1e-3f);
    // 30 + 7·47 = 359°; the next step would pass a full turn (z < 0), so it goes back to 30°.
    for (int k = 2; k <= 47; ++k) {
        Frames(1);
        ASSERT_NEAR(o->transform().localEulerZ(), 30 + 7.0f * k, 1e-2f) << k;
        // This z is the quaternion's component, sin(angle / 2), not an angle. At 359° it is sin
        // 179.5°, still just positive; at 366° it would be sin 183°, below zero.
        ASSERT_GE(o->transform().rotation().z, 0);
    }
    Frames(1);
    EXPECT_NEAR(o->transform().localEulerZ(), 30, 1e-3f) << "back to the rotation it started with";
    Frames(1);
    EXPECT_NEAR(o->transform().localEulerZ(), 37, 1e-3f);
    // Hidden, it stands still.
    o->SetActive(false);
    float before = o->transform().localEulerZ();
    // Five frames of turning would have added 35°.
    Frames(5);
    EXPECT_EQ(o->transform().localEulerZ(), before);
}

TEST_F(UiTest, ColourAndFadeTweensDriveGraphicsAndDieWithThem) {
    SceneObject* o = MakeUi("Img", nullptr, 0, 0, 100, 100);
    auto* img = o->AddComponent<Image>();
    auto* label = MakeUi("Lbl", nullptr, 0, 0, 100, 100)->AddComponent<Label>();
    label->color = Color(1, 0, 0, 1);
    auto* group = o->AddComponent<CanvasGroup>();
    // The linear ease makes the halfway values predictable: after 15 of 30 frames, red and green
    // have gone from 1 to 0.5 and alpha from 1 to 0.75.
    DOColor(*img, Color(0, 0, 1, 0.5f), 0.5f).SetEase(Ease::Linear);
    DOFade(*label, 0.25f, 0.5f);
    DOFade(*group, 0, 1.0f);
    Frames(15);
    EXPECT_NEAR(img->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(img->color.g, 0.5f, 0.02f);
    EXPECT_NEAR(img->color.a, 0.75f, 0.02f);
    // At frame 35 both half-second tweens have ended, but the group's one-second fade is still
    // under way, which the destruction below depends on.
    Frames(20);
    EXPECT_EQ(img->color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(label->color, Color(1, 0, 0, 0.25f)) << "a fade keeps the colour";
    EXPECT_GT(group->alpha, 0);
    // The other two tweens are finished by now, so the group's is the only one that could still be
    // counted. The frame after it lets the destruction take effect.
    Destroy(o);
    Frames(1);
    EXPECT_EQ(engine->tweens().active(), 0u) << "the group's tween died with its object";
}
