#include "StackingFixture.h"

#include "game/core/GUI_Handler.h"
#include "game/presentation/StarParticles.h"
#include "game/room/RoomHandler.h"
#include "platform/core/SceneObject.h"

using namespace mew;

namespace {

TEST_F(StackingTest, NavigationFollowsTheTutorialAndTheRun) {
    GUI_Handler* gui = ctx.guiHandler;
    SceneObject* play = gui->btnToGameplay;
    ASSERT_NE(play, nullptr);
    gui->GoToGameplay();
    EXPECT_FALSE(play->activeSelf());
    gui->GoToLobby(); // a fresh install is still in the first-time tutorial: the play button stays
    EXPECT_FALSE(play->activeSelf());
    PlayerPrefsManager::SetPlayerFinishedTutorial();
    gui->GoToLobby();
    EXPECT_TRUE(play->activeSelf());
}

TEST_F(StackingTest, TappingTheLobbyCatFinishesTheTutorialAndGlidesToTheRun) {
    ASSERT_FALSE(PlayerPrefsManager::hasPlayerFinishedTutorial());
    ctx.roomHandler->GUI_OnCatTapped();
    ctx.roomHandler->GUI_OnCatTapped(); // during the punch: locked
    EXPECT_FALSE(PlayerPrefsManager::hasPlayerFinishedTutorial()) << "acts when the punch ends";
    engine->Advance(0.3);
    EXPECT_TRUE(PlayerPrefsManager::hasPlayerFinishedTutorial());
    EXPECT_FALSE(ctx.guiHandler->btnToGameplay->activeSelf());
    engine->Advance(0.4);
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
    EXPECT_EQ(ActiveCats(), 1) << "one run started, not two";
}

TEST_F(StackingTest, StarsWaitAtTheSkysEdgeAndThenClimbWithTheCamera) {
    SceneObject* stars = ctx.scene->Find("StarParticles");
    ASSERT_NE(stars, nullptr);
    cam->RestartCameraPosition();
    engine->Advance(0.1);
    EXPECT_FLOAT_EQ(stars->transform().position().y, StarParticles::kMinY);
    cam->transform().SetPosition({0, 60, -10});
    engine->RunFrame();
    EXPECT_FLOAT_EQ(stars->transform().position().y, 60);
    EXPECT_FLOAT_EQ(stars->transform().position().x, 0);
    cam->transform().SetPosition({0, 30, -10});
    engine->RunFrame();
    EXPECT_FLOAT_EQ(stars->transform().position().y, StarParticles::kMinY);
}

} // namespace
