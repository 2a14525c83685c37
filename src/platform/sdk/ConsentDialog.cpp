/*
 * Builds the dialog's whole object tree once, hidden, then moves between its views by switching
 * objects on and off. Create wires the buttons to the GUI_ methods. ShowIfNeeded opens the age
 * page, GUI_AnswerAge holds the answer in memory and turns to the terms page, and GUI_AcceptTerms
 * writes it to the store and hides the root. Opening a document swaps the terms page for the card,
 * and closing it swaps back. New texts may arrive between any of these steps, because ApplyTexts
 * rewrites the labels already built.
 */
#include "platform/sdk/ConsentDialog.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <variant>

namespace mew {
namespace {

constexpr Vector2 kButtonSize{760, 150};
// The terms page: its text, and the two document links side by side under it.
constexpr Vector2 kTermsTextPos{0, 90}, kTermsTextSize{800, 460};
// The links fill the band between the terms text, which ends at 90 - 230 = -140, and the accept
// button, which starts at -380 + 75 = -305: at -228 and 110 tall they span -173 to -283. Sideways
// each runs from 7 to 417 units off the centre, leaving 14 between the two.
constexpr float kLinkY = -228, kLinkX = 212;
constexpr Vector2 kLinkSize{410, 110};
constexpr float kLinkTextWidth = 370;
constexpr float kLinkFont = 40;
// The document card: nearly the whole reference width and the screen's height but a margin (taller on
// tall screens), its text scrolling between the title at the top and the close button at the bottom.
constexpr float kCardWidth = 960, kCardMargin = 180;
constexpr float kCardTitleTop = 40;
constexpr Vector2 kCardTitleSize{840, 120};
constexpr float kViewSide = 50, kViewTop = 180, kViewBottom = 230;
constexpr float kDocumentFont = 40;
constexpr float kDocumentPadding = 40; // below the last line, so it never ends flush with the mask
constexpr float kCloseBottom = 35;
constexpr Vector2 kCloseSize{520, 140};

RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* r = EnsureRect(o);
    r->SetAnchor(anchor);
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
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
    // Longer translations shrink to fit, but not below 60% of the requested size: a 50-unit
    // caption stops at 30.
    label->fontSizeMin = fontSize * 0.6f;
    return label;
}

// Returns the caption, not the button, since later calls change only the text; the button object
// is the caption's parent.
Label* AddButton(Scene& scene, SceneObject* parent, const std::string& name, Vector2 position,
                 const SpritePtr& sprite, Color textColor, std::function<void()> onClick,
                 Vector2 size = kButtonSize, float fontSize = 50) {
    SceneObject* o = scene.CreateObject(name, parent);
    Place(o, {0.5f, 0.5f}, position, size);
    // A sprite is drawn untinted; without one the button is a plain green rectangle.
    AddImage(o, sprite, sprite ? Color::White() : Color{0.45f, 0.75f, 0.45f, 1});
    auto* button = o->AddComponent<Button>();
    button->AddOnClick(std::move(onClick));
    Label* label =
        AddLabel(scene, o, name + "Text", {0, 6}, {size.x - 80, size.y - 30}, fontSize, textColor, true);
    return label;
}

} // namespace

// The returned pointer is not the caller's to delete: the component belongs to the new root
// object. The click handlers capture it raw, which works because their buttons sit under that same
// root.
ConsentDialog* ConsentDialog::Create(Scene& scene, const ConsentDialogDesc& desc) {
    SceneObject* root = scene.CreateObject("ConsentDialog");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = desc.sortingOrder;
    EnsureRect(root);
    auto* dialog = root->AddComponent<ConsentDialog>();
    // Copied before the build steps below, which read their sprites and colours from m_desc. The
    // store is kept as a plain pointer, so it must outlive the dialog's use of it.
    dialog->m_desc = desc;

    // The backdrop dims the screen and swallows every press meant for what lies behind.
    SceneObject* backdrop = scene.CreateObject("ConsentBackdrop", root);
    EnsureRect(backdrop)->Stretch();
    AddImage(backdrop, nullptr, desc.backdropColor);

    // Both pages have the same place and size, so only one of them may be active at a time.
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
    // The question asks whether the player is old enough, while the handler takes "underage", so
    // the yes button passes false.
    dialog->m_yes = AddButton(scene, dialog->m_agePage, "ConsentAdultButton", {0, -180}, desc.buttonSprite,
                              desc.buttonTextColor, [dialog] { dialog->GUI_AnswerAge(false); });
    dialog->m_no = AddButton(scene, dialog->m_agePage, "ConsentUnderageButton", {0, -380},
                             desc.secondaryButtonSprite ? desc.secondaryButtonSprite : desc.buttonSprite,
                             desc.buttonTextColor, [dialog] { dialog->GUI_AnswerAge(true); });

    dialog->m_termsPage = makePage("ConsentTermsPage");
    dialog->m_termsTitle =
        AddLabel(scene, dialog->m_termsPage, "ConsentTermsTitle", {0, 420}, {820, 170}, 72, text, true);
    dialog->m_termsText = AddLabel(scene, dialog->m_termsPage, "ConsentTermsText", kTermsTextPos,
                                   kTermsTextSize, 44, text, false);
    dialog->m_accept =
        AddButton(scene, dialog->m_termsPage, "ConsentAcceptButton", {0, -380}, desc.buttonSprite,
                  desc.buttonTextColor, [dialog] { dialog->GUI_AcceptTerms(); });
    dialog->BuildDocumentLinks(scene);
    dialog->BuildDocumentCard(scene);

    // Has to follow both Build calls: ApplyTexts writes to the link and close captions they
    // create.
    dialog->ApplyTexts();
    dialog->m_termsPage->SetActive(false);
    root->SetActive(false);
    return dialog;
}

