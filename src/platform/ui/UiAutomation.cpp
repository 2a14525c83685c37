// Gives the automation protocol the screen point and the "get" fields of UI objects.
#include "platform/ui/UiAutomation.h"

#include "platform/core/Automation.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace mew {

// A hook defined elsewhere; InstallUiAutomation points it at UiScreenPoint.
extern bool (*g_uiScreenPoint)(SceneObject&, float&, float&);
std::vector<std::function<void(SceneObject&, nlohmann::json&)>>& AutomationGetters();

namespace {
// Returns false and leaves x and y untouched when the object has no rectangle or no canvas.
bool UiScreenPoint(SceneObject& o, float& x, float& y) {
    auto* r = o.GetComponent<RectTransform>();
    if (!r) return false;
    Canvas* c = r->canvas();
    if (!c) return false;
    Vector2 s = c->CanvasToScreen(r->CanvasCenter());
    x = s.x;
    y = s.y;
    return true;
}

// A canvas rectangle as screen pixels [left, top, width, height].
nlohmann::json ScreenRect(const Canvas& c, Rect r) {
    const Vector2 a = c.CanvasToScreen({r.x, r.y}), b = c.CanvasToScreen({r.x + r.width, r.y + r.height});
    // Taking the minimum and the absolute difference works whichever way the y axes run: corners
    // at y 900 and 700 give top 700 and height 200.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Label fields shared by "get" and "ui".
void LabelFields(const Label& l, const RectTransform* rect, const Canvas* canvas, nlohmann::json& out);

void UiGet(SceneObject& o, nlohmann::json& out) {
    auto* rect = o.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) out["rect"] = ScreenRect(*canvas, rect->CanvasRect());
    if (auto* l = o.GetComponent<Label>()) LabelFields(*l, rect, canvas, out);
    if (auto* i = o.GetComponent<Image>()) {
        out["sprite"] = i->sprite ? nlohmann::json(i->sprite->name) : nlohmann::json(nullptr);
        out["color"] = {i->color.r, i->color.g, i->color.b, i->color.a};
        out["fill"] = i->fillAmount;
    }
}
void LabelFields(const Label& l, const RectTransform* rect, const Canvas* canvas, nlohmann::json& out) {
    out["text"] = l.text();
    if (l.maxVisibleCharacters >= 0) out["visibleCharacters"] = l.maxVisibleCharacters; // typing
    out["color"] = {l.color.r, l.color.g, l.color.b, l.color.a};
    // Where the laid-out text sits: its lines and its extent inside the rectangle.
    const RichTextLayout& layout = l.Layout();
    out["lines"] = layout.lines.size();
    out["fontSize"] = layout.fontSize; // as laid out (shrunk to fit), and as asked
    const Canvas* scaled = l.gameObject().GetComponentInParent<Canvas>();
    out["fontSizeAsked"] = l.fontSize * (scaled ? scaled->textScale : 1.0f);
    // The colours its glyphs are drawn in (tagged spans have their own), and its outline.
    nlohmann::json colors = nlohmann::json::array();
    for (const RichGlyph& g : layout.glyphs) {
        const Color c = GlyphColor(g, l.color);
        const nlohmann::json rgba = {c.r, c.g, c.b, c.a};
        if (std::find(colors.begin(), colors.end(), rgba) == colors.end()) colors.push_back(rgba);
    }
    out["colors"] = std::move(colors);
    if (l.outlineWidth > 0 && l.outlineColor.a > 0)
        out["outline"] = {l.outlineColor.r, l.outlineColor.g, l.outlineColor.b, l.outlineColor.a};
    if (!canvas || !rect) return;
    Rect box = rect->CanvasRect();
    // Canvas units per label unit (a scaled label's text is scaled with it).
    const Vector2 size = rect->size();
    const float sx = size.x > 0 ? box.width / size.x : 1.0f, sy = size.y > 0 ? box.height / size.y : 1.0f;
    const float w = std::min(layout.size.x * sx, box.width), h = std::min(layout.size.y * sy, box.height);
    float x = box.x + (box.width - w) * 0.5f, y = box.y + (box.height - h) * 0.5f;
    switch (l.alignment) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
        x = box.x;
        break;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
        x = box.x + box.width - w;
        break;
    default:
        break;
    }
    out["textRect"] = ScreenRect(*canvas, {x, y, w, h});
    // Sizes on the screen, in pixels.
    out["fontPixels"] = layout.fontSize * sx * canvas->scaleFactor();
    if (out.contains("outline")) out["outlinePixels"] = l.outlineWidth * sx * canvas->scaleFactor();
    // Whether the box holds the laid-out text (shrunk to its floor at most, never split in a word).
    out["fits"] = layout.size.x <= size.x + 0.5f && layout.size.y <= size.y + 0.5f;
}

