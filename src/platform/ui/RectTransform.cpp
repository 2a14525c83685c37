/*
 * Turns anchors, pivots and offsets into sizes and canvas positions, worked out from the current
 * fields on each call with nothing cached. A size depends on the parent's size, and so on up to
 * the object that holds the Canvas; LocalToCanvas climbs the same chain to carry a point into
 * canvas space. The corner, bounds, centre and hit queries build on rect() and the two point
 * conversions.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace mew {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The anchors span the whole parent, so a negative sizeDelta is the inset: margins 10 and 20
    // in a parent 200 wide leave 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    // With the pivot anywhere, the offset that keeps the insets is left - pivot·(left + right), etc.
    anchoredPosition = {left - pivot.x * (left + right), bottom - pivot.y * (bottom + top)};
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Vector2 RectTransform::ParentSize() const {
    if (auto* c = gameObject().GetComponent<Canvas>()) return c->size();
    if (RectTransform* p = parentRect()) return p->size();
    return {0, 0};
}

Vector2 RectTransform::size() const {
    if (auto* c = gameObject().GetComponent<Canvas>()) return c->size();
    Vector2 ps = ParentSize();
    // Anchors 0.25 and 0.75 in a parent 400 wide span 200; a sizeDelta of 20 makes that 220.
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    // Canvas space starts at the bottom-left corner, so a canvas ignores its own pivot field.
    Vector2 pv = gameObject().GetComponent<Canvas>() ? Vector2{0, 0} : pivot;
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    const Transform& t = transform();
    if (gameObject().GetComponent<Canvas>()) return local; // the canvas' own space is canvas space
    // The local origin is the pivot, so scaling and then rotating here turns the object about its
    // pivot.
    Vector3 scaled =
        t.localRotation().Rotate(Vector3{local.x * t.localScale().x, local.y * t.localScale().y, 0});
    RectTransform* p = parentRect();
    Vector2 inParent;
    if (p) {
        Rect pr = p->rect();
        Vector2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
        Vector2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
        // anchoredPosition is measured from this point, which lies between the anchors at the
        // pivot's fraction. With anchors 0 and 1 and pivot 0.5 it is the parent's centre.
        Vector2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
        inParent = ref + anchoredPosition + t.localPosition().xy() + scaled.xy();
        return p->LocalToCanvas(inParent);
    }
    return anchoredPosition + t.localPosition().xy() + scaled.xy();
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    // Invert LocalToCanvas through the three known points of the local frame.
    Vector2 o = LocalToCanvas({0, 0});
    Vector2 ex = LocalToCanvas({1, 0}) - o;
    Vector2 ey = LocalToCanvas({0, 1}) - o;
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-9f) return {0, 0};
    Vector2 d = canvasPoint - o;
    // Solves d = x·ex + y·ey by Cramer's rule: ex (2, 0), ey (0, 2) and d (4, 6) give det 4 and
    // the point (2, 3).
    return {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
    Rect r = rect();
    out[0] = LocalToCanvas({r.x, r.y});
    out[1] = LocalToCanvas({r.x, r.yMax()});
    out[2] = LocalToCanvas({r.xMax(), r.yMax()});
    out[3] = LocalToCanvas({r.xMax(), r.y});
}

Rect RectTransform::CanvasRect() const {
    Vector2 c[4];
    GetCanvasCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Under rotation or a negative scale any corner can be the outermost one, so all four are
    // compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::CanvasCenter() const {
    Rect r = rect();
    return LocalToCanvas({r.x + r.width / 2, r.y + r.height / 2});
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
    Vector2 l = CanvasToLocal(canvasPoint);
    Rect r = rect();
    return r.Contains(l);
}

RectTransform* EnsureRect(SceneObject* o) {
    if (auto* r = o->GetComponent<RectTransform>()) return r;
    return o->AddComponent<RectTransform>();
}

} // namespace mew
