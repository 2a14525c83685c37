// Scene 1: the language from the system, the wait for the localization service, the single load of
// the game scene with its progress bar, and the consent gate in front of the game scene.
#include "StartupFixture.h"

#include "game/presentation/LocalizationManager.h"
#include "game/scenes/LoadingScene.h"
#include "game/shell/LoadingHandler.h"
#include "platform/core/Log.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;

namespace {

// Notes the progress image's fill after each frame's updates (the last one is the activation frame's).
class FillProbe : public Component {
public:
    explicit FillProbe(std::vector<float>* out) : m_out(out) {}
    void LateUpdate() override { m_out->push_back(gameObject().GetComponent<Image>()->fillAmount); }

private:
    std::vector<float>* m_out;
};

class LoadingSceneTest : public StartupTest {
protected:
    // Scene 1 is the real loading scene; scene 2 builds in `steps` weighted steps and counts its builds.
    void Start(const char* systemLanguage, int steps = 6) {
        Application::SetSystemLanguageOverride(systemLanguage);
        engine->scenes().RegisterScene(1, "LoadingScene",
                                       [this](SceneLoad& load) { LoadingScene::Build(load, *store); });
        engine->scenes().RegisterScene(2, "GameScene", [this, steps](SceneLoad& load) {
            ++gameSceneBuilds;
            for (int i = 0; i < steps; ++i)
                load.AddStep(1.0f, [] {});
        });
        engine->scenes().LoadScene(1);
    }
    ConsentDialog* dialog() { return FindObject("ConsentDialog")->GetComponent<ConsentDialog>(); }
    void Tap(const char* name) {
        SceneObject* o = FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        o->GetComponent<Button>()->Click();
        Frames(1);
    }
    int gameSceneBuilds = 0;
};

} // namespace

TEST_F(LoadingSceneTest, SystemLanguagePicksTheTextsAndTheConsentTranslation) {
    struct Case {
        const char* system;
        int stored;   // LANGUAGE_KEY before the launch
        int expected; // after it
        const ConsentTexts* consent;
        const char* info; // what the log says of the language, or null for nothing
    } cases[] = {
        {"es", 0, 1, &ConsentTexts::Spanish(), nullptr},
        {"en", 1, 0, &ConsentTexts::English(), nullptr},
        // Another language: the stored choice and the texts stay as they were, which is no error.
        {"de", 1, 1, &ConsentTexts::English(),
         "System language \"de\" is neither English nor Spanish: keeping the stored language, Spanish (es)"},
        {"fr", 0, 0, &ConsentTexts::English(),
         "System language \"fr\" is neither English nor Spanish: keeping the stored language, English (en)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        TearDown();
        SetUp();
        store->SetInt(PlayerPrefsManager::LANGUAGE_KEY, c.stored);
        LogCapture log;
        Start(c.system);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        if (c.info) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.info));
        } else {
            EXPECT_FALSE(log.Contains(LogLevel::Info, "System language"));
        }
        EXPECT_EQ(store->GetInt(PlayerPrefsManager::LANGUAGE_KEY, -9), c.expected);
        EXPECT_EQ(static_cast<int>(LocalizationManager::Instance->getLang()), c.expected);
        EXPECT_EQ(store->GetInt(PlayerPrefsManager::INITIAL_LANG_SELECTED, -1), 1);
        EXPECT_EQ(dialog()->translation(), *c.consent);
    }
}