void ConsentDialog::BuildDocumentLinks(Scene& scene) {
    const SpritePtr& sprite =
        m_desc.secondaryButtonSprite ? m_desc.secondaryButtonSprite : m_desc.buttonSprite;
    m_termsLinkText = AddButton(
        scene, m_termsPage, "ConsentTermsOfUseButton", {-kLinkX, kLinkY}, sprite, m_desc.buttonTextColor,
        [this] { GUI_OpenDocument(Document::TermsOfUse); }, kLinkSize, kLinkFont);
    m_privacyLinkText = AddButton(
        scene, m_termsPage, "ConsentPrivacyButton", {kLinkX, kLinkY}, sprite, m_desc.buttonTextColor,
        [this] { GUI_OpenDocument(Document::PrivacyPolicy); }, kLinkSize, kLinkFont);
    // One line each, shrunk to fit: a second line would run into the button's highlight.
    for (Label* l : {m_termsLinkText, m_privacyLinkText}) {
        l->wordWrap = false;
        // AddButton made the caption 410 - 80 = 330 wide; 370 gives a one-line text more room and
        // still leaves 20 on each side.
        l->gameObject().GetComponent<RectTransform>()->sizeDelta.x = kLinkTextWidth;
    }
    // The button objects are kept as well as their captions, so ApplyTexts can hide a whole link
    // whose document is empty.
    m_termsLink = m_termsLinkText->gameObject().parent();
    m_privacyLink = m_privacyLinkText->gameObject().parent();
}

void ConsentDialog::BuildDocumentCard(Scene& scene) {
    m_card = scene.CreateObject("ConsentDocumentCard", &gameObject());
    RectTransform* card = EnsureRect(m_card);
    card->SetAnchors({0.5f, 0}, {0.5f, 1});
    // The anchors span the parent's full height, so the height here is a difference from it: under
    // a parent 1920 tall the card is 1920 - 360 = 1560.
    card->sizeDelta = {kCardWidth, -2 * kCardMargin};
    AddImage(m_card, m_desc.panelSprite, m_desc.panelColor);
    m_cardTitle =
        AddLabel(scene, m_card, "ConsentDocumentTitle", {0, 0}, kCardTitleSize, 64, m_desc.textColor, true);
    // AddLabel anchors to the centre; the title is placed again from the top edge, so it stays
    // there whatever height the card gets.
    Place(&m_cardTitle->gameObject(), {0.5f, 1}, {0, -kCardTitleTop}, kCardTitleSize);

    // The view clips the text to the card; its clear image catches the drags that scroll it.
    SceneObject* view = scene.CreateObject("ConsentDocumentView", m_card);
    EnsureRect(view)->Stretch(kViewSide, kViewBottom, kViewSide, kViewTop);
    AddImage(view, nullptr, Color::Clear());
    view->AddComponent<RectMask2D>();
    m_scroll = view->AddComponent<ScrollRect>();
    m_scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* body = scene.CreateObject("ConsentDocumentText", view);
    // The width matches the view, 960 - 2 * 50 = 860; the height starts at 0 because the
    // ContentSizeFitter below sets it from the text.
    Place(body, {0.5f, 1.0f}, {0, 0}, {kCardWidth - 2 * kViewSide, 0});
    m_cardText = body->AddComponent<Label>();
    m_cardText->fontSize = kDocumentFont;
    m_cardText->color = m_desc.textColor;
    m_cardText->alignment = TextAlign::TopLeft;
    body->AddComponent<ContentSizeFitter>()->padding = kDocumentPadding;
    m_scroll->content = EnsureRect(body);

    m_close = AddButton(
        scene, m_card, "ConsentDocumentCloseButton", {0, 0}, m_desc.buttonSprite, m_desc.buttonTextColor,
        [this] { GUI_CloseDocument(); }, kCloseSize);
    // Moves the whole button, not just its caption, from the centre to the card's bottom edge.
    Place(m_close->gameObject().parent(), {0.5f, 0}, {0, kCloseBottom}, kCloseSize);
    m_card->SetActive(false);
}

void ConsentDialog::SetDocuments(const ConsentDocuments& documents) {
    m_documents = documents;
    ApplyTexts();
    ShowDocumentText(); // an open card speaks the new language too
}

// The result points into m_documents, so SetDocuments changes what it refers to; None gives null.
const ConsentDocument* ConsentDialog::Find(Document document) const {
    switch (document) {
    case Document::TermsOfUse:
        return &m_documents.termsOfUse;
    case Document::PrivacyPolicy:
        return &m_documents.privacyPolicy;
    case Document::None:
        break;
    }
    return nullptr;
}

