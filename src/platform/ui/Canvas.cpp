/*
 * Keeps the list of enabled canvases and converts between screen pixels and canvas units. A canvas
 * joins the sorted registry and the engine's pointer raycasters in OnEnable and leaves both in
 * OnDisable. A pointer hit goes from Raycast through ScreenToCanvas into a recursive search of the
 * canvas's subtree, which works in canvas units throughout.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace mew {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

bool ClippedOut(const SceneObject& o, Vector2 canvasPoint) {
    // The search starts at the parent, so a mask never hides hits on a graphic of its own object.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (auto* m = p->GetComponent<RectMask2D>(); m && m->enabled())
            if (auto* r = p->GetComponent<RectTransform>(); r && !r->ContainsCanvasPoint(canvasPoint))
                return true;
    return false;
}

// Reverse drawing order: later siblings and children are on top.
SceneObject* HitInSubtree(SceneObject& o, Vector2 p) {
    if (!o.activeInHierarchy()) return nullptr;
    if (!CanvasGroup::EffectiveBlocksRaycasts(o)) return nullptr;
    auto& kids = o.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (SceneObject* hit = HitInSubtree((*it)->gameObject(), p)) return hit;
    for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->isActiveAndEnabled() && g->raycastTarget && !ClippedOut(o, p) && g->HitTest(p)) return &o;
    }
    return nullptr;
}
} // namespace

float Canvas::scaleFactor() const {
    Engine* e = Engine::Current();
    // Without an engine the screen equals the reference, both logarithms are 0 and the scale is 1.
    Vector2 screen = e ? e->screenSize() : referenceResolution;
    // Blending logarithms lets opposite ratios cancel: ratios 2 and 0.5 at a match of 0.5 give 2^0
    // = 1, not the plain average 1.25.
    float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    Engine* e = Engine::Current();
    Vector2 screen = e ? e->screenSize() : referenceResolution;
    float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    float s = scaleFactor();
    // Screen y runs down and canvas y up: at scale 1 and height 1920, screen y 100 becomes 1820.
    return {screen.x / s, size().y - screen.y / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    float s = scaleFactor();
    return {p.x * s, (size().y - p.y) * s};
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    // Stable, so canvases with equal orders stay in the order they were enabled.
    std::stable_sort(Registry().begin(), Registry().end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (Engine* e = Engine::Current()) e->pointer().AddRaycaster(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (Engine* e = Engine::Current()) e->pointer().RemoveRaycaster(this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

SceneObject* Canvas::Raycast(Vector2 screenPos) {
    return HitInSubtree(gameObject(), ScreenToCanvas(screenPos));
}

} // namespace mew
