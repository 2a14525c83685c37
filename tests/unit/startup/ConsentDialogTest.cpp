// The consent dialog keeps its answer in the store file and does not ask again on the next launch.
#include "StartupFixture.h"

#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/Button.h"

#include <unistd.h>

using namespace mew;

namespace {

class ConsentLaunches : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("mewstack-consent-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        StartupTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // One launch: a fresh engine and a store read back from the file; `play` acts on the dialog.
    void Launch(const std::function<void(ConsentDialog&)>& play) {
        engine.reset();
        PreferenceStore file(dir);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        engine->scenes().RegisterScene(1, "S", [&](SceneLoad& load) {
            ConsentDialogDesc desc;
            desc.store = &file;
            ConsentDialog::Create(load.scene(), desc);
        });
        engine->scenes().LoadScene(1);
        play(*FindObject("ConsentDialog")->GetComponent<ConsentDialog>());
        engine.reset();
    }
    static void Click(const char* name) { FindObject(name)->GetComponent<Button>()->Click(); }
    std::filesystem::path dir;
};

} // namespace

TEST_F(ConsentLaunches, AnsweredOnceThenNeverShownAgain) {
    Launch([](ConsentDialog& d) {
        EXPECT_FALSE(d.IsAnswered());
        EXPECT_TRUE(d.ShowIfNeeded());
        Click("ConsentUnderageButton"); // closed on the terms page: not answered yet
    });
    Launch([](ConsentDialog& d) {
        ASSERT_TRUE(d.ShowIfNeeded()); // asks again
        Click("ConsentAdultButton");
        Click("ConsentUnderageButton"); // the age page is gone: this press cannot change the answer
        Click("ConsentAcceptButton");
        EXPECT_FALSE(d.IsShowing());
    });
    Launch([](ConsentDialog& d) {
        EXPECT_TRUE(d.IsAnswered());
        EXPECT_FALSE(d.ShowIfNeeded());
        EXPECT_FALSE(d.IsShowing());
    });
    PreferenceStore file(dir);
    EXPECT_EQ(ConsentDialog::StoredUnderage(file), std::optional<bool>(false));
    EXPECT_EQ(file.GetInt(ConsentDialog::UNDERAGE_KEY, -1), 0);
}

TEST(ConsentAnswer, OnlyAnAnswerTheDialogWritesCounts) {
    PreferenceStore store{std::filesystem::path{}};
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::nullopt);
    store.SetInt(ConsentDialog::UNDERAGE_KEY, 1);
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::optional<bool>(true));
    store.SetInt(ConsentDialog::UNDERAGE_KEY, 0);
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::optional<bool>(false));
    store.SetInt(ConsentDialog::UNDERAGE_KEY, 7);
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::nullopt);
    store.SetString(ConsentDialog::UNDERAGE_KEY, "0");
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::nullopt);
}

TEST(ConsentTexts, BothLanguagesSayEverything) {
    for (const ConsentTexts* t : {&ConsentTexts::English(), &ConsentTexts::Spanish()}) {
        for (const std::string* s : {&t->title, &t->question, &t->yesButton, &t->noButton, &t->termsTitle,
                                     &t->termsText, &t->acceptButton}) {
            EXPECT_FALSE(s->empty()) << t->language;
            EXPECT_LT(s->size(), 400u) << t->language;
        }
        EXPECT_NE(t->question.find(std::to_string(ConsentTexts::kAgeLimit)), std::string::npos)
            << t->language;
    }
    EXPECT_NE(ConsentTexts::English().question, ConsentTexts::Spanish().question);
}
