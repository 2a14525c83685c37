#include "platform/sdk/ConsentDialog.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <variant>

namespace mew {
namespace {

RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* r = EnsureRect(o);
    r->SetAnchor(anchor);
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

Image* AddImage(SceneObject* o, const SpritePtr& sprite, Color color) {
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    if (sprite && (sprite->borderL > 0 || sprite->borderT > 0)) img->type = Image::Type::Sliced;
    return img;
}

Label* AddLabel(Scene& scene, SceneObject* parent, std::string name, Vector2 position, Vector2 size,
                float fontSize, Color color, bool bold) {
    SceneObject* o = scene.CreateObject(std::move(name), parent);
    Place(o, {0.5f, 0.5f}, position, size);
    auto* label = o->AddComponent<Label>();
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->autoSize = true;
    label->fontSizeMin = fontSize * 0.6f;
    return label;
}

Label* AddButton(Scene& scene, SceneObject* parent, const std::string& name, Vector2 position,
                 const SpritePtr& sprite, Color textColor, std::function<void()> onClick) {
    SceneObject* o = scene.CreateObject(name, parent);
    Place(o, {0.5f, 0.5f}, position, {760, 150});
    AddImage(o, sprite, sprite ? Color::White() : Color{0.45f, 0.75f, 0.45f, 1});
    auto* button = o->AddComponent<Button>();
    button->AddOnClick(std::move(onClick));
    Label* label = AddLabel(scene, o, name + "Text", {0, 6}, {680, 120}, 50, textColor, true);
    return label;
}

} // namespace

ConsentDialog* ConsentDialog::Create(Scene& scene, const ConsentDialogDesc& desc) {
    SceneObject* root = scene.CreateObject("ConsentDialog");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = desc.sortingOrder;
    EnsureRect(root);
    auto* dialog = root->AddComponent<ConsentDialog>();
    dialog->m_desc = desc;

    // The backdrop dims the screen and swallows every press meant for what lies behind.
    SceneObject* backdrop = scene.CreateObject("ConsentBackdrop", root);
    EnsureRect(backdrop)->Stretch();
    AddImage(backdrop, nullptr, desc.backdropColor);

    auto makePage = [&](const char* name) {
        SceneObject* page = scene.CreateObject(name, root);
        Place(page, {0.5f, 0.5f}, {0, 0}, {940, 1180});
        AddImage(page, desc.panelSprite, desc.panelColor);
        return page;
    };
    const Color text = desc.textColor;

    dialog->m_agePage = makePage("ConsentAgePage");
    dialog->m_title =
        AddLabel(scene, dialog->m_agePage, "ConsentTitle", {0, 420}, {820, 170}, 72, text, true);
    dialog->m_question =
        AddLabel(scene, dialog->m_agePage, "ConsentQuestion", {0, 140}, {800, 360}, 50, text, false);
    dialog->m_yes = AddButton(scene, dialog->m_agePage, "ConsentAdultButton", {0, -180}, desc.buttonSprite,
                              desc.buttonTextColor, [dialog] { dialog->GUI_AnswerAge(false); });
    dialog->m_no = AddButton(scene, dialog->m_agePage, "ConsentUnderageButton", {0, -380},
                             desc.secondaryButtonSprite ? desc.secondaryButtonSprite : desc.buttonSprite,
                             desc.buttonTextColor, [dialog] { dialog->GUI_AnswerAge(true); });

    dialog->m_termsPage = makePage("ConsentTermsPage");
    dialog->m_termsTitle =
        AddLabel(scene, dialog->m_termsPage, "ConsentTermsTitle", {0, 420}, {820, 170}, 72, text, true);
    dialog->m_termsText =
        AddLabel(scene, dialog->m_termsPage, "ConsentTermsText", {0, 60}, {800, 520}, 44, text, false);
    dialog->m_accept =
        AddButton(scene, dialog->m_termsPage, "ConsentAcceptButton", {0, -380}, desc.buttonSprite,
                  desc.buttonTextColor, [dialog] { dialog->GUI_AcceptTerms(); });

    dialog->ApplyTexts();
    dialog->m_termsPage->SetActive(false);
    root->SetActive(false);
    return dialog;
}

void ConsentDialog::SetTranslation(const ConsentTexts& texts) {
    m_texts = texts;
    ApplyTexts();
}

void ConsentDialog::ApplyTexts() {
    if (!m_title) return;
    m_title->SetText(m_texts.title);
    m_question->SetText(m_texts.question);
    m_yes->SetText(m_texts.yesButton);
    m_no->SetText(m_texts.noButton);
    m_termsTitle->SetText(m_texts.termsTitle);
    m_termsText->SetText(m_texts.termsText);
    m_accept->SetText(m_texts.acceptButton);
}

std::optional<bool> ConsentDialog::StoredUnderage(const PreferenceStore& store) {
    // Only an answer the dialog could have written counts; anything else is asked again.
    const auto& entries = store.Entries();
    auto it = entries.find(UNDERAGE_KEY);
    if (it == entries.end() || it->second.Type() != PrefType::Int) return std::nullopt;
    const int32_t value = std::get<int32_t>(it->second.data);
    if (value != 0 && value != 1) return std::nullopt;
    return value == 1;
}

bool ConsentDialog::IsAnswered() const {
    return m_desc.store && StoredUnderage(*m_desc.store).has_value();
}

bool ConsentDialog::IsShowing() const {
    return gameObject().activeSelf();
}

bool ConsentDialog::ShowIfNeeded() {
    if (!m_desc.store) {
        Log::Error("The consent dialog has no preference store to keep its answer in");
        return false;
    }
    if (IsAnswered()) return false;
    m_underage.reset();
    m_agePage->SetActive(true);
    m_termsPage->SetActive(false);
    gameObject().SetActive(true);
    return true;
}

void ConsentDialog::GUI_AnswerAge(bool underage) {
    if (!IsShowing() || !m_agePage->activeSelf()) return;
    m_underage = underage;
    m_agePage->SetActive(false);
    m_termsPage->SetActive(true);
}

void ConsentDialog::GUI_AcceptTerms() {
    if (!IsShowing() || !m_underage || !m_desc.store) return;
    m_desc.store->SetInt(UNDERAGE_KEY, *m_underage ? 1 : 0);
    m_desc.store->Save();
    Log::Info("Consent answered");
    gameObject().SetActive(false);
}

} // namespace mew
