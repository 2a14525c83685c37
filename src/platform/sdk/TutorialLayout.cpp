/*
 * Works out where a stage's card goes and which area of the canvas the highlighted object takes.
 * CanvasRectOf brings UI and world objects into the units of one canvas, and its result serves as
 * the target PlaceDialog keeps the card away from. Neither keeps state between calls, so they can
 * run again whenever the object moves.
 */
#include "platform/sdk/TutorialLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace mew {
namespace {
// Rectangles that only touch give exactly 0, which PlaceDialog tests for.
float Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

Rect FromCorners(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}
} // namespace

DialogLayout PlaceDialog(Vector2 canvasSize, Vector2 cardSize, DialogPlacement wanted,
                         const std::optional<Rect>& target, float margin) {
    auto centerOf = [&](DialogPlacement p) {
        float y = canvasSize.y * 0.5f;
        // y grows upwards: on a canvas 1920 high with margin 70 and a card of 400, TOP is centred
        // at 1650 and BOTTOM at 270.
        if (p == DialogPlacement::TOP) y = canvasSize.y - margin - cardSize.y * 0.5f;
        if (p == DialogPlacement::BOTTOM) y = margin + cardSize.y * 0.5f;
        return Vector2{canvasSize.x * 0.5f, y};
    };
    if (!target) return {centerOf(wanted), wanted};

    // Away from the object first: from the centre, the half of the screen the object is not in.
    const bool targetHigh = target->y + target->height * 0.5f > canvasSize.y * 0.5f;
    const DialogPlacement away = targetHigh ? DialogPlacement::BOTTOM : DialogPlacement::TOP;
    const DialogPlacement near = targetHigh ? DialogPlacement::TOP : DialogPlacement::BOTTOM;
    // Whatever is wanted, the order must name the three places once each. For an object high on
    // the screen, TOP gives TOP, BOTTOM, CENTER; BOTTOM gives BOTTOM, CENTER, TOP; and CENTER
    // gives CENTER, BOTTOM, TOP.
    std::array<DialogPlacement, 3> order{wanted, away, DialogPlacement::CENTER};
    if (wanted == away) order = {wanted, DialogPlacement::CENTER, near};
    if (wanted == DialogPlacement::CENTER) order = {wanted, away, near};

    // The pointer sits beside the object, so keep a little room around it as well.
    const float pad = margin * 0.5f;
    const Rect guarded{target->x - pad, target->y - pad, target->width + 2 * pad, target->height + 2 * pad};
    DialogLayout best{centerOf(order[0]), order[0]};
    float bestOverlap = -1;
    for (DialogPlacement p : order) {
        Vector2 c = centerOf(p);
        Rect card{c.x - cardSize.x * 0.5f, c.y - cardSize.y * 0.5f, cardSize.x, cardSize.y};
        float o = Overlap(card, guarded);
        if (o == 0) return {c, p};
        // A negative value means nothing is measured yet. The strict comparison lets the earlier
        // place win a tie.
        if (bestOverlap < 0 || o < bestOverlap) {
            bestOverlap = o;
            best = {c, p};
        }
    }
    return best;
}

std::optional<Rect> CanvasRectOf(SceneObject& object, const Canvas& canvas) {
    if (auto* r = object.GetComponent<RectTransform>()) {
        if (Canvas* own = r->canvas()) {
            Rect cr = r->CanvasRect();
            Vector2 a = canvas.ScreenToCanvas(own->CanvasToScreen({cr.x, cr.y}));
            Vector2 b = canvas.ScreenToCanvas(own->CanvasToScreen({cr.xMax(), cr.yMax()}));
            return FromCorners(a, b);
        }
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Transform& t = object.transform();
    Vector3 scale = t.lossyScale();
    // Stays zero for an object without a sprite whose collider is not a box. The result is then a
    // point at the object's position, which the padding in PlaceDialog widens into an area to keep
    // free.
    Vector2 size{0, 0};
    Vector3 center = t.position();
    if (auto* box = object.GetComponent<BoxCollider2D>()) {
        size = box->size;
        center = t.TransformPoint({box->offset.x, box->offset.y, 0});
    } else if (auto* sr = object.GetComponent<SpriteRenderer>()) {
        size = sr->DrawSize();
    } else if (!object.GetComponent<Collider2D>()) {
        return std::nullopt;
    }
    Vector3 half{size.x * std::fabs(scale.x) * 0.5f, size.y * std::fabs(scale.y) * 0.5f, 0};
    Vector3 s0 = cam->WorldToScreenPoint(center - half);
    Vector3 s1 = cam->WorldToScreenPoint(center + half);
    return FromCorners(canvas.ScreenToCanvas({s0.x, s0.y}), canvas.ScreenToCanvas({s1.x, s1.y}));
}

} // namespace mew
