// The pool of cats is built with the scene and stays hidden until a run shows its cats: its wiring is
// still checked when the scene is built, before any cat is ever shown, and a field left empty in many
// cats is named once.
#include "game/stacking/Cat.h"
#include "game/stacking/CatHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Refs.h"
#include "platform/core/Scene.h"

#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class PoolWiringTest : public mewtest::GameSceneFixture {};

TEST_F(PoolWiringTest, AHiddenPoolCatLeftUnwiredIsNamedOnceWhenTheSceneIsBuilt) {
    OpenStore();
    auto unwire = [](mew::Scene& s) {
        for (const char* name : {"Cat_7", "Cat_31"})
            s.Find(name)->GetComponent<Cat>()->landingFeedback = nullptr;
    };
    const char* named = "Cat.landingFeedback is empty: GameScene::BuildLandingFeedback wires it";
    if constexpr (mew::kChecksAbort) {
        EXPECT_DEATH(LoadGame(Localization::Off, {}, unwire), "GameScene::BuildLandingFeedback");
    } else {
        mew::LogCapture log;
        LoadGame(Localization::Off, {}, unwire);
        EXPECT_FALSE(ctx.catHandler->catArray[7]->gameObject().activeSelf()) << "named before it is shown";
        size_t errors = 0;
        for (const auto& e : log.Entries())
            errors += e.level == mew::LogLevel::Error && e.message.find(named) != std::string::npos;
        EXPECT_EQ(errors, 1u);
    }
}

} // namespace
