#include "StackingFixture.h"

// Space drops the cat through the tap area and Escape presses the visible back button; both keep the
// buttons' own rules.
TEST_F(StackingTest, SpaceDropsTheCatAndEscapeGoesBack) {
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return ch->canDropCat; }));
    engine->input().QueueKey(mew::Key::Escape); // before the first drop the back button shows
    ASSERT_TRUE(RunUntil([&] { return gh->FlagKindOfGame == GameHandler::GAMETYPE::LOBBY; }, 10));

    StartRun();
    ASSERT_TRUE(RunUntil([&] { return ch->canDropCat; }));
    engine->input().QueueKey(mew::Key::Space);
    engine->RunFrame();
    EXPECT_FALSE(ch->canDropCat); // the cat is falling
    engine->input().QueueKey(mew::Key::Space);
    engine->RunFrame();
    ASSERT_TRUE(RunUntil([&] { return gh->score == 1; }));
    engine->input().QueueKey(mew::Key::Escape); // the back button hides once the run is under way
    for (int i = 0; i < 60; ++i)
        engine->RunFrame();
    EXPECT_EQ(gh->FlagKindOfGame, GameHandler::GAMETYPE::GAMEPLAY);
    EXPECT_EQ(gh->score, 1);
}
