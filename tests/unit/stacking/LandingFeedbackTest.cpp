// A landing squashes the landed cat's drawn sprites (never its body or collider) and pops a "+1" beside
// the score; both settle back exactly, also when the player leaves the run at once.
#include "unit/stacking/StackingFixture.h"

#include "game/stacking/LandingFeedback.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {

struct PopState {
    Label* label;
    Vector2 position;
    float alpha;
};

class LandingFeedbackTest : public StackingTest {
protected:
    std::vector<PopState> Pops() {
        std::vector<PopState> out;
        for (int i = 0; i < LandingFeedback::kPops; ++i) {
            SceneObject* o = engine->scenes().activeScene()->Find("ScorePop_" + std::to_string(i));
            if (!o) continue;
            auto* l = o->GetComponent<Label>();
            out.push_back({l, o->GetComponent<RectTransform>()->anchoredPosition, l->color.a});
        }
        return out;
    }
    static Transform& Skin(Cat* c) { return c->skinsRenderer->transform(); }
};

TEST_F(LandingFeedbackTest, ALandingSquashesTheDrawnCatAndPopsAPlusOneThenBothSettle) {
    std::vector<PopState> rest = Pops();
    ASSERT_EQ(rest.size(), static_cast<size_t>(LandingFeedback::kPops));
    for (const PopState& p : rest) {
        EXPECT_EQ(p.label->text(), "+1");
        EXPECT_EQ(p.alpha, 0.0f) << "invisible until a landing";
    }
    StartRun();
    Cat* cat = ch->catInPlay();
    Vector3 baseScale = Skin(cat).localScale(), basePos = Skin(cat).localPosition();
    auto* box = cat->gameObject().GetComponent<BoxCollider2D>();
    Vector2 boxSize = box->size;

    DropAt(0);
    Vector3 s = Skin(cat).localScale();
    EXPECT_GT(s.x, baseScale.x * 1.05f) << "wider at touch-down";
    EXPECT_LT(s.y, baseScale.y * 0.9f) << "and flatter";
    // Squashed about its bottom edge: the drawn cat still stands where it landed.
    float bottom = Skin(cat).localPosition().y - 0.5f * Cat::catHeight * s.y / baseScale.y;
    EXPECT_NEAR(bottom, basePos.y - 0.5f * Cat::catHeight, 1e-4f);
    EXPECT_EQ(cat->transform().localScale(), Vector3::One()) << "the body keeps its size";
    EXPECT_EQ(box->size, boxSize) << "and so does its collider";

    std::vector<PopState> now = Pops();
    EXPECT_GT(now[0].alpha, 0.9f) << "the first pop shows";
    engine->Advance(0.25);
    // It drifts up and over towards the coin pill, staying low: on a high tower the cat in play
    // slides just above the score.
    EXPECT_GT(Pops()[0].position.y, rest[0].position.y + 10) << "and rises";
    EXPECT_GT(Pops()[0].position.x, rest[0].position.x + 20) << "towards the coin pill";
    EXPECT_LT(Pops()[0].position.y, rest[0].position.y + LandingFeedback::kPopDriftY + 1);
    engine->Advance(1.0);
    EXPECT_EQ(Skin(cat).localScale(), baseScale) << "settled exactly";
    EXPECT_EQ(Skin(cat).localPosition(), basePos);
    now = Pops();
    EXPECT_EQ(now[0].alpha, 0.0f) << "faded out";
    EXPECT_EQ(now[0].position, rest[0].position) << "back at its start for the next landing";

    // The next landing takes the next pop; leaving the run at once settles everything all the same.
    Cat* second = ch->catInPlay();
    DropAt(0.05f);
    EXPECT_GT(Pops()[1].alpha, 0.9f);
    gh->GUI_ReturnMenu();
    engine->Advance(1.0);
    EXPECT_EQ(Skin(second).localScale(), baseScale);
    EXPECT_EQ(Skin(second).localPosition(), basePos);
    for (const PopState& p : Pops())
        EXPECT_EQ(p.alpha, 0.0f);
}

} // namespace
