#include "ShellFixture.h"

#include "game/presentation/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <set>

namespace {

struct Bound {
    const mew::Label* label;
    std::string key;
    bool byBinder; // the binder writes hidden labels too; a caption component writes its label when shown
};

// Every label of the scene that the binder or its own caption component writes, with the key it shows.
std::vector<Bound> BoundLabels(const LabelsHandler& labels, mew::SceneObject& root) {
    std::vector<Bound> out;
    out.reserve(LabelsHandler::Bindings.size());
    for (const auto& b : LabelsHandler::Bindings)
        out.push_back({labels.*b.label, b.key, true});
    for (LocalizedText* t : root.GetComponentsInChildren<LocalizedText>(true))
        out.push_back({t->gameObject().GetComponent<mew::Label>(), t->key, false});
    return out;
}

// Every screen of the shell open at once, so every caption is on screen.
void OpenEverything(GUI_Handler* gui) {
    gui->GUI_OpenSettings();
    gui->GUI_OpenCredits();
    gui->GUI_OpenPromoCodes();
    gui->GUI_ShowInvalidCode();
    gui->GUI_OpenPromoCodeRewards();
}

void ExpectLanguage(const std::vector<Bound>& all, const LocalizationTable& t, const char* when) {
    for (const Bound& b : all) {
        ASSERT_NE(b.label, nullptr) << b.key;
        if (!b.byBinder && !b.label->gameObject().activeInHierarchy()) continue;
        EXPECT_EQ(b.label->text(), t.getText(b.key)) << b.key << " " << when;
    }
}

TEST_F(ShellTest, SwitchingTheLanguageRewritesEveryLabelInTheSameFrame) {
    const LocalizationTable en = Table("Localization_EN.json"), es = Table("Localization_ES.json");
    ASSERT_EQ(LocalizationManager::Instance->getLang(), LocalizationManager::LANGUAGES::EN);
    OpenEverything(gui);
    Frames(1);
    auto all = BoundLabels(*labels, *ctx.canvas);
    ASSERT_GE(all.size(), 56u + 10u);
    ExpectLanguage(all, en, "at start-up");
    // The settings' card (and its language button) is put away under the promo panel: the switch is
    // the one that button makes.
    gui->GUI_ToggleLanguage();
    ExpectLanguage(BoundLabels(*labels, *ctx.canvas), es, "right after the switch, before any frame");
    EXPECT_EQ(labels->Lbl_GameOver_Coins->text(), labels->Lbl_LevelComplete_Coins->text());
    EXPECT_EQ(Find("imgLanguage")->GetComponent<mew::Image>()->sprite->name, "icon/flag_es");
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::LANGUAGE_KEY, -1), 1);

    // Captions hidden during a switch show the new language as soon as they show again.
    gui->GUI_ClosePromoCodes();
    gui->GUI_CloseCredits();
    gui->GUI_ToggleLanguage();
    OpenEverything(gui);
    ExpectLanguage(BoundLabels(*labels, *ctx.canvas), en, "after showing again");
}

TEST_F(ShellTest, TheBinderHoldsFiftySixLabelsOfFiftyFiveKeys) {
    std::set<std::string> keys, fields;
    std::set<const mew::Label*> objects;
    for (const auto& b : LabelsHandler::Bindings) {
        keys.insert(b.key);
        fields.insert(b.field);
        objects.insert(labels->*b.label);
        // Each label carries its field's name, so scripts find it.
        EXPECT_EQ((labels->*b.label)->gameObject().name(), b.field);
    }
    EXPECT_EQ(LabelsHandler::Bindings.size(), 56u);
    EXPECT_EQ(fields.size(), 56u);
    EXPECT_EQ(objects.size(), 56u);
    EXPECT_EQ(keys.size(), 55u);
}

TEST_F(ShellTest, ADisabledBinderKeepsItsTextsAndCatchesUpAtTheNextSwitchOnceEnabled) {
    labels->SetEnabled(false);
    EXPECT_FALSE(labels->subscribed());
    gui->GUI_ToggleLanguage(); // to Spanish, unseen
    EXPECT_EQ(labels->Lbl_Settings_Title->text(), "Settings");
    labels->SetEnabled(true);
    EXPECT_EQ(labels->Lbl_Settings_Title->text(), "Settings") << "enabling alone rewrites nothing";
    gui->GUI_ToggleLanguage(); // back to English
    gui->GUI_ToggleLanguage(); // and to Spanish again
    EXPECT_EQ(labels->Lbl_Settings_Title->text(), "Ajustes");
}

TEST_F(ShellTest, WithoutALocalizationServiceTheBinderStaysQuiet) {
    mew::SceneObject* o = mew::CreateObject("LoneBinder");
    o->SetActive(false);
    auto* lone = o->AddComponent<LabelsHandler>();
    for (const LabelsHandler::Binding& b : LabelsHandler::Bindings)
        lone->*b.label = labels->*b.label; // the scene's labels: a binder is never without its own
    LocalizationManager* saved = LocalizationManager::Instance;
    LocalizationManager::Instance = nullptr;
    o->SetActive(true);
    Frames(1);
    LocalizationManager::Instance = saved;
    EXPECT_FALSE(lone->subscribed());
}

} // namespace
