// Scripts and the game's own lookups find objects by name (the tutorial's hide list, the stages'
// pointers, `tap` by name): two objects of one scene under the same name make the first one win,
// whichever it is. Every scene the game builds keeps its names unique, together with the objects that
// survive scene changes.
#include "unit/startup/StartupFixture.h"

#include "game/presentation/LocalizationManager.h"
#include "game/scenes/FirstScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneOnline.h"
#include "game/scenes/LoadingScene.h"
#include "platform/net/Config.h"

#include <map>

using namespace mew;

namespace {

class SceneNames : public StartupTest {
protected:
    // Names used more than once by the live objects of the active and the persistent scene.
    std::map<std::string, int> Duplicates() {
        std::map<std::string, int> count;
        for (Scene* s : {engine->scenes().activeScene(), &engine->scenes().persistentScene()})
            if (s)
                for (const auto& o : s->objects())
                    if (!o->destroyed()) ++count[o->name()];
        std::map<std::string, int> twice;
        for (const auto& [name, n] : count)
            if (n > 1) twice[name] = n;
        return twice;
    }
};

TEST_F(SceneNames, NoSceneTheGameBuildsHasTwoObjectsOfOneName) {
    Config config;
    engine->scenes().RegisterScene(FirstScene::kBuildIndex, "FirstScene",
                                   [](SceneLoad& load) { FirstScene::Build(load, "token"); });
    engine->scenes().RegisterScene(LoadingScene::kBuildIndex, "LoadingScene",
                                   [this](SceneLoad& load) { LoadingScene::Build(load, *store); });
    engine->scenes().RegisterScene(GameScene::kBuildIndex, "GameScene", [&config](SceneLoad& load) {
        GameScene::Build(load);
        BuildOnlineServices(load.scene(), config);
    });
    for (int index : {FirstScene::kBuildIndex, LoadingScene::kBuildIndex, GameScene::kBuildIndex}) {
        SCOPED_TRACE("build index " + std::to_string(index));
        engine->scenes().LoadScene(index);
        Frames(2);
        ASSERT_EQ(activeIndex(), index);
        for (const auto& [name, n] : Duplicates())
            ADD_FAILURE() << n << " objects are named " << name;
    }
}

} // namespace
