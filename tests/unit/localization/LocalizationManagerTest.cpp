/*
 * Exercises the language service from start-up to language changes, bad input and broken files.
 * Each test spawns the manager in a fresh engine with its own preference store, so a stored
 * language has to be set before the spawn to have an effect. Expected texts are mostly read
 * straight from the data files through a separate table, which keeps them independent of the
 * manager under test.
 */
#include "game/presentation/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "unit/localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

using L = LocalizationManager;
using Lang = LocalizationManager::LANGUAGES;
using mew::LogCapture;
using mew::LogLevel;

namespace {

// Points the data folder at the repo's data and leaves it there, so calling it after WriteDataFile
// would undo that switch. A failed load is not reported here; it shows up as a "Missing string:
// ..." result.
std::string FileText(const char* file, const char* key) {
    LocalizationTable table;
    mew::DataFolder::SetRoot(loctest::RepoData);
    table.LoadFile(file);
    return table.getText(key);
}

} // namespace

class LocalizationManagerTest : public loctest::EngineFixture {};

TEST_F(LocalizationManagerTest, StartsInTheStoredLanguageAndSurvivesSceneChanges) {
    PlayerPrefsManager::setLang(1);
    L* loc = Spawn<L>("Localization");
    ASSERT_EQ(L::Instance, loc);
    EXPECT_EQ(loc->getLang(), Lang::ES);
    EXPECT_EQ(loc->localizationDataFileName, "Localization_ES.json");
    EXPECT_EQ(loc->getText(L::MAIN_MENU_GAMEPLAY), FileText("Localization_ES.json", "MAIN_MENU_GAMEPLAY"));
    // Living in the persistent scene is what lets the manager outlast the scene load below.
    EXPECT_EQ(loc->gameObject().scene(), &engine->scenes().persistentScene());

    engine->scenes().LoadScene(0);
    EXPECT_EQ(L::Instance, loc);
    EXPECT_EQ(loc->getText(L::GENERAL_YES), "Sí");
}

TEST_F(LocalizationManagerTest, AStoredValueThatIsNoLanguageFallsBackToEnglish) {
    // Writes the number straight into the store, where 7 matches no language.
    PlayerPrefsManager::Store().SetInt(PlayerPrefsManager::LANGUAGE_KEY, 7);
    L* loc = Spawn<L>("Localization");
    EXPECT_EQ(loc->getLang(), Lang::EN);
    EXPECT_EQ(loc->getText(L::MAIN_MENU_GAMEPLAY), FileText("Localization_EN.json", "MAIN_MENU_GAMEPLAY"));
    EXPECT_EQ(PlayerPrefsManager::getLang(), 0);
}

TEST_F(LocalizationManagerTest, MissingAndNullKeys) {
    L* loc = Spawn<L>("Localization");
    LogCapture log;
    EXPECT_EQ(loc->getText("NO_SUCH_KEY"), "Missing string: NO_SUCH_KEY");
    // A null key is treated like an empty one: the prefix comes back with nothing behind it.
    EXPECT_EQ(loc->getText(static_cast<const char*>(nullptr)), "Missing string: ");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LocalizationManagerTest, UndeclaredLanguageChangesNothing) {
    L* loc = Spawn<L>("Localization");
    loc->setLang(Lang::ES);
    const std::string before = loc->getText(L::SETTINGS_TITLE);
    const size_t entries = loc->localizedText.size();
    LogCapture log;
    loc->setLang(static_cast<Lang>(-1));
    EXPECT_EQ(loc->getLang(), Lang::ES);
    EXPECT_EQ(loc->localizationDataFileName, "Localization_ES.json");
    EXPECT_EQ(loc->getText(L::SETTINGS_TITLE), before);
    EXPECT_EQ(loc->localizedText.size(), entries);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language -1 is not configured"));
    // Read from the preference file itself, so it shows that the rejected change did not overwrite
    // the stored Spanish value, 1.
    EXPECT_EQ(CommittedPref(PlayerPrefsManager::LANGUAGE_KEY), "1");
}

