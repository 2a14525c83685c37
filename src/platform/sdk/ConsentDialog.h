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
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/ConsentTexts.h"

#include <optional>

namespace mew {

class Scene;
class PreferenceStore;
class Label;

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

    // The stored answer: nullopt until the install answered, else whether the player is under age.
    static std::optional<bool> StoredUnderage(const PreferenceStore& store);
    bool IsAnswered() const;
    // Shows the age question unless the install already answered; true when the dialog is up.
    bool ShowIfNeeded();
    bool IsShowing() const;

    // Button handlers.
    void GUI_AnswerAge(bool underage);
    void GUI_AcceptTerms();

private:
    void ApplyTexts();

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
};

} // namespace mew
