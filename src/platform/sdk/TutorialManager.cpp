#include "platform/sdk/TutorialManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/TutorialBlocker.h"
#include "platform/sdk/TutorialLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace mew {
namespace {
constexpr float kHintHeight = 70;
constexpr float kTextPadding = 50; // above and below the text, inside the card
constexpr float kMinCardHeight = 200;
constexpr float kTextSide = 50;
constexpr float kPointerBobUnits = 18;
constexpr float kPointerBobSpeed = 6;
constexpr float kRingPulse = 0.06f;
constexpr float kPointerFill = 0.8f; // at most this share of the object's smaller side

// Anchors in the lower left corner and a pivot in the middle make anchoredPosition the centre,
// measured from that corner in canvas units, as PlaceDialog and HighlightRect measure.
RectTransform* Place(SceneObject* o, Vector2 center, Vector2 size) {
    RectTransform* r = EnsureRect(o);
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = center;
    r->sizeDelta = size;
    return r;
}

} // namespace

TutorialManager* TutorialManager::Create(Scene& scene, const TutorialLook& look) {
    SceneObject* root = scene.CreateObject("TutorialStages");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = look.sortingOrder;
    canvas->matchWidthOrHeight = 0.5f;
    EnsureRect(root);
    auto* tm = root->AddComponent<TutorialManager>();
    tm->m_look = look;
    tm->m_canvas = canvas;

    tm->m_blocker = scene.CreateObject("TutorialBlocker", root);
    EnsureRect(tm->m_blocker)->Stretch();
    tm->m_blockerImage = tm->m_blocker->AddComponent<TutorialBlocker>();
    tm->m_blockerImage->color = look.blockerColor;
    tm->m_blocker->AddComponent<Button>()->AddOnClick([tm] { tm->GUI_TapDialog(); });

    tm->m_ring = scene.CreateObject("TutorialRing", root);
    Place(tm->m_ring, {0, 0}, {200, 200});
    AddImage(tm->m_ring, look.ringSprite, Color::White())->raycastTarget = false;

    tm->m_pointer = scene.CreateObject("TutorialPointer", root);
    Place(tm->m_pointer, {0, 0}, {look.pointerSize, look.pointerSize});
    AddImage(tm->m_pointer, look.pointerSprite, Color::White())->raycastTarget = false;

    tm->m_dialog = scene.CreateObject("TutorialDialog", root);
    Place(tm->m_dialog, {0, 0}, look.cardSize);
    tm->m_card = AddImage(tm->m_dialog, look.cardSprite, look.cardColor);
    tm->m_dialog->AddComponent<Button>()->AddOnClick([tm] { tm->GUI_TapDialog(); });

    SceneObject* text = scene.CreateObject("TutorialDialogText", tm->m_dialog);
    EnsureRect(text)->Stretch(kTextSide, kTextPadding, kTextSide, kTextPadding);
    tm->m_text = text->AddComponent<Label>();
    tm->m_text->fontSize = look.fontSize;
    tm->m_text->color = look.textColor;
    tm->m_text->autoSize = true;
    tm->m_text->fontSizeMin = look.fontSize * 0.6f;

    SceneObject* hint = scene.CreateObject("TutorialDialogHint", tm->m_dialog);
    RectTransform* hr = EnsureRect(hint);
    hr->anchorMin = {0, 0};
    hr->anchorMax = {1, 0};
    hr->pivot = {0.5f, 0};
    hr->anchoredPosition = {0, 18};
    hr->sizeDelta = {-80, kHintHeight};
    tm->m_hint = hint->AddComponent<Label>();
    tm->m_hint->fontSize = look.fontSize * 0.7f;
    tm->m_hint->bold = true;
    tm->m_hint->color = look.hintColor;
    tm->m_hint->alignment = TextAlign::Right;

    tm->HideAll();
    return tm;
}

// Stops first, since m_tutorial and m_stage index the old book. The language number is kept even
// if the new book has fewer languages; Text then falls back to the first.
void TutorialManager::SetBook(TutorialBook book) {
    StopTutorial();
    m_book = std::move(book);
}

// Receivers are asked in the order they were added. The pointer is kept as given and nothing here
// removes it, so the component must stay alive as long as stages with hooks can begin.
void TutorialManager::AddHookReceiver(Component* receiver) {
    if (receiver) m_receivers.push_back(receiver);
}