TEST_F(LocalizationManagerTest, NextLanguageCyclesStoresAndRaisesOnceAfterTheNewTableIsIn) {
    L* loc = Spawn<L>("Localization");
    ASSERT_EQ(loc->getLang(), Lang::EN);
    const std::string en = FileText("Localization_EN.json", "WR_SPIN");
    const std::string es = FileText("Localization_ES.json", "WR_SPIN");

    std::vector<std::string> seen; // what a subscriber finds when it is called
    loc->onLanguageChanged.Add([&] {
        // Records the text, the preference in memory and the value on disk at the moment of the
        // call. An entry ending in "|1|1" proves that all three were already Spanish when the
        // event was raised.
        seen.push_back(loc->getText(L::WR_SPIN) + "|" + std::to_string(PlayerPrefsManager::getLang()) + "|" +
                       CommittedPref(PlayerPrefsManager::LANGUAGE_KEY).value_or("none"));
    });

    loc->setLang(Lang::EN); // setLang alone raises nothing
    EXPECT_TRUE(seen.empty());

    loc->NextLanguage();
    EXPECT_EQ(loc->getLang(), Lang::ES);
    loc->NextLanguage();
    EXPECT_EQ(loc->getLang(), Lang::EN);
    EXPECT_EQ(seen, (std::vector<std::string>{es + "|1|1", en + "|0|0"}));
}

TEST_F(LocalizationManagerTest, HandlersChangingTheSubscriptionsTakeEffectFromTheNextRaise) {
    L* loc = Spawn<L>("Localization");
    loc->NextLanguage(); // no subscriber: still switches
    EXPECT_EQ(loc->getLang(), Lang::ES);

    int first = 0, late = 0;
    // Declared ahead of the Add call because the handler captures it by reference: the id is only
    // assigned once Add has returned, and the handler reads it later, when the event is raised.
    L::LanguageChangedEvent::Subscription self = 0;
    self = loc->onLanguageChanged.Add([&] {
        ++first;
        loc->onLanguageChanged.Remove(self);
        loc->onLanguageChanged.Add([&] { ++late; });
    });
    loc->NextLanguage();
    EXPECT_EQ(first, 1);
    // The handler added during the raise is not called in that same raise; it gets its first call
    // from the next one, while the removed handler stays at 1.
    EXPECT_EQ(late, 0);
    loc->NextLanguage();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(LocalizationManagerTest, ASecondInstanceDestroysItselfAndKeepsTheFirst) {
    L* first = Spawn<L>("Localization");
    LogCapture log;
    mew::SceneObject* second = mew::CreateObject("Localization2");
    second->AddComponent<L>();
    EXPECT_EQ(L::Instance, first);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "An instance of LocalizationManager already exists"));
    engine->RunFrame();
    // The rejected object disappears when the frame runs, not inside AddComponent.
    EXPECT_EQ(mew::FindObject("Localization2"), nullptr);
    EXPECT_EQ(L::Instance, first);
    EXPECT_EQ(first->getText(L::MAIN_MENU_ALBUM), "Album");
}

TEST_F(LocalizationManagerTest, MissingOrBrokenFilesLeaveEveryTextMissing) {
    // The JSON is cut short on purpose. Writing it also moves the data folder to the test's own,
    // which is why the English file can't be found.
    WriteDataFile("Localization_ES.json", "{\"items\": [");
    L* loc = Spawn<L>("Localization"); // English is not in the folder at all
    EXPECT_EQ(loc->getLang(), Lang::EN);
    EXPECT_TRUE(loc->localizedText.empty());
    EXPECT_EQ(loc->getText(L::MAIN_MENU_ALBUM), "Missing string: MAIN_MENU_ALBUM");

    LogCapture log;
    loc->NextLanguage();
    // The switch goes through although its file could not be read, so the current language and an
    // empty table can occur together.
    EXPECT_EQ(loc->getLang(), Lang::ES);
    EXPECT_EQ(loc->getText(L::MAIN_MENU_ALBUM), "Missing string: MAIN_MENU_ALBUM");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization_ES.json is malformed"));
}
