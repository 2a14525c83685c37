/*
 * Plays scripted runs on the fixture's headless scene and checks what each landing does to the
 * score, coins, sway, pool and level. A run begins with StartRun; each DropAt then waits until a
 * cat can be dropped, places it relative to the one below and returns once it has landed. A wrong
 * landing height, topple or pool index therefore shows up in the handlers' shared state after the
 * drop. The swing and screen-limit tests also call a cat's own methods directly, so that a single
 * step can be measured.
 */
#include "StackingFixture.h"

#include "game/stacking/LevelHandler.h"
#include "platform/render/Camera.h"

using namespace mew;

namespace {

TEST_F(StackingTest, TapsWhileACatFallsOrNoneIsInPlayChangeNothing) {
    StartRun();
    DropAt(0);
    // DropAt returns at the landing, when the next cat may not be ready yet, so wait before
    // reading catInPlay.
    ASSERT_TRUE(RunUntil([&] { return ch->canDropCat; }));
    Cat* second = ch->catInPlay();
    ch->GUI_DropCat();
    float height = second->currentLandingHeight;
    // One cat has landed, so the second aims one cat height above the first.
    EXPECT_FLOAT_EQ(height, Cat::firstLanding + Cat::catHeight);
    // The score changes while it falls only through landings; a second tap must not re-aim it.
    gh->score = 3;
    // The landing height follows the score, so a tap that re-aimed now would give firstLanding + 3
    // * catHeight instead of one height.
    ch->GUI_DropCat();
    ch->GUI_DropCat();
    EXPECT_FLOAT_EQ(second->currentLandingHeight, height);
    EXPECT_FALSE(ch->canDropCat);
}

TEST_F(StackingTest, FirstCatLandsOnTheFloorScoresAndEarnsAndStartsTheSway) {
    StartRun();
    // With no cat below, 0.7 is a plain x position on the floor, not an offset.
    DropAt(0.7f);
    Cat* first = ch->catArray[0];
    EXPECT_EQ(first->transform().position().y, Cat::firstLanding);
    EXPECT_EQ(gh->score, 1);
    EXPECT_EQ(gh->matchCoins, 1);
    EXPECT_TRUE(ch->hasSwingingBegun);
    EXPECT_EQ(ch->currentCatsIndex, 1);
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 0) << "the balance changes only at the settlement";
    EXPECT_EQ(gh->lbl_gameplayCoins->text(), "1");
}

struct LandingCase {
    float offset;
    bool topples;
};

TEST_F(StackingTest, LandingOffsetDecidesCoinOrTopple) {
    // 1.399 and 1.4 sit on either side of the toppling limit, and -1.6 shows that the left side
    // topples too. Smaller offsets, exact or not, all earn the same coin.
    const LandingCase cases[] = {{0.0f, false}, {0.2f, false},   {0.2499f, false}, {-0.25f, false},
                                 {1.0f, false}, {1.399f, false}, {1.4f, true},     {-1.6f, true}};
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.offset);
        // The cases share one scene, so the last case's topple, pool index and score must be
        // cleared before the next run.
        go->RestartStates();
        ch->ResetCurrentCatsIndex();
        gh->ResetScore();
        StartRun();
        DropAt(0);
        DropAt(c.offset);
        EXPECT_EQ(gh->score, 2) << "a toppling cat still scores";
        // The first cat always earns its coin here; the second adds one only if it holds.
        EXPECT_EQ(gh->matchCoins, c.topples ? 1 : 2);
        EXPECT_EQ(go->gameOverState, c.topples);
        if (c.topples) {
            // Toppling releases the whole pool, not just the two cats dropped.
            for (Cat* cat : ch->catArray)
                EXPECT_FALSE(cat->rigidbody2d->frozen());
            EXPECT_EQ(ch->catArray[0]->faceRenderer->sprite, ch->catArray[0]->sprFaces[2]) << "frightened";
        } else {
            EXPECT_EQ(ch->currentCatsIndex, 2);
        }
    }
}

TEST_F(StackingTest, SwingPlacesTheCatBetweenItsExtremesByIndex) {
    Cat* cat = ch->catArray[3];
    // The expected x is 2 + dir * (progress - 0.5) * index / 20, with progress held to 0..1. For
    // index 10 at progress 0 that is 2 - 0.5 * 0.5 = 1.75; progress 2 at index 40 counts as 1 and
    // gives 3.
    struct Case {
        float dir, progress;
        int index;
        float x;
    } cases[] = {{1, 0.5f, 10, 2.0f}, {1, 0, 10, 1.75f}, {1, 1, 10, 2.25f}, {-1, 0, 20, 2.5f},
                 {-1, 1, 20, 1.5f},   {1, 2, 40, 3.0f},  {1, -1, 40, 1.0f}, {1, 1, 0, 2.0f}};
    for (const Case& c : cases) {
        cat->landingPosition = {2, 1, 0};
        cat->Swing({c.dir, 0, 0}, c.progress, c.index);
        EXPECT_FLOAT_EQ(cat->transform().position().x, c.x) << c.index << " " << c.progress;
        EXPECT_FLOAT_EQ(cat->transform().position().y, 1);
    }
}

class TallTowerTest : public StackingTest {
    // Runs before the scene loads, so the run starts with an objective that neither 30 nor 51 cats
    // can reach and end early.
    void Configure() override { PlayerPrefsManager::SetSavedLevel(20); } // objective 100
};

