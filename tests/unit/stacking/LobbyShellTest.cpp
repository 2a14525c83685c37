#include "StackingFixture.h"

#include "game/presentation/StarParticles.h"
#include "game/rescue/CatRescueHandler.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/ShellState.h"
#include "game/shell/GUI_Handler.h"
#include "platform/core/Automation.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiAutomation.h"

#include <nlohmann/json.hpp>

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

class ReturningLobbyTest : public StackingTest {
protected:
    void Configure() override {
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        // Spun today, so the daily wheel does not open over the lobby.
        PlayerPrefsManager::SetDailyWheelDate();
        PlayerPrefsManager::SetDailyWheelCooldown(86400);
    }
    bool Tap(const char* name) {
        auto answer =
            nlohmann::json::parse(automation->Execute(nlohmann::json{{"cmd", "tap"}, {"name", name}}.dump()));
        if (!answer.value("ok", false)) lastError = answer.dump();
        return answer.value("ok", false);
    }
    std::unique_ptr<mew::Automation> automation;
    std::string lastError;
};

// However quickly a second tap follows the first (on the cat, the Play button or one of each), exactly
// one run starts: the cat in play is live and drops, and the way back leads to the next.
TEST_F(ReturningLobbyTest, ASecondTapNeverStartsASecondRun) {
    mew::InstallUiAutomation();
    automation = std::make_unique<mew::Automation>(*engine);
    const std::pair<const char*, const char*> pairs[] = {{"LobbyCat", "LobbyCat"},
                                                         {"btnToGameplay", "btnToGameplay"},
                                                         {"LobbyCat", "btnToGameplay"},
                                                         {"btnToGameplay", "LobbyCat"}};
    for (const auto& [first, second] : pairs)
        for (int frames = 0; frames <= 36; frames += 2) {
            const std::string what =
                std::string(first) + " then " + second + " after " + std::to_string(frames) + " frames";
            ASSERT_TRUE(RunUntil([&] { return cam->RestsAtLobby(); })) << what;
            ASSERT_TRUE(Tap(first)) << what << lastError;
            for (int i = 0; i < frames; ++i)
                engine->RunFrame();
            Tap(second); // may be off the screen by now
            ASSERT_TRUE(RunUntil([&] { return gh->FlagKindOfGame == GameHandler::GAMETYPE::GAMEPLAY; }, 3))
                << what;
            engine->Advance(1.0); // a second start would have happened by now
            ASSERT_TRUE(ch->canDropCat) << what;
            ASSERT_EQ(ActiveCats(), 1) << what;
            ASSERT_TRUE(ch->catInPlay()->gameObject().activeSelf()) << what;
            ASSERT_TRUE(ch->catInPlay()->isActive) << what; // a second bring-in switches it off again
            DropAt(0);
            ASSERT_EQ(gh->GetScore(), 1) << what;
            gh->GUI_ReturnMenu();
            ASSERT_TRUE(RunUntil([&] { return gh->FlagKindOfGame == GameHandler::GAMETYPE::LOBBY; }, 3))
                << what;
            // The title shows again before the camera is back: taps then must not start a run either.
            Tap("btnToGameplay");
            engine->RunFrame();
            EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY) << what;
        }
}

// The cat's or the room button's punch is the way out of the lobby: a window, jar or album tapped
// during it is ignored, so the player arrives in one place with nothing of the lobby open over it
// (before, the window opened the rescue over the run, or over the room with the camera there).
TEST_F(ReturningLobbyTest, ATapOnTheLobbyWhileLeavingItOpensNothingOverWhereThePlayerGoes) {
    mew::InstallUiAutomation();
    automation = std::make_unique<mew::Automation>(*engine);
    PlayerPrefsManager::setPlayerCoins(0);               // an empty jar opens the treat store
    PlayerPrefsManager::SetPlayerFinishedRoomTutorial(); // the room is left at once, not toured
    for (const char* leave : {"LobbyCat", "btnToRoom"})
        for (const char* other : {"LobbyWindow", "TreatsJar", "PhotoAlbum", "btnAlbum", "btnSettings"})
            for (int frames = 0; frames <= 14; frames += 2) {
                const std::string what =
                    std::string(leave) + " then " + other + " after " + std::to_string(frames) + " frames";
                ASSERT_TRUE(RunUntil([&] { return cam->RestsAtLobby(); })) << what;
                ASSERT_TRUE(Tap(leave)) << what << lastError;
                for (int i = 0; i < frames; ++i)
                    engine->RunFrame();
                Tap(other);
                const auto goal = std::string(leave) == "LobbyCat" ? GameHandler::GAMETYPE::GAMEPLAY
                                                                   : GameHandler::GAMETYPE::ROOM;
                ASSERT_TRUE(RunUntil([&] { return gh->FlagKindOfGame == goal; }, 4)) << what;
                engine->Advance(0.5); // anything opened on the way would show by now
                EXPECT_FALSE(ctx.catRescueHandler->isOpen()) << what;
                EXPECT_EQ(nlohmann::json(ShellState())["popups"], nlohmann::json::array()) << what;
                if (goal == GameHandler::GAMETYPE::GAMEPLAY)
                    gh->GUI_ReturnMenu();
                else
                    ctx.roomHandler->GUI_GoToLobby();
            }
}

// On the way back from a run (the half second before the glide, then the glide) the coin store's
// button opens nothing: the store would hang over the lobby the camera is still gliding to. At rest it
// opens.
TEST_F(ReturningLobbyTest, TheCoinStoreWaitsForTheGlideBackFromARun) {
    mew::InstallUiAutomation();
    automation = std::make_unique<mew::Automation>(*engine);
    int midGlide = 0; // taps on the shown button before the camera came to rest
    for (int frames = 0; frames <= 60; frames += 4) {
        const std::string what = "after " + std::to_string(frames) + " frames";
        ASSERT_TRUE(Tap("LobbyCat")) << what << lastError;
        ASSERT_TRUE(RunUntil([&] {
            return gh->FlagKindOfGame == GameHandler::GAMETYPE::GAMEPLAY && ch->canDropCat;
        })) << what;
        ASSERT_TRUE(Tap("goLobbyButton")) << what << lastError;
        for (int i = 0; i < frames; ++i)
            engine->RunFrame();
        const bool resting = cam->RestsAtLobby();
        if (ctx.guiHandler->btnStore->activeInHierarchy() && Tap("btnStore") && !resting) ++midGlide;
        engine->RunFrame();
        EXPECT_EQ(ctx.guiHandler->coinStoreObj->activeSelf(), resting) << what;
        ctx.guiHandler->GUI_CloseCoinStore();
        ASSERT_TRUE(RunUntil([&] { return cam->RestsAtLobby(); })) << what;
    }
    EXPECT_GE(midGlide, 3);
    ASSERT_TRUE(Tap("btnStore"));
    engine->RunFrame();
    EXPECT_TRUE(ctx.guiHandler->coinStoreObj->activeSelf()) << "at rest";
}

} // namespace