// The index is checked against the loaded book, so the book has to be set first. A running stage
// is redrawn without calling its hooks again.
void TutorialManager::SetLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(m_book.languages.size())) {
        Log::Warning("Tutorial language " + std::to_string(index) + " is not in the tutorial data");
        return;
    }
    m_language = index;
    if (IsRunning()) ShowStage();
}

// May be called while a tutorial runs, even from a hook: the new serial makes the outer EnterStage
// leave its loop. A tutorial without stages stops at once.
void TutorialManager::StartTutorial(int index) {
    if (index < 0 || index >= static_cast<int>(m_book.tutorials.size())) {
        Log::Warning("There is no tutorial " + std::to_string(index));
        return;
    }
    m_tutorial = index;
    EnterStage(0);
}

void TutorialManager::NextStage() {
    if (!IsRunning()) return;
    // Moving on now would begin the next stage in the middle of this one's hooks, so the request
    // is only counted and EnterStage carries it out afterwards.
    if (m_hookDepth > 0) {
        ++m_pendingAdvances;
        return;
    }
    EnterStage(m_stage + 1);
}

void TutorialManager::StopTutorial() {
    if (!IsRunning()) return;
    m_tutorial = -1;
    m_stage = -1;
    ++m_serial;
    m_pendingAdvances = 0;
    HideAll();
}

const TutorialStage* TutorialManager::currentStage() const {
    if (!IsRunning()) return nullptr;
    const auto& stages = m_book.tutorials[m_tutorial].stages;
    return m_stage >= 0 && m_stage < static_cast<int>(stages.size()) ? &stages[m_stage] : nullptr;
}

std::string TutorialManager::currentText() const {
    const TutorialStage* s = currentStage();
    return s && !s->text.empty() ? m_book.Text(m_language, s->text) : std::string();
}

void TutorialManager::GUI_TapDialog() {
    const TutorialStage* s = currentStage();
    // Taps that arrive during hooks are dropped, whereas NextStage would count them.
    if (s && s->advance == StageAdvance::Tap && m_hookDepth == 0) NextStage();
}

void TutorialManager::EnterStage(int stage) {
    int pending = 0;
    while (IsRunning()) {
        const auto& stages = m_book.tutorials[m_tutorial].stages;
        if (stage >= static_cast<int>(stages.size())) {
            StopTutorial();
            return;
        }
        m_stage = stage;
        m_stageFrame = Time::frameCount();
        const uint64_t serial = ++m_serial;
        ShowStage();
        ++m_hookDepth;
        const int outer = m_pendingAdvances;
        m_pendingAdvances = 0;
        // Copied: a hook may replace the book or start another tutorial.
        const std::vector<std::string> hooks = stages[stage].hooks;
        for (const std::string& hook : hooks) {
            CallHook(hook);
            if (m_serial != serial) break;
        }
        --m_hookDepth;
        pending += m_pendingAdvances;
        m_pendingAdvances = outer;
        if (m_serial != serial || pending == 0) return; // stopped, restarted or jumped by a hook
        --pending;
        stage = m_stage + 1;
    }
}

// At most one component handles a hook, and the search returns right after it. A hook may
// therefore add objects to the scene without upsetting the loops over it.
void TutorialManager::CallHook(const std::string& name) {
    for (Component* r : m_receivers)
        if (r->SendMessage(name)) return;
    // Otherwise the first component of the scene that answers to the name, so components that come
    // with other screens need no wiring to take part.
    if (Scene* scene = gameObject().scene())
        for (const auto& object : scene->objects())
            if (!object->destroyed())
                for (const auto& c : object->components())
                    if (c->SendMessage(name)) return;
    Log::Warning("Tutorial hook " + name + " has no receiver");
}

void TutorialManager::HideAll() {
    m_highlighted = nullptr;
    m_candidates.clear();
    m_keepClear.clear();
    if (m_blockerImage) m_blockerImage->hole.reset();
    for (SceneObject* o : {m_blocker, m_dialog, m_pointer, m_ring})
        if (o) o->SetActive(false);
}

