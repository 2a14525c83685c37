/*
 * Answers what a drawable needs to know about its surroundings: its rectangle, its colour after
 * group fading and whether a point hits it. The three CanvasGroup queries share one pattern: they
 * walk from the object itself up to the root and combine the enabled groups met on the way.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace mew {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::HitTest(Vector2 canvasPoint) const {
    RectTransform* r = rectTransform();
    return r && r->ContainsCanvasPoint(canvasPoint);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& o) {
    float a = 1;
    // The object's own groups count too: an alpha of 0.5 here and 0.5 on a parent give 0.25.
    for (const SceneObject* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

} // namespace mew
