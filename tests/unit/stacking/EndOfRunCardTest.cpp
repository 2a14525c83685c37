// The end-of-run card tells a completed level from a topple, eases in without moving the panel's
// moment, keeps the run's coin pill out of the way while it shows, and centres its stat rows.
#include "StackingFixture.h"

#include "game/stacking/EndOfRunCard.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace mew;

namespace {

class EndOfRunCardTest : public StackingTest {
protected:
    SceneObject* Find(const char* name) {
        SceneObject* o = FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    bool Shown(const char* name) { return Find(name)->activeInHierarchy(); }
    Transform& Card() { return Find("EndOfRunCard")->transform(); }
    float Alpha() { return Find("EndOfRunCard")->GetComponent<CanvasGroup>()->alpha; }
    // The icon's left edge and the number's right edge, about the row's centre.
    std::pair<float, float> RowSpan(const char* icon, const char* number) {
        RectTransform* i = Find(icon)->GetComponent<RectTransform>();
        RectTransform* n = Find(number)->GetComponent<RectTransform>();
        return {i->anchoredPosition.x - i->sizeDelta.x / 2, n->anchoredPosition.x + n->sizeDelta.x / 2};
    }
};

} // namespace

TEST_F(EndOfRunCardTest, AToppleShowsPlayAgainAndTheCardEasesInWhileTheCoinPillHides) {
    StartRun();
    ASSERT_TRUE(Shown("CoinCounter"));
    DropAt(0);
    DropAt(2.0f);
    ASSERT_TRUE(RunUntil([&] { return go->Game_Over_UI->activeSelf(); }));
    EXPECT_TRUE(Shown("Lbl_EndOfRun_Again"));
    EXPECT_FALSE(Shown("Lbl_EndOfRun_Next"));
    EXPECT_TRUE(Shown("Lbl_GameOver_Title"));
    EXPECT_FALSE(Shown("Lbl_LevelComplete_Title"));
    EXPECT_FALSE(Shown("CoinCounter"));
    // On its way in: smaller, lower and faint; then at rest exactly where it was laid out.
    EXPECT_LT(Card().localScale().x, 1.0f);
    EXPECT_LT(Card().localPosition().y, 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    engine->Advance(EndOfRunCard::kDuration + 0.1);
    EXPECT_EQ(Card().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Card().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Alpha(), 1.0f);

    go->GUI_RestartGame();
    ASSERT_TRUE(RunUntil([&] { return !go->Game_Over_UI->activeSelf(); }, 2));
    EXPECT_TRUE(Shown("CoinCounter")) << "the pill is back for the next run";
}

TEST_F(EndOfRunCardTest, ACompletedLevelShowsNextLevelWithCentredRows) {
    StartRun();
    for (int i = 0; i < 5; ++i)
        DropAt(0.05f);
    ASSERT_TRUE(RunUntil([&] { return go->Game_Over_UI->activeSelf(); }));
    EXPECT_TRUE(Shown("Lbl_EndOfRun_Next"));
    EXPECT_FALSE(Shown("Lbl_EndOfRun_Again"));
    EXPECT_TRUE(Shown("Lbl_LevelComplete_Title"));
    EXPECT_FALSE(Shown("Lbl_GameOver_Title"));
    engine->RunFrame();
    for (const char* digits : {"5", "1234567"}) {
        SCOPED_TRACE(digits);
        gh->lbl_totalScore->SetText(digits);
        engine->RunFrame();
        const auto [left, right] = RowSpan("ScoreIcon", "lbl_totalScore");
        EXPECT_NEAR(left + right, 0, 0.5f) << left << " " << right;
        EXPECT_GT(right - left, 120.0f);
    }
    const auto [left, right] = RowSpan("EndCoinIcon", "lbl_totalCoins");
    EXPECT_NEAR(left + right, 0, 0.5f);
}