void TutorialManager::ShowStage() {
    const TutorialStage* s = currentStage();
    if (!s || !m_dialog) return;
    const bool popup = !s->text.empty();
    const bool tap = s->advance == StageAdvance::Tap;
    m_blocker->SetActive(popup && tap);
    m_dialog->SetActive(popup);
    // A stage that waits on the game lets taps through its card to the scene.
    m_card->raycastTarget = tap;
    m_text->SetText(popup ? m_book.Text(m_language, s->text) : std::string());
    const bool hasHint =
        tap && m_book.languages.size() > 0 && m_book.Text(m_language, m_look.hintKey) != m_look.hintKey;
    m_hint->SetText(hasHint ? m_book.Text(m_language, m_look.hintKey) : std::string());
    FitCard(hasHint);
    auto find = [](const std::vector<std::string>& names, std::vector<SceneObject*>& out) {
        out.clear();
        for (const std::string& name : names) {
            if (SceneObject* o = FindObject(name))
                out.push_back(o);
            else
                Log::Warning("Tutorial stage names " + name + ", which the scene does not have");
        }
    };
    find(s->highlights, m_candidates);
    find(s->keepClear, m_keepClear);
    FollowHighlight();
}

// The first candidate that shows: active, and on the screen (a closed panel may wait below its edge).
void TutorialManager::ResolveHighlight() {
    m_highlighted = nullptr;
    if (!m_canvas) return;
    const Vector2 size = m_canvas->size();
    for (SceneObject* o : m_candidates) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        std::optional<Rect> r = CanvasRectOf(*o, *m_canvas);
        if (!r) continue;
        const Vector2 mid{r->x + r->width * 0.5f, r->y + r->height * 0.5f};
        if (mid.x < 0 || mid.y < 0 || mid.x > size.x || mid.y > size.y) continue;
        m_highlighted = o;
        return;
    }
}

// Where the places kept clear are, wherever their screen shows (see TutorialBook).
std::vector<Rect> TutorialManager::KeepClearRects() const {
    std::vector<Rect> out;
    for (SceneObject* o : m_keepClear) {
        if (o->destroyed()) continue;
        SceneObject* screen = o->parent() ? o->parent() : o;
        if (!screen->activeInHierarchy()) continue;
        if (std::optional<Rect> r = CanvasRectOf(*o, *m_canvas)) out.push_back(*r);
    }
    return out;
}

// What the next stage will point at when it waits for a tap on it, if that shows now.
std::optional<Rect> TutorialManager::NextStageTarget() const {
    if (!IsRunning() || !m_canvas) return std::nullopt;
    const auto& stages = m_book.tutorials[m_tutorial].stages;
    if (m_stage + 1 >= static_cast<int>(stages.size())) return std::nullopt;
    const TutorialStage& next = stages[m_stage + 1];
    if (next.advance != StageAdvance::Highlight) return std::nullopt;
    for (const std::string& name : next.highlights)
        if (SceneObject* o = FindObject(name); o && o->activeInHierarchy())
            return CanvasRectOf(*o, *m_canvas);
    return std::nullopt;
}

// A highlight stage watches the pointer itself: the object keeps its own tap handling, and the stage
// moves on when a press ends over it. A stage that began in this frame leaves this frame's touches
// alone: they belong to the stage before (a tap on the card over the object is not a tap on it).
// A tap stage lets taps through its blocker onto the object the next stage points at: such a tap
// goes on past both stages, as the object itself takes it. Without one, its own object takes the tap,
// which goes on by one, as a tap on the card does.
void TutorialManager::Update() {
    const TutorialStage* s = currentStage();
    Engine* e = Engine::Current();
    if (!s || !e || Time::frameCount() == m_stageFrame) return;
    std::optional<Rect> target;
    if (s->advance == StageAdvance::Highlight)
        target = HighlightRect();
    else if (s->advance == StageAdvance::Tap && m_blockerImage && m_blocker->activeInHierarchy())
        target = m_blockerImage->hole;
    if (!target) return;
    for (const Touch& t : e->input().touches())
        if (t.phase == TouchPhase::Ended && target->Contains(m_canvas->ScreenToCanvas(t.position))) {
            const bool both = s->advance == StageAdvance::Tap && m_holePassesNext;
            const uint64_t serial = m_serial;
            NextStage();
            if (both && m_serial == serial + 1 && IsRunning()) NextStage();
            return;
        }
}

// An object that is hidden or destroyed gives nothing: ring and hand vanish, the card returns to
// its placement, and Update ignores taps until the object shows again.
std::optional<Rect> TutorialManager::HighlightRect() const {
    if (!m_highlighted || m_highlighted->destroyed() || !m_highlighted->activeInHierarchy())
        return std::nullopt;
    return CanvasRectOf(*m_highlighted, *m_canvas);
}

SceneObject* TutorialManager::highlighted() const {
    return HighlightRect() ? m_highlighted : nullptr;
}

