#pragma once
// The first-launch age gate and terms screen. It asks once per install, in the language it was given
// (SetTranslation), whether the player is at or over the age limit, then shows the terms with an
// accept button. Only the accepted terms complete it: then the answer is kept as the integer
// "UNDERAGE_KEY" in the preference store (1 under the age limit, 0 otherwise) and committed. While
// that entry is present the dialog does not show again; a launch closed half-way asks again, and so
// does an entry the dialog cannot have written (another type or value), which the answer replaces.
//
// The dialog is a canvas of its own drawn above everything else, with a backdrop that takes every
// press, so nothing behind it can be tapped while it is up. It lives in the scene that creates it.
// Button objects: "ConsentAdultButton", "ConsentUnderageButton", "ConsentAcceptButton".
//
// Given documents (SetDocuments), the terms page links to them ("ConsentTermsOfUseButton",
// "ConsentPrivacyButton"); a link opens the document in a card over the page ("ConsentDocumentCard"):
// its text scrolls by drag or mouse wheel inside the card ("ConsentDocumentView"), and
// "ConsentDocumentCloseButton" goes back to the terms page.
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/ConsentTexts.h"

#include <optional>

namespace mew {

class Scene;
class PreferenceStore;
class Label;
class ScrollRect;

struct ConsentDialogDesc {
    PreferenceStore* store = nullptr; // where the answer is kept; required
    SpritePtr panelSprite;            // nine-slice panel; a plain colour when null
    SpritePtr buttonSprite;           // nine-slice button for the positive choices
    SpritePtr secondaryButtonSprite;  // for the "under the age limit" choice
    Color backdropColor{0.16f, 0.10f, 0.22f, 0.62f};
    Color panelColor = Color::White();
    Color textColor{0.30f, 0.20f, 0.33f, 1.0f};
    Color buttonTextColor = Color::White();
    int sortingOrder = 900;
};

class ConsentDialog : public Component {
public:
    static constexpr const char* UNDERAGE_KEY = "UNDERAGE_KEY";

    // Builds the hidden dialog under a new root object "ConsentDialog" of `scene`.
    static ConsentDialog* Create(Scene& scene, const ConsentDialogDesc& desc);

    // The package's set-translation operation: the texts the dialog speaks from now on.
    void SetTranslation(const ConsentTexts& texts);
    const ConsentTexts& translation() const { return m_texts; }
    // The game's own terms and privacy policy, in the translation's language.
    void SetDocuments(const ConsentDocuments& documents);
    const ConsentDocuments& documents() const { return m_documents; }

    // The stored answer: nullopt until the install answered, else whether the player is under age.
    static std::optional<bool> StoredUnderage(const PreferenceStore& store);
    bool IsAnswered() const;
    // Shows the age question unless the install already answered; true when the dialog is up.
    bool ShowIfNeeded();
    bool IsShowing() const;

    // Button handlers.
    void GUI_AnswerAge(bool underage);
    void GUI_AcceptTerms();
    enum class Document { None, TermsOfUse, PrivacyPolicy };
    void GUI_OpenDocument(Document document);
    void GUI_CloseDocument();
    // The document the card shows; None while it is closed.
    Document openDocument() const { return m_open; }

private:
    void ApplyTexts();
    void BuildDocumentLinks(Scene& scene);
    void BuildDocumentCard(Scene& scene);
    const ConsentDocument* Find(Document document) const;
    void ShowDocumentText();

    ConsentDialogDesc m_desc;
    ConsentTexts m_texts = ConsentTexts::English();
    std::optional<bool> m_underage; // chosen on the age page, kept once the terms are accepted
    SceneObject* m_agePage = nullptr;
    SceneObject* m_termsPage = nullptr;
    Label* m_title = nullptr;
    Label* m_question = nullptr;
    Label* m_yes = nullptr;
    Label* m_no = nullptr;
    Label* m_termsTitle = nullptr;
    Label* m_termsText = nullptr;
    Label* m_accept = nullptr;
    ConsentDocuments m_documents;
    Document m_open = Document::None;
    SceneObject* m_termsLink = nullptr;
    SceneObject* m_privacyLink = nullptr;
    SceneObject* m_card = nullptr;
    Label* m_termsLinkText = nullptr;
    Label* m_privacyLinkText = nullptr;
    Label* m_cardTitle = nullptr;
    Label* m_cardText = nullptr;
    Label* m_close = nullptr;
    ScrollRect* m_scroll = nullptr;
};

} // namespace mew
