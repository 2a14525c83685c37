#include "StackingFixture.h"

#include "game/core/WorldGeometry.h"
#include "platform/render/Camera.h"

using namespace mew;

namespace {

TEST_F(StackingTest, GameplayGlideEndsExactlyAtItsTargetAndStartsTheRunOnlyAfterwards) {
    cam->transform().SetPosition({3, 2, -10}); // somewhere else: the glide jumps to the lobby first
    cam->MoveToGameplayPosition();
    // The first step places it one step along from its fixed start, wherever it was.
    float span = Vector3::Distance(cam->lobbyPosition, cam->gameplayPosition);
    EXPECT_NEAR(Vector3::Distance(cam->transform().position(), cam->lobbyPosition), span / 20, span * 0.01f);
    int frames = 0;
    while (cam->transform().position() != cam->gameplayPosition && frames < 100) {
        EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
        engine->RunFrame();
        ++frames;
    }
    EXPECT_EQ(cam->transform().position(), cam->gameplayPosition) << "exactly, not within a rounding step";
    EXPECT_NEAR(frames, 20, 1) << "0.333 s at 60 frames per second";
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY) << "the arrival is acted on one step later";
    engine->RunFrame();
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
    EXPECT_TRUE(ch->canDropCat);
}

TEST_F(StackingTest, OverlappingTransitionsAllEndAtTheLatestTarget) {
    cam->RestartCameraPosition();
    gh->score = 1;
    cam->OnCatCollided();
    engine->RunFrame();
    gh->score = 2;
    cam->OnCatCollided();
    engine->RunFrame();
    gh->score = 3;
    cam->OnCatCollided();
    EXPECT_EQ(cam->runningTransitions(), 3);
    engine->Advance(1.0);
    EXPECT_EQ(cam->runningTransitions(), 0);
    EXPECT_EQ(cam->transform().position(), cam->gameplayPosition + cam->moveSteps * 3.0f);
    EXPECT_EQ(cam->transform().position(), cam->actualPosition);
}

TEST_F(StackingTest, LandingAtScoreZeroWaitsAndTheNextGlidesTwoSteps) {
    cam->RestartCameraPosition();
    gh->score = 0;
    cam->OnCatCollided();
    engine->Advance(0.5);
    EXPECT_EQ(cam->transform().position(), cam->gameplayPosition);
    gh->score = 1;
    cam->OnCatCollided();
    engine->Advance(0.5);
    EXPECT_EQ(cam->transform().position().y, cam->gameplayPosition.y + 2 * cam->moveSteps.y);
}

TEST(CameraMovement, GameOverLookDurationGrowsWithWholeTens) {
    const std::pair<int, float> cases[] = {{0, 1},  {9, 1},  {10, 1}, {19, 1},
                                           {20, 2}, {29, 2}, {35, 3}, {100, 10}};
    for (auto [score, seconds] : cases)
        EXPECT_EQ(CameraMovement::GameOverLookDuration(score), seconds) << score;
}

TEST_F(StackingTest, GameOverLookTakesItsTimeSetsSizeFiveAndSettlesOnce) {
    cam->RestartCameraPosition();
    cam->transform().SetPosition({0, 20, -10});
    ctx.camera->orthographicSize = 7.5f;
    gh->score = 25; // two seconds down
    go->SetGameOverState();
    cam->StartGameOverLook();
    EXPECT_TRUE(cam->GameOverLookState);
    engine->Advance(1.5);
    EXPECT_GT(cam->transform().position().y, 1.0f) << "still gliding after 1.5 s";
    engine->Advance(0.55);
    EXPECT_EQ(cam->transform().position(), cam->gameplayPosition);
    EXPECT_EQ(ctx.camera->orthographicSize, 5.0f);
    EXPECT_FALSE(go->Game_Over_UI->activeSelf()) << "0.7 s pause before the settlement";
    engine->Advance(0.75);
    EXPECT_TRUE(go->Game_Over_UI->activeSelf());
    EXPECT_FALSE(cam->GameOverLookState);
    EXPECT_EQ(PlayerPrefsManager::getGameOverCount(), 1);
}

} // namespace

namespace {

class SixtyLandingsTest : public StackingTest {
    void Configure() override { PlayerPrefsManager::SetSavedLevel(20); } // objective 100: no level end
};

// The camera climbs exactly one cat height per landing, so the top of the tower keeps its height on
// the screen however tall it grows (a step off by a few hundredths sinks it out of view in a long run,
// and the pool of 50 cats wraps around on the way).
TEST_F(SixtyLandingsTest, TheTopCatKeepsItsScreenHeightOverSixtyLandings) {
    StartRun();
    std::vector<float> heights;
    for (int landing = 1; landing <= 60; ++landing) {
        DropAt(0);
        ASSERT_FALSE(go->gameOverState) << landing;
        engine->Advance(0.5); // the camera's glide up takes a third of a second
        ASSERT_EQ(cam->runningTransitions(), 0) << landing;
        const Cat* top = ch->catArray[static_cast<size_t>((landing - 1) % CatHandler::MAX_CATS)];
        EXPECT_FLOAT_EQ(top->transform().position().y, WorldGeometry::LandingHeight(landing - 1)) << landing;
        heights.push_back(ctx.camera->WorldToScreenPoint(top->transform().position()).y);
    }
    // The first landing only fills the view's bottom; from the second on the camera follows.
    for (size_t i = 2; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], heights[1], 0.5f) << "landing " << i + 1;
    EXPECT_GT(heights[1], 0.0f);
    EXPECT_LT(heights[1], ctx.camera->screenSize().y);
}

} // namespace