namespace {
Rect ToScreen(const Canvas& canvas, const Rect& r) {
    const Vector2 a = canvas.CanvasToScreen({r.x, r.y}), b = canvas.CanvasToScreen({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
} // namespace

std::optional<Rect> TutorialManager::TargetScreenRect() const {
    std::optional<Rect> r = HighlightRect();
    return r && m_canvas ? std::optional<Rect>(ToScreen(*m_canvas, *r)) : std::nullopt;
}

std::optional<Rect> TutorialManager::PointerScreenRect() const {
    if (!m_pointer || !m_pointer->activeInHierarchy() || !m_canvas) return std::nullopt;
    return ToScreen(*m_canvas, EnsureRect(m_pointer)->CanvasRect());
}

// The card is as tall as its text needs (up to the look's size), so a short line covers little.
void TutorialManager::FitCard(bool withHint) {
    RectTransform* card = EnsureRect(m_dialog);
    card->sizeDelta = m_look.cardSize;
    const float hintRoom = withHint ? kHintHeight * 0.8f : 0;
    EnsureRect(&m_text->gameObject())->Stretch(kTextSide, kTextPadding + hintRoom, kTextSide, kTextPadding);
    const float textHeight = m_text->PreferredSize().y;
    const float padding = kTextPadding * 2 + hintRoom;
    // With a hint, padding is 100 + 56 = 156: a text 60 high gives 216, one of 30 is raised to
    // 200, and one of 300 is held at the default 400. The look's card height must be at least 200,
    // as std::clamp needs a lower bound no greater than the upper.
    card->sizeDelta.y = std::clamp(textHeight + padding, kMinCardHeight, m_look.cardSize.y);
}

void TutorialManager::LateUpdate() {
    if (IsRunning()) FollowHighlight();
}

void TutorialManager::FollowHighlight() {
    const TutorialStage* s = currentStage();
    if (!s || !m_canvas) return;
    ResolveHighlight();
    std::optional<Rect> target = HighlightRect();
    if (m_blockerImage) {
        // A tap stage lets through the object the next stage points at, else the one it points at
        // itself (the room tour's house button: tapped, it ends the card and goes home).
        std::optional<Rect> hole;
        m_holePassesNext = false;
        if (s->advance == StageAdvance::Tap) {
            hole = NextStageTarget();
            m_holePassesNext = hole.has_value();
            if (!hole) hole = target;
        }
        m_blockerImage->hole = hole;
    }
    const Vector2 canvasSize = m_canvas->size();
    DialogLayout layout = PlaceDialog(canvasSize, EnsureRect(m_dialog)->sizeDelta, s->placement, target,
                                      m_look.margin, KeepClearRects());
    EnsureRect(m_dialog)->anchoredPosition = layout.center;

    const bool hand = target && s->pointer == StagePointer::Hand;
    const bool ring = target.has_value();
    m_pointer->SetActive(hand);
    m_ring->SetActive(ring);
    if (!target) return;
    const float t = static_cast<float>(Time::time());
    const Vector2 mid{target->x + target->width * 0.5f, target->y + target->height * 0.5f};
    // Round around a round object, an oval around a wide one (a circle would cover what is beside it).
    const float side = std::min(target->width, target->height);
    const Vector2 ringSize{target->width + side * 0.25f + 40, target->height + side * 0.25f + 40};
    RectTransform* rr = EnsureRect(m_ring);
    rr->anchoredPosition = mid;
    const float pulse = 1 + kRingPulse * std::sin(t * kPointerBobSpeed);
    rr->sizeDelta = {ringSize.x * pulse, ringSize.y * pulse};
    if (!hand) return;
    // The hand lies on the object itself, its fingertip just above the middle, tapping up and down:
    // beside it, it would sit on whatever is next to the object (a button the player then taps). On
    // a small object the hand shrinks to fit inside it; on a wide one it keeps to the right, off the
    // caption in the middle.
    const float size = std::min(m_look.pointerSize, std::min(target->width, target->height) * kPointerFill);
    const float bob = kPointerBobUnits * (0.5f + 0.5f * std::sin(t * kPointerBobSpeed));
    Vector2 at{target->x + target->width * 0.7f, mid.y - size * 0.3f - bob};
    at.x = std::clamp(at.x, target->x + size * 0.5f, target->xMax() - size * 0.5f);
    at.y = std::clamp(at.y, target->y + size * 0.5f, target->yMax() - size * 0.5f);
    RectTransform* pr = EnsureRect(m_pointer);
    pr->anchoredPosition = at;
    pr->sizeDelta = {size, size};
}

} // namespace mew
