// The consent dialog keeps its answer in the store file and does not ask again on the next launch.
#include "StartupFixture.h"

#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <unistd.h>

using namespace mew;

namespace {

// Plays several runs of the game over one folder. Each Launch builds its own engine and its own
// store, so an answer passes from one launch to the next through the file under `dir`.
class ConsentLaunches : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder;
        // remove_all then clears what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("mewstack-consent-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        StartupTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // One launch: a fresh engine and a store read back from the file; `play` acts on the dialog.
    void Launch(const std::function<void(ConsentDialog&)>& play) {
        // The old engine has to go before the new one is built. Assigning straight to `engine`
        // would construct the second while the first still lived.
        engine.reset();
        PreferenceStore file(dir);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        // The builder and the dialog both refer to `file`, a local of this function, so neither
        // may be used after Launch returns.
        engine->scenes().RegisterScene(1, "S", [&](SceneLoad& load) {
            ConsentDialogDesc desc;
            desc.store = &file;
            ConsentDialog::Create(load.scene(), desc);
        });
        engine->scenes().LoadScene(1);
        // No frame runs between LoadScene and this lookup, so the dialog must already exist when
        // LoadScene returns.
        play(*FindObject("ConsentDialog")->GetComponent<ConsentDialog>());
        // Destroys the dialog while `file` is still alive; the store closes afterwards, at the
        // closing brace, and the next launch can open the folder.
        engine.reset();
    }
    // Presses the button without checking that it is visible, which lets a test press one whose
    // page is already hidden.
    static void Click(const char* name) { FindObject(name)->GetComponent<Button>()->Click(); }
    std::filesystem::path dir;
};

} // namespace

// Picking an age alone stores nothing: the first launch ends on the terms page and the second has
// to ask again. There adult is chosen, the late underage press is ignored and accepting stores 0,
// so the third launch finds an answer and shows nothing.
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
    // Opened after the last launch has closed its store, so these values come from the disk. The
    // default of -1 tells a missing key from a stored 0.
    PreferenceStore file(dir);
    EXPECT_EQ(ConsentDialog::StoredUnderage(file), std::optional<bool>(false));
    EXPECT_EQ(file.GetInt(ConsentDialog::UNDERAGE_KEY, -1), 0);
}

// The terms page links only the documents it was given; the card shows the one tapped, follows a
// change of language while open, and closing it leads back to the page, whose accept still works.
TEST_F(ConsentLaunches, TheTermsPageOpensTheDocumentsItWasGiven) {
    Launch([](ConsentDialog& d) {
        // activeInHierarchy also counts the parents, so a button on a hidden page reads as
        // inactive even if its own flag is on.
        auto active = [](const char* name) { return FindObject(name)->activeInHierarchy(); };
        auto text = [](const char* name) { return FindObject(name)->GetComponent<Label>()->text(); };
        ASSERT_TRUE(d.ShowIfNeeded());
        Click("ConsentAdultButton");
        EXPECT_FALSE(active("ConsentTermsOfUseButton"));
        EXPECT_FALSE(active("ConsentPrivacyButton"));
        // Called directly because the link is hidden at this point and a player could not tap it;
        // the method itself has to refuse a document that has no text.
        d.GUI_OpenDocument(ConsentDialog::Document::PrivacyPolicy);
        EXPECT_FALSE(active("ConsentDocumentCard")) << "no document, no card";

        // The first braces are the terms of use, left empty; the second hold the privacy policy's
        // link label, card title and body, and the last string labels the close button.
        ConsentDocuments english{{}, {"Privacy Policy", "Our privacy", "We keep little."}, "Close"};
        d.SetDocuments(english);
        EXPECT_FALSE(active("ConsentTermsOfUseButton")) << "a document without text has no link";
        ASSERT_TRUE(active("ConsentPrivacyButton"));
        EXPECT_EQ(text("ConsentPrivacyButtonText"), "Privacy Policy");
        Click("ConsentPrivacyButton");
        EXPECT_EQ(d.openDocument(), ConsentDialog::Document::PrivacyPolicy);
        EXPECT_TRUE(active("ConsentDocumentCard"));
        EXPECT_FALSE(active("ConsentTermsPage"));
        EXPECT_EQ(text("ConsentDocumentTitle"), "Our privacy");
        EXPECT_EQ(text("ConsentDocumentText"), "We keep little.");

        // Set while the card is open: the body and the close button must change without the
        // document being opened again.
        d.SetDocuments({{}, {"Política de privacidad", "Tu privacidad", "Guardamos poco."}, "Cerrar"});
        EXPECT_EQ(text("ConsentDocumentText"), "Guardamos poco.");
        EXPECT_EQ(text("ConsentDocumentCloseButtonText"), "Cerrar");
        Click("ConsentDocumentCloseButton");
        EXPECT_EQ(d.openDocument(), ConsentDialog::Document::None);
        EXPECT_FALSE(active("ConsentDocumentCard"));
        ASSERT_TRUE(active("ConsentTermsPage"));
        Click("ConsentAcceptButton");
        EXPECT_TRUE(d.IsAnswered());
    });
}

// Only the integers 0 and 1 count as answers. Anything else reads as no answer at all, not as
// adult or underage.
TEST(ConsentAnswer, OnlyAnAnswerTheDialogWritesCounts) {
    PreferenceStore store{std::filesystem::path{}};
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::nullopt);
    store.SetInt(ConsentDialog::UNDERAGE_KEY, 1);
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::optional<bool>(true));
    store.SetInt(ConsentDialog::UNDERAGE_KEY, 0);
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::optional<bool>(false));
    store.SetInt(ConsentDialog::UNDERAGE_KEY, 7);
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::nullopt);
    // Replaces the 7 with the text "0": the digit would be valid, but the stored type is not an
    // integer, so it must not count.
    store.SetString(ConsentDialog::UNDERAGE_KEY, "0");
    EXPECT_EQ(ConsentDialog::StoredUnderage(store), std::nullopt);
}

// A new text field in ConsentTexts is checked here only once it is added to the inner list.
TEST(ConsentTexts, BothLanguagesSayEverything) {
    for (const ConsentTexts* t : {&ConsentTexts::English(), &ConsentTexts::Spanish()}) {
        for (const std::string* s : {&t->title, &t->question, &t->yesButton, &t->noButton, &t->termsTitle,
                                     &t->termsText, &t->acceptButton}) {
            EXPECT_FALSE(s->empty()) << t->language;
            // size() counts bytes, so in UTF-8 an accented Spanish letter uses two of the 400.
            EXPECT_LT(s->size(), 400u) << t->language;
        }
        // Ties the wording to kAgeLimit: changing the constant without rewriting both questions
        // fails here.
        EXPECT_NE(t->question.find(std::to_string(ConsentTexts::kAgeLimit)), std::string::npos)
            << t->language;
    }
    // Catches one language being filled with a copy of the other's question.
    EXPECT_NE(ConsentTexts::English().question, ConsentTexts::Spanish().question);
}