// Fills the card from whichever document m_open names and does nothing when none is open, so
// SetDocuments can call it unconditionally.
void ConsentDialog::ShowDocumentText() {
    const ConsentDocument* doc = Find(m_open);
    if (!doc) return;
    m_cardTitle->SetText(doc->title);
    m_cardText->SetText(doc->body);
}

void ConsentDialog::GUI_OpenDocument(Document document) {
    const ConsentDocument* doc = Find(document);
    // Documents open only from the visible terms page, and one without a body is refused even if
    // its link is pressed or the handler is called directly.
    if (!IsShowing() || !m_termsPage->activeSelf() || !doc || doc->empty()) return;
    // Set before ShowDocumentText, which looks the document up through m_open.
    m_open = document;
    ShowDocumentText();
    m_termsPage->SetActive(false);
    m_card->SetActive(true);
    // Any scrolling left over from the previous document is stopped first, or it could carry the
    // new text away from its top.
    m_scroll->StopMovement();
    m_scroll->content->anchoredPosition = {0, 0}; // from the top
}

void ConsentDialog::GUI_CloseDocument() {
    // Without this check a stray call during the age question would switch the terms page on over
    // it.
    if (!m_card->activeSelf()) return;
    m_open = Document::None;
    m_card->SetActive(false);
    m_termsPage->SetActive(true);
}

// Leaves the links and an open card in their old language, since those texts come from the
// documents; a language change needs SetDocuments too.
void ConsentDialog::SetTranslation(const ConsentTexts& texts) {
    m_texts = texts;
    ApplyTexts();
}

void ConsentDialog::ApplyTexts() {
    // m_title stands for all the widgets: while it is null Create has not built them, and the
    // texts are only stored.
    if (!m_title) return;
    m_title->SetText(m_texts.title);
    m_question->SetText(m_texts.question);
    m_yes->SetText(m_texts.yesButton);
    m_no->SetText(m_texts.noButton);
    m_termsTitle->SetText(m_texts.termsTitle);
    m_termsText->SetText(m_texts.termsText);
    m_accept->SetText(m_texts.acceptButton);
    m_termsLinkText->SetText(m_documents.termsOfUse.link);
    m_privacyLinkText->SetText(m_documents.privacyPolicy.link);
    m_termsLink->SetActive(!m_documents.termsOfUse.empty());
    m_privacyLink->SetActive(!m_documents.privacyPolicy.empty());
    m_close->SetText(m_documents.closeButton);
}

std::optional<bool> ConsentDialog::StoredUnderage(const PreferenceStore& store) {
    // Only an answer the dialog could have written counts; anything else is asked again.
    const auto& entries = store.Entries();
    auto it = entries.find(UNDERAGE_KEY);
    // The type is tested before std::get, which throws when the variant holds another alternative.
    // A stored string or a 2 therefore reads as no answer.
    if (it == entries.end() || it->second.Type() != PrefType::Int) return std::nullopt;
    const int32_t value = std::get<int32_t>(it->second.data);
    if (value != 0 && value != 1) return std::nullopt;
    return value == 1;
}

// A missing store also reads as unanswered, so ShowIfNeeded tests for the store first to keep the
// two cases apart.
bool ConsentDialog::IsAnswered() const {
    return m_desc.store && StoredUnderage(*m_desc.store).has_value();
}

bool ConsentDialog::IsShowing() const {
    return gameObject().activeSelf();
}

// False means either that the answer is already stored or that there is no store, so it does not
// by itself prove that the player answered.
bool ConsentDialog::ShowIfNeeded() {
    if (!m_desc.store) {
        Log::Error("The consent dialog has no preference store to keep its answer in");
        return false;
    }
    if (IsAnswered()) return false;
    // Drops an age choice whose terms were never accepted, so each showing starts at the question
    // with nothing chosen.
    m_underage.reset();
    m_open = Document::None;
    m_agePage->SetActive(true);
    m_termsPage->SetActive(false);
    m_card->SetActive(false);
    gameObject().SetActive(true);
    return true;
}

void ConsentDialog::GUI_AnswerAge(bool underage) {
    if (!IsShowing() || !m_agePage->activeSelf()) return;
    // Held in memory only; closing the game on the terms page leaves the store untouched.
    m_underage = underage;
    m_agePage->SetActive(false);
    m_termsPage->SetActive(true);
}

void ConsentDialog::GUI_AcceptTerms() {
    // An empty m_underage means the age question was not answered in this showing, so there is
    // nothing to store. After a successful accept the dialog is hidden, and a second press stops
    // here.
    if (!IsShowing() || !m_underage || !m_desc.store) return;
    // Writes only 0 or 1, the two values StoredUnderage accepts; changing one side means changing
    // the other.
    m_desc.store->SetInt(UNDERAGE_KEY, *m_underage ? 1 : 0);
    m_desc.store->Save();
    Log::Info("Consent answered");
    gameObject().SetActive(false);
}

} // namespace mew
