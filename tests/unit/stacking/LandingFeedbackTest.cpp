// A landing squashes the landed cat's drawn sprites (never its body or collider) and pops a "+1" beside
// the score; both settle back exactly, also when the player leaves the run at once.
#include "unit/stacking/StackingFixture.h"

#include "game/stacking/LandingFeedback.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {

// Checks what a landing does to the picture by reading the live scene objects. Snapshots of the
// pops and of the cat's skin transform are taken at rest, a drop is made, and later readings are
// compared with them, so the resting values must be read before the first drop. Label pointers in
// a snapshot stay live while position and alpha are copies, which is why the tests take a new
// snapshot after time has passed. A second fixture builds a tall tower and follows one pop frame
// by frame against the rectangles around it.
struct PopState {
    Label* label;
    Vector2 position;
    float alpha;
};

class LandingFeedbackTest : public StackingTest {
protected:
    // Objects that are not found are skipped, so an index equals the pop's number only when all
    // kPops exist; the first test asserts that size before it indexes.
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
    // The skin has its own transform apart from the cat's, so the squash can be measured here
    // while the cat's own scale stays at one.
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
    // Held from before the drop, because catInPlay() gives the next cat later on.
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
    // With the height at 0.8 of its base, half the cat is 0.4 of catHeight instead of 0.5, so the
    // skin must sit 0.1 of catHeight lower to keep the same bottom edge.
    EXPECT_NEAR(bottom, basePos.y - 0.5f * Cat::catHeight, 1e-4f);
    EXPECT_EQ(cat->transform().localScale(), Vector3::One()) << "the body keeps its size";
    EXPECT_EQ(box->size, boxSize) << "and so does its collider";

    std::vector<PopState> now = Pops();
    EXPECT_GT(now[0].alpha, 0.9f) << "the first pop shows";
    engine->Advance(0.25);
    EXPECT_GT(Pops()[0].position.y, rest[0].position.y + 10) << "and rises";
    EXPECT_LT(Pops()[0].position.y, rest[0].position.y + LandingFeedback::kPopDriftY + 1);
    engine->Advance(1.0);
    // Compared for equality, not nearness, so even a small leftover of the squash fails.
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
    // The second cat is held against the first one's resting values, which relies on both skins
    // resting at the same local scale and position.
    EXPECT_EQ(Skin(second).localScale(), baseScale);
    EXPECT_EQ(Skin(second).localPosition(), basePos);
    for (const PopState& p : Pops())
        EXPECT_EQ(p.alpha, 0.0f);
}

class TallTowerFeedbackTest : public LandingFeedbackTest {
protected:
    void Configure() override { PlayerPrefsManager::SetSavedLevel(20); } // objective 100: no level end
};

TEST_F(TallTowerFeedbackTest, APopStaysOpaqueAndClearOfTheCatInPlayAndTheScoreOnATallTower) {
    StartRun();
    for (int i = 0; i < 14; ++i)
        DropAt(0);
    // Drawn rect of a cat (its skin sprite) in canvas units.
    Canvas* canvas = Pops()[0].label->gameObject().GetComponent<RectTransform>()->canvas();
    ASSERT_NE(canvas, nullptr);
    // Scales the sprite to world size, finds its corners from the pivot, then projects both. A
    // width of 2 with pivot 0.5 at x 3 spans 2 to 4. The min and fabs keep the rectangle positive
    // whichever way an axis runs after projection.
    auto catRect = [&](Cat* c) {
        SpriteRenderer* r = c->skinsRenderer;
        const Vector3 k = r->transform().lossyScale();
        const Vector2 size{r->DrawSize().x * k.x, r->DrawSize().y * k.y};
        const Vector2 pivot = r->sprite ? r->sprite->pivot : Vector2{0.5f, 0.5f};
        const Vector3 p = r->transform().position();
        const Vector3 lo{p.x - pivot.x * size.x, p.y - pivot.y * size.y, 0};
        const Vector3 hi{lo.x + size.x, lo.y + size.y, 0};
        const Vector3 sa = Camera::main()->WorldToScreenPoint(lo),
                      sb = Camera::main()->WorldToScreenPoint(hi);
        const Vector2 a = canvas->ScreenToCanvas({sa.x, sa.y}), b = canvas->ScreenToCanvas({sb.x, sb.y});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    // Strict comparisons, so rectangles that only touch do not overlap: one ending at 10 and one
    // starting at 10 are clear.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    const Rect level = gh->lbl_levelTitle->gameObject().GetComponent<RectTransform>()->CanvasRect();
    const Rect score = gh->lbl_scoreText->gameObject().GetComponent<RectTransform>()->CanvasRect();
    DropAt(0);
    const float cameraBefore = Camera::main()->transform().position().y;
    Label* pop = nullptr;
    // If several pops are visible, the last in order is the one followed.
    for (const PopState& p : Pops())
        if (p.alpha > 0) pop = p.label;
    ASSERT_NE(pop, nullptr);
    // Frame by frame through the pop's life, while the camera steps up and the next cat comes in.
    float t = 0;
    // The loop normally ends when alpha reaches zero; the cap of twice kPopSeconds stops it if the
    // pop does not fade.
    for (; t < 2 * LandingFeedback::kPopSeconds && pop->color.a > 0; t += 1.0f / 60) {
        SCOPED_TRACE(t);
        const Rect r = pop->gameObject().GetComponent<RectTransform>()->CanvasRect();
        // Frames where the pop is practically without width are left out, the opacity checks
        // included.
        if (r.width > 1) {
            EXPECT_FALSE(overlap(r, level)) << "clear of the level line";
            EXPECT_FALSE(overlap(r, score)) << "and of the score";
            Cat* next = ch->catInPlay();
            // A cat that has already collided is part of the tower, so only one still waiting or
            // falling is tested.
            if (next && next->gameObject().activeInHierarchy() && !next->wasCollision) {
                EXPECT_FALSE(overlap(r, catRect(next))) << "and of the cat in play";
            }
            // Never half transparent: an outlined "+1" at half alpha reads as a grey blur.
            EXPECT_EQ(pop->color.a, 1.0f);
            EXPECT_EQ(pop->outlineColor.a, 1.0f);
        }
        engine->RunFrame();
    }
    // The tolerance of 0.1 s is six steps of the loop on either side.
    EXPECT_GT(t, LandingFeedback::kPopSeconds - 0.1f) << "it showed for its whole time, opaque";
    EXPECT_LT(t, LandingFeedback::kPopSeconds + 0.1f) << "and then went";
    EXPECT_GT(Camera::main()->transform().position().y, cameraBefore + 0.3f)
        << "the camera climbed meanwhile";
}

} // namespace