TEST_F(LoadingSceneTest, WaitsForTheLocalizationServiceCreatedFramesLater) {
    Application::SetSystemLanguageOverride("es");
    // The loading scene without its localization service, which comes later.
    engine->scenes().RegisterScene(1, "Loading", [this](SceneLoad& load) {
        auto* version = load.scene().CreateObject("txtVersion")->AddComponent<Label>();
        SceneObject* panel = load.scene().CreateObject("languageSelection");
        auto* handler = load.scene().CreateObject("LoadingHandler")->AddComponent<LoadingHandler>();
        handler->txtVersion = version;
        handler->languageSelection = panel;
        handler->img_Loading = load.scene().CreateObject("img_Loading")->AddComponent<Image>();
        handler->langEN = &ConsentTexts::English();
        handler->langES = &ConsentTexts::Spanish();
        ConsentDialogDesc consent;
        consent.store = store.get();
        handler->consentDialog = ConsentDialog::Create(load.scene(), consent);
    });
    engine->scenes().RegisterScene(2, "Game", [](SceneLoad&) {});
    engine->scenes().LoadScene(1);
    Frames(10);
    LoadingHandler* handler = LoadingHandler::Instance;
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->loadStarted());
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::INITIAL_LANG_SELECTED, -1), -1);
    EXPECT_EQ(FindObject("txtVersion")->GetComponent<Label>()->text(), "");
    EXPECT_TRUE(FindObject("languageSelection")->activeSelf());

    CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    Frames(1); // the wait looks again at the end of this frame and runs the whole sequence at once
    EXPECT_TRUE(handler->loadStarted());
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::INITIAL_LANG_SELECTED, -1), 1);
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::LANGUAGE_KEY, -1), 1);
    EXPECT_EQ(FindObject("txtVersion")->GetComponent<Label>()->text(), "1.0.0");
    EXPECT_FALSE(FindObject("languageSelection")->activeSelf());
}

TEST_F(LoadingSceneTest, LoadsTheGameSceneOnceWhileTheBarFillsToFull) {
    store->SetInt(ConsentDialog::UNDERAGE_KEY, 0); // answered on an earlier launch
    Start("en", 8);
    std::vector<float> fills;
    FindObject("img_Loading")->AddComponent<FillProbe>(&fills);
    for (int i = 0; i < 600 && activeIndex() == 1; ++i) {
        LoadingHandler::Instance->GUI_SelectLanguage(1); // the panel's buttons do not start a second load
        engine->RunFrame();
    }
    ASSERT_EQ(activeIndex(), 2);
    EXPECT_EQ(gameSceneBuilds, 1);
    ASSERT_GT(fills.size(), 3u);
    EXPECT_EQ(fills.front(), 0.0f);
    EXPECT_EQ(fills.back(), 1.0f);
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i], fills[i - 1]) << i;
    EXPECT_GT(std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0 && f < 1; }), 2);
    // The localization service came along into the game scene.
    ASSERT_NE(LocalizationManager::Instance, nullptr);
    EXPECT_EQ(static_cast<int>(LocalizationManager::Instance->getLang()), 1);
}

TEST_F(LoadingSceneTest, FirstLaunchHoldsTheGameSceneUntilConsentIsAnswered) {
    Start("es");
    Frames(60);
    ASSERT_TRUE(dialog()->IsShowing());
    EXPECT_TRUE(FindObject("ConsentAgePage")->activeSelf());
    EXPECT_FALSE(FindObject("ConsentTermsPage")->activeSelf());
    EXPECT_EQ(FindObject("ConsentTitle")->GetComponent<Label>()->text(), ConsentTexts::Spanish().title);

    Frames(300); // the game scene is built behind the dialog, but it does not take over
    EXPECT_EQ(activeIndex(), 1);
    EXPECT_EQ(FindObject("img_Loading")->GetComponent<Image>()->fillAmount, 1.0f);
    EXPECT_FALSE(FindObject("ConsentAcceptButton")->activeInHierarchy()); // until the age is answered
    dialog()->GUI_AcceptTerms();
    Frames(1);
    EXPECT_EQ(activeIndex(), 1);
    EXPECT_FALSE(store->HasKey(ConsentDialog::UNDERAGE_KEY));
}

TEST_F(LoadingSceneTest, ConsentAnswerIsStoredAndTheGameSceneFollows) {
    struct Case {
        const char* button;
        int stored;
    } cases[] = {{"ConsentAdultButton", 0}, {"ConsentUnderageButton", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        Start("en");
        Frames(60);
        ASSERT_TRUE(dialog()->IsShowing());
        Tap(c.button);
        EXPECT_FALSE(store->HasKey(ConsentDialog::UNDERAGE_KEY)); // not answered until the terms are accepted
        EXPECT_EQ(activeIndex(), 1);
        Tap("ConsentAcceptButton");
        EXPECT_EQ(store->GetInt(ConsentDialog::UNDERAGE_KEY, -1), c.stored);
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_TRUE(RunUntil([&] { return activeIndex() == 2; }, 10));
    }
}