// One canvas's graphics in drawing order, as the renderer walks them: only shown objects, with the
// canvas groups' alpha; each object gets an id, and each entry the ids of its ancestors.
class UiLister {
public:
    UiLister(const Canvas& canvas, nlohmann::json& items, int& nextId)
        : m_canvas(canvas), m_items(items), m_nextId(nextId) {}

    void Walk(SceneObject& o, float alpha, bool root, nlohmann::json clip) {
        if (root ? !o.activeInHierarchy() : !o.activeSelf()) return;
        if (!root && o.GetComponent<Canvas>()) return;
        bool masks = false, button = false;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) alpha *= g->alpha;
            if (auto* b = dynamic_cast<const Button*>(c.get())) button = b->IsInteractable();
            if (dynamic_cast<const RectMask2D*>(c.get())) masks = true;
        }
        if (alpha <= 0.001f) return;
        const int id = m_nextId++;
        auto* rt = o.GetComponent<RectTransform>();
        if (masks && rt) clip = ScreenRect(m_canvas, rt->CanvasRect());
        if (rt)
            for (const auto& c : o.components()) {
                auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || !c->enabled()) continue;
                const float a = g->color.a * alpha;
                if (a <= 0.001f) continue;
                nlohmann::json item{{"id", id},
                                    {"name", o.name()},
                                    {"kind", dynamic_cast<const Label*>(g)   ? "label"
                                             : dynamic_cast<const Image*>(g) ? "image"
                                                                             : "graphic"},
                                    {"rect", ScreenRect(m_canvas, rt->CanvasRect())},
                                    {"alpha", a},
                                    {"raycast", g->raycastTarget},
                                    {"button", button},
                                    {"canvas", m_canvas.sortingOrder},
                                    {"ancestors", m_ancestors}};
                if (!clip.is_null()) item["clip"] = clip;
                if (auto* l = dynamic_cast<const Label*>(g)) LabelFields(*l, rt, &m_canvas, item);
                m_items.push_back(std::move(item));
            }
        m_ancestors.push_back(id);
        for (Transform* child : o.transform().children())
            Walk(child->gameObject(), alpha, false, clip);
        m_ancestors.pop_back();
    }

private:
    const Canvas& m_canvas;
    nlohmann::json& m_items;
    int& m_nextId;
    std::vector<int> m_ancestors;
};

} // namespace

void RegisterUiCommands(Automation& automation) {
    automation.Register("ui", [](const nlohmann::json&) {
        std::vector<Canvas*> order(Canvas::All().begin(), Canvas::All().end());
        std::stable_sort(order.begin(), order.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        nlohmann::json items = nlohmann::json::array();
        int nextId = 0;
        for (Canvas* c : order)
            if (c->isActiveAndEnabled())
                UiLister(*c, items, nextId).Walk(c->gameObject(), 1.0f, true, nullptr);
        return nlohmann::json{{"items", std::move(items)}};
    });
}

// Called once by the game at start-up (static libraries drop unreferenced self-registration).
void InstallUiAutomation() {
    // A second call must not add UiGet to the getter list again.
    static bool done = false;
    if (done) return;
    done = true;
    g_uiScreenPoint = &UiScreenPoint;
    AutomationGetters().push_back(&UiGet);
}

} // namespace mew
