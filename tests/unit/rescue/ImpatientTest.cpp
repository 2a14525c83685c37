// The impatient player: taps and Escape during the flashes, the reward's beat and the photo.
#include "RescueFixture.h"

#include "platform/input/Input.h"

using namespace mew;

namespace {

void Escape(Engine& engine) {
    engine.input().QueueKey(Key::Escape);
    engine.RunFrame();
}

TEST_F(RescueTest, EscapeClosesWhatIsOnTopThenLeavesTheGarden) {
    Open();
    rescue->GUI_OpenToyStore();
    Escape(*engine);
    EXPECT_FALSE(rescue->toyStoreUI->activeSelf());
    EXPECT_TRUE(rescue->isOpen()) << "the store closed, the garden stays";
    Rescue(0);
    engine->Advance(0.8);
    Escape(*engine);
    engine->Advance(0.5);
    EXPECT_EQ(rescue->StateName(), "Open") << "the reward closed first";
    Escape(*engine);
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
    Escape(*engine); // during the flash: nothing more
    engine->Advance(1.1);
    EXPECT_FALSE(rescue->isOpen());
    EXPECT_FALSE(rescue->scene->activeSelf());
}

// While the reward grows in its buttons are not there yet: Escape then must not fall through to the
// garden's back button (the card the player is about to see would go with the garden).
TEST_F(RescueTest, EscapeWhileTheRewardGrowsInKeepsItAndTheGarden) {
    Open();
    for (double at : {0.05, 0.2, 0.4}) {
        SCOPED_TRACE(at);
        Place(0);
        Vector2 p = PressToy(0);
        Wiggle(p, 91);
        Finger(0, PointerAction::Up, p);
        ASSERT_TRUE(RunUntil([&] { return rescue->rewardAnimator->GetBool("Open"); }));
        engine->Advance(at);
        Escape(*engine);
        EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::RESCUE);
        EXPECT_TRUE(rescue->isOpen());
        EXPECT_EQ(rescue->StateName(), "Reward");
        engine->Advance(0.6);
        ASSERT_TRUE(rescue->rewardAnimator->GetBool("Open")) << "the reward stays up";
        Escape(*engine); // its buttons are shown: Escape closes the reward
        engine->Advance(0.5);
        EXPECT_EQ(rescue->StateName(), "Open");
        EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::RESCUE);
    }
}

TEST_F(RescueTest, EnteringTwiceOrLeavingDuringTheFlashChangesNothing) {
    ctx.gameHandler->FlagKindOfGame = GameHandler::GAMETYPE::RESCUE;
    rescue->OnEnterRescue();
    engine->Advance(0.2);
    rescue->OnEnterRescue();
    rescue->GUI_BackToRoom();
    EXPECT_TRUE(rescue->flashTransitionImage->raycastTarget) << "the flash takes the taps";
    engine->Advance(0.9);
    EXPECT_TRUE(rescue->isOpen());
    EXPECT_FALSE(rescue->flashTransitionImage->raycastTarget);
    EXPECT_FLOAT_EQ(rescue->flashTransitionImage->color.a, 0);
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::RESCUE);
}

TEST_F(RescueTest, TheRewardsBeatCannotBeLeftAndTheHeldToyIsLetGo) {
    Open();
    Place(0);
    Vector2 p = PressToy(0);
    Wiggle(p, 91);
    ASSERT_EQ(rescue->StateName(), "Reward");
    rescue->GUI_BackToRoom(); // in the second before the panel
    EXPECT_TRUE(rescue->isOpen());
    engine->Advance(1.1);
    EXPECT_TRUE(rescue->rewardAnimator->GetBool("Open"));
    // The finger never lifted, but the toy went away with the reward: its hold is over.
    EXPECT_FALSE(rescue->catToy->isPressed);
    EXPECT_FALSE(rescue->m_isToyActive);
    EXPECT_FALSE(rescue->leavesParticles->isPlaying());
    Finger(0, PointerAction::Up, p); // the late release changes nothing
    EXPECT_EQ(rescue->StateName(), "Reward");
    // Leaving from the open reward closes it with the garden.
    rescue->GUI_BackToRoom();
    engine->Advance(1.1);
    Open();
    EXPECT_EQ(rescue->StateName(), "Open");
    EXPECT_FALSE(rescue->rewardAnimator->GetBool("Open"));
}

} // namespace
