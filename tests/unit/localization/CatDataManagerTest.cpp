/*
 * Checks that the cat names and descriptions follow the current language and that only one
 * CatDataManager stays alive. Most tests use the repo's catalogues; the last one writes its own
 * files, which also moves the data folder. A manager loads its catalogue when it is spawned, so
 * preferences and files must be in place before that.
 */
#include "game/collection/CatDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "unit/localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

using mew::LogCapture;
using mew::LogLevel;

class CatDataManagerTest : public loctest::EngineFixture {};

TEST_F(CatDataManagerTest, FollowsTheLanguageButton) {
    auto* loc = Spawn<LocalizationManager>("Localization");
    auto* cats = Spawn<CatDataManager>("CatData");
    ASSERT_EQ(CatDataManager::Instance, cats);
    EXPECT_EQ(cats->GetCatName(1), "Sunflower");
    EXPECT_EQ(cats->GetCatName(80), "Pine");
    // Ids run from 0 to 80, which makes 81 names; id 81 is the first one outside and yields an
    // empty text below.
    EXPECT_EQ(cats->m_localizedNames.size(), 81u);

    loc->NextLanguage();
    EXPECT_EQ(cats->m_currentLang, LocalizationManager::LANGUAGES::ES);
    EXPECT_EQ(cats->m_catDataFileName, "CatsData_ES.json");
    EXPECT_EQ(cats->GetCatName(1), "Girasol");
    EXPECT_EQ(cats->GetCatDescription(1), loc->getText(LocalizationManager::CAT_DESC_SUNFLOWER));
    EXPECT_EQ(cats->GetCatName(81), "");

    // Once disabled it no longer listens.
    cats->SetEnabled(false);
    loc->NextLanguage();
    // The language is English again by now, so the Spanish name shows that the disabled manager
    // did not reload.
    EXPECT_EQ(cats->GetCatName(1), "Girasol");
}

TEST_F(CatDataManagerTest, ASecondInstanceDestroysItself) {
    Spawn<LocalizationManager>("Localization");
    auto* first = Spawn<CatDataManager>("CatData");
    LogCapture log;
    mew::CreateObject("CatData2")->AddComponent<CatDataManager>();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "An instance of CatDataManager already exists"));
    // The duplicate is still there until a frame has run, so the lookup by name comes after it.
    engine->RunFrame();
    EXPECT_EQ(mew::FindObject("CatData2"), nullptr);
    EXPECT_EQ(CatDataManager::Instance, first);
    // Only the first one reloads on a change.
    LocalizationManager::Instance->NextLanguage();
    // These are the Spanish names, so the surviving manager did hear the change.
    EXPECT_EQ(first->GetCatName(0), "Banana");
    EXPECT_EQ(first->GetCatName(2), "Max");
    EXPECT_EQ(first->GetCatName(3), "Tostada");
}

TEST_F(CatDataManagerTest, BadFilesAreReportedAndKeepWhatCameBeforeADuplicate) {
    WriteDataFile("CatsData_EN.json",
                  R"({"items":[{"ID":0,"Name":"Zero","Desc":"z"},{"ID":1,"Name":"One","Desc":"o"},
        {"ID":0,"Name":"Again","Desc":"a"},{"ID":2,"Name":"Two","Desc":"t"}]})");
    WriteDataFile("CatsData_ES.json", R"({"items":[{"ID":"0","Name":"Cero","Desc":"c"}]})");
    LogCapture log;
    auto* cats = Spawn<CatDataManager>("CatData");
    // Loading stops at the third item, which repeats id 0: ids 0 and 1 keep their first values,
    // and id 2 behind it is never read.
    EXPECT_EQ(cats->GetCatName(0), "Zero");
    EXPECT_EQ(cats->GetCatName(1), "One");
    EXPECT_EQ(cats->GetCatName(2), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "id 0 twice"));

    // Spanish is stored; a new service after the first one is gone loads that file.
    PlayerPrefsManager::setLang(1);
    log.Clear();
    mew::Destroy(&cats->gameObject());
    // The frame completes the destruction; without it the old instance would still be registered
    // and the new manager would remove itself as a duplicate.
    engine->RunFrame();
    auto* fresh = Spawn<CatDataManager>("CatData");
    // The Spanish file gives its ID as a string instead of a number, which rejects the whole file
    // and leaves no names.
    EXPECT_TRUE(fresh->m_localizedNames.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CatsData_ES.json is malformed"));
}
