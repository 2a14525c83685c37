/*
 * Runs tweens on a real object through the engine's frame loop and compares the transform with
 * values worked out by hand. A tween is started on the object's transform, and Frames then moves
 * time on by sixtieths of a second, so 60 frames cover a tween of 1 s. Callbacks write to test
 * locals by reference, so those locals must outlive the frames that can fire them.
 */
#include "EngineFixture.h"

#include "platform/tween/Tween.h"

using namespace mew;

class TweenTest : public EngineTest {
protected:
    // Usable only after SetUp has filled m_obj, and no longer once a test has destroyed that
    // object.
    Transform& T() { return m_obj->transform(); }
    void SetUp() override {
        EngineTest::SetUp();
        m_obj = Make("T");
    }
    SceneObject* m_obj = nullptr;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndsExactly) {
    bool done = false;
    DOMoveX(T(), 10, 1.0f).OnComplete([&] { done = true; });
    Frames(30);
    // 30 frames are half the duration, and OutQuad gives 1 - (1 - 0.5)² = 0.75, so x is 0.75 * 10
    // = 7.5.
    EXPECT_NEAR(T().position().x, 7.5f, 0.05f); // OutQuad at t=0.5
    Frames(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(T().position().x, 10.0f);
}

TEST_F(TweenTest, KillWithoutCompletingNeverCallsBack) {
    int calls = 0;
    TweenHandle h = DOScale(T(), 2.0f, 1.0f).OnComplete([&] { ++calls; });
    Frames(10);
    h.Kill();
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
    TweenHandle c = DOScale(T(), 3.0f, 1.0f).OnComplete([&] { ++calls; });
    // Kill(true) jumps to the end value and fires OnComplete inside the call, so no frame is
    // needed before the checks.
    c.Kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(T().localScale().x, 3.0f);
}

TEST_F(TweenTest, PunchAndShakeEndExactlyAtStart) {
    T().SetLocalScale({1.5f, 1.5f, 1});
    T().SetLocalPosition({2, -3, 0});
    T().SetLocalEulerZ(10);
    float maxScale = 0;
    DOPunchScale(T(), {0.3f, 0.3f, 0}, 0.4f, 8, 0.5f).OnUpdate([&] {
        maxScale = std::max(maxScale, T().localScale().x);
    });
    DOShakePosition(T(), 0.5f, {0.4f, 0.4f, 0}, 20, 90, false, true);
    DOPunchRotation(T(), {0, 0, 15}, 0.3f);
    Frames(60);
    // The scale rests at 1.5 and the punch adds up to 0.3, so a peak above 1.6 shows real
    // movement.
    EXPECT_GT(maxScale, 1.6f); // it did punch
    EXPECT_EQ(T().localScale(), (Vector3{1.5f, 1.5f, 1}));
    EXPECT_EQ(T().localPosition(), (Vector3{2, -3, 0}));
    EXPECT_NEAR(T().localEulerZ(), 10.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsYoyoAndEndless) {
    int completes = 0;
    DOMoveY(T(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(45); // 0.75 s: on the way back
    // The first leg ends at 0.5 s; at 0.75 s the second leg is half done, so y has come back from
    // 1 to 0.5.
    EXPECT_NEAR(T().position().y, 0.5f, 0.02f);
    Frames(15);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(T().position().y, 0.0f);

    TweenHandle forever = DORotate(T(), 360, 0.25f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(600);
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
}

TEST_F(TweenTest, SequencesRunInOrderAndJoinRunsAlongside) {
    std::vector<std::string> log;
    TweenHandle seq = DOSequence();
    seq.Append(DOMoveX(T(), 1, 0.5f).OnComplete([&] { log.push_back("x"); }))
        .Join(DOScale(T(), 2.0f, 0.5f).OnComplete([&] { log.push_back("scale"); }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(DOMoveY(T(), 1, 0.25f))
        .OnComplete([&] { log.push_back("done"); });
    // 31 frames pass the 0.5 s mark, where both joined tweens end, but stay short of the callback
    // due at 0.75 s.
    Frames(31);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "scale"}));
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "scale", "cb", "done"}));
    EXPECT_EQ(T().position(), (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    int calls = 0;
    DOMoveX(T(), 5, 1.0f).OnComplete([&] { ++calls; });
    Destroy(m_obj);
    Frames(90);
    EXPECT_EQ(calls, 0);
    // 90 frames outlast the 1 s tween, so a silent callback and an empty active list mean it was
    // dropped, not still pending.
    EXPECT_EQ(engine->tweens().active(), 0u);
}