TEST_F(TallTowerTest, ThirtyCatsSwayMoreTheHigherTheyAreAndTheBaseStaysStill) {
    StartRun();
    for (int i = 0; i < 30; ++i)
        DropAt(0);
    // Out-of-range starting values let the first sampled frame set both extremes.
    std::vector<float> minX(30, 1e9f), maxX(30, -1e9f);
    for (int f = 0; f < 60 * 5; ++f) {
        engine->RunFrame();
        for (int k = 0; k < 30; ++k) {
            float x = ch->catArray[static_cast<size_t>(k)]->transform().position().x;
            minX[k] = std::min(minX[k], x);
            maxX[k] = std::max(maxX[k], x);
        }
    }
    EXPECT_EQ(maxX[0] - minX[0], 0.0f);
    // Full width is twice the half-swing: cat 1 covers 0.05 units and cat 29 covers 1.45. The
    // tolerance allows for frames that miss the exact extreme.
    EXPECT_NEAR(maxX[1] - minX[1], 2 * (1 / 20.0f) * 0.5f, 0.01f);
    EXPECT_NEAR(maxX[29] - minX[29], 2 * (29 / 20.0f) * 0.5f, 0.02f);
    for (int k = 2; k < 30; ++k)
        EXPECT_GT(maxX[k] - minX[k], maxX[k - 1] - minX[k - 1]);
}

TEST_F(TallTowerTest, The51stCatIsPoolCatZeroJudgedAgainstPoolCat49) {
    for (Cat* c : ch->catArray)
        c->maxSwingDistance = 0; // keep every cat where it landed
    StartRun();
    // These drops use pool cats 0 to 48; the next one takes 49, the last in the pool, after which
    // the index wraps to 0.
    for (int i = 0; i < 49; ++i)
        DropAt(0);
    DropAt(1.3f); // cat 49 lands 1.3 right of cat 48: no topple
    ASSERT_FALSE(go->gameOverState);
    ASSERT_TRUE(RunUntil([&] { return ch->canDropCat; }));
    EXPECT_EQ(ch->currentCatsIndex, 0);
    EXPECT_EQ(ch->catInPlay(), ch->catArray[0]);
    EXPECT_EQ(ch->catBelow(), ch->catArray[49]);
    EXPECT_FALSE(ch->catArray[0]->wasCollision) << "the reused cat was reset";
    // 1.3 right of cat 49 is 2.6 from cat 48: only the comparison with cat 49 keeps the tower up.
    DropAt(1.3f);
    EXPECT_FALSE(go->gameOverState);
    EXPECT_EQ(gh->score, 51);
    // Height comes from the 50 cats landed before it, not from its pool index, which is 0 again.
    EXPECT_FLOAT_EQ(ch->catArray[0]->transform().position().y, Cat::firstLanding + 50 * Cat::catHeight);
    EXPECT_EQ(ch->currentCatsIndex, 1);
}

TEST_F(StackingTest, FifthCatCompletesLevelOneAndThePanelComesLater) {
    StartRun();
    for (int i = 0; i < 5; ++i)
        DropAt(0.1f);
    EXPECT_EQ(PlayerPrefsManager::GetSavedLevel(), 1) << "the level is raised with the coins";
    EXPECT_EQ(gh->lbl_scoreText->text(), "5/5");
    EXPECT_TRUE(go->gameOverState);
    EXPECT_FALSE(go->Game_Over_UI->activeSelf());
    // Completion sets gameOverState at once, but the panel, coins and new level wait for the
    // settlement, which falls between 1.4 and 1.6 seconds later.
    engine->Advance(1.4);
    EXPECT_FALSE(go->Game_Over_UI->activeSelf());
    engine->Advance(0.2);
    EXPECT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 5);
    EXPECT_EQ(PlayerPrefsManager::GetSavedLevel(), 2);
    EXPECT_EQ(gh->lbl_totalScore->text(), "5");
    go->GUI_RestartGame();
    EXPECT_EQ(gh->lbl_scoreText->text(), "0/10");
}

} // namespace

namespace {

TEST_F(StackingTest, CatInPlayStaysBetweenTheLimitsAndTurnsBackAtThem) {
    StartRun();
    Cat* cat = ch->catInPlay();
    Camera* camera = Camera::main();
    cat->transform().SetPosition({ch->ext_Min, cat->transform().position().y, 0});
    cat->speed = -cat->multiplierSpeed;
    // Called directly so that exactly one step passes, with no frame timing in between.
    cat->FixedUpdate(); // one physics step
    EXPECT_NEAR(camera->WorldToViewportPoint(cat->transform().position()).x, 0.1f, 1e-4f);
    EXPECT_GT(cat->speed, 0) << "heading left at the limit, it turns back";
    float x = cat->transform().position().x;
    cat->FixedUpdate();
    EXPECT_NEAR(cat->transform().position().x, x + 0.1f, 1e-4f) << "5 units per second";
    // A long way right: held at 0.9 of the screen.
    for (int i = 0; i < 200; ++i) {
        // At 5 units per second, 200 frames carry the cat about 16 units, so the limits are tested
        // during ordinary play too.
        engine->RunFrame();
        float vx = camera->WorldToViewportPoint(cat->transform().position()).x;
        ASSERT_GE(vx, 0.1f - 1e-4f);
        ASSERT_LE(vx, 0.9f + 1e-4f);
    }
}

} // namespace
