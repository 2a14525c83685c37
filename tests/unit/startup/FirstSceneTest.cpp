// Scene 0 holds the game until every SDK dependency is ready, then loads scene 1.
#include "StartupFixture.h"

#include "game/scenes/FirstScene.h"
#include "game/shell/AdSdkDependency.h"
#include "game/shell/DependenciesHandler.h"
#include "game/store/AttributionHandler.h"
#include "platform/core/Log.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {

// Scene 0 with the given number of dependencies that report ready only when told; scene 1 notes the
// game time at which its load began (its builder runs in the frame the load starts).
class DependencyGate : public StartupTest {
protected:
    void Build(int count) {
        engine->scenes().RegisterScene(0, "First", [this, count](SceneLoad& load) {
            auto* handler =
                load.scene().CreateObject("DependenciesHandler")->AddComponent<DependenciesHandler>();
            for (int i = 0; i < count; ++i) {
                deps.push_back(
                    load.scene().CreateObject("Dep" + std::to_string(i))->AddComponent<Dependency>());
                handler->dependencies.push_back(deps.back());
            }
        });
        engine->scenes().RegisterScene(1, "Loading", [this](SceneLoad&) { loadBeganAt = Time::time(); });
        engine->scenes().LoadScene(0);
    }
    std::vector<Dependency*> deps;
    double loadBeganAt = -1;
};

} // namespace

TEST_F(DependencyGate, NoDependenciesLoadsTheNextSceneAfterHalfASecond) {
    Build(0);
    ASSERT_TRUE(RunUntil([&] { return loadBeganAt >= 0; }));
    EXPECT_NEAR(loadBeganAt, 0.5, 2.0 / 60);
    Frames(2);
    EXPECT_EQ(activeIndex(), 1);
}

TEST_F(DependencyGate, WaitsForTheLastDependencyAndLoadsSoonAfter) {
    Build(2);
    deps[0]->SetReady();
    Frames(300); // five seconds with one dependency still pending: no time-out
    EXPECT_LT(loadBeganAt, 0);
    EXPECT_EQ(activeIndex(), 0);

    deps[1]->SetReady();
    const double readyAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return loadBeganAt >= 0; }));
    // The next count, one more 0.1 s wait, then 0.25 s (plus up to a frame of slack each way).
    EXPECT_GE(loadBeganAt - readyAt, 0.35 - 1.0 / 60);
    EXPECT_LE(loadBeganAt - readyAt, 0.45 + 1.0 / 60);
}

TEST_F(StartupTest, SplashSceneStartsTheAttributionSdkAndLoadsTheLoadingScene) {
    const std::string token = "a1b2c3d4e5f6";
    LogCapture log;
    bool loadingBuilt = false;
    engine->scenes().RegisterScene(0, "FirstScene", [&](SceneLoad& load) { FirstScene::Build(load, token); });
    engine->scenes().RegisterScene(1, "LoadingScene", [&](SceneLoad&) { loadingBuilt = true; });
    engine->scenes().LoadScene(0);
    Frames(2);
    auto* dep = FindObject("AdSdkDependency")->GetComponent<AdSdkDependency>();
    EXPECT_TRUE(dep->IsReady());
    // The splash's version label found the label on its own object.
    EXPECT_EQ(FindObject("VersionText")->GetComponent<Label>()->text(), "1.0.0");
    auto* sdkObject = FindObject("AttributionSdk");
    ASSERT_NE(sdkObject, nullptr);
    auto* sdk = sdkObject->GetComponent<AttributionSdk>();
    ASSERT_TRUE(sdk->started());
    EXPECT_EQ(sdk->config().appToken, token);
    EXPECT_EQ(sdk->config().environment, AttributionConfig::Environment::Production);
    EXPECT_EQ(sdk->config().logLevel, AttributionConfig::LogLevel::Info);
    EXPECT_TRUE(sdk->config().allowSuppressLogLevel);
    EXPECT_TRUE(sdk->config().sendInBackground);

    ASSERT_TRUE(RunUntil([&] { return activeIndex() == 1; }));
    EXPECT_TRUE(loadingBuilt);
    // The SDK's object outlives the splash; the token never reached the log.
    EXPECT_NE(FindObject("AttributionSdk"), nullptr);
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find(token), std::string::npos) << e.message;
}

TEST_F(StartupTest, AttributionSdkRefusesMissingMalformedOrRepeatedStarts) {
    LogCapture log;
    engine->scenes().RegisterScene(0, "S", [](SceneLoad&) {});
    engine->scenes().LoadScene(0);
    struct Case {
        const char* token;
        bool starts;
    } cases[] = {{"", false},
                 {"A1B2C3D4E5F6", false},
                 {"short", false},
                 {"a1b2c3d4e5f6g", false},
                 {"zz99yy88xx77", true}};
    for (const auto& c : cases) {
        auto* sdk = CreateObject("Sdk")->AddComponent<AttributionSdk>();
        EXPECT_EQ(sdk->StartSdk(AttributionHandler::MakeConfig(c.token)), c.starts) << c.token;
        EXPECT_EQ(sdk->started(), c.starts) << c.token;
        if (c.starts) {
            EXPECT_FALSE(sdk->StartSdk(AttributionHandler::MakeConfig(c.token)));
        }
        EXPECT_EQ(sdk->eventsSent(), 0);
    }
    for (const auto& e : log.Entries())
        for (const auto& c : cases)
            if (*c.token) {
                EXPECT_EQ(e.message.find(c.token), std::string::npos) << e.message;
            }
}
