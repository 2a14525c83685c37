/*
 * Finds a place for the stage card and converts object bounds into the canvas units that search
 * works in. PlaceDialog tries the placements in order of preference and takes the first that
 * covers nothing; failing that, with a target it takes the lowest score, and without one the
 * wanted place. It keeps no state, so the same input gives the same place and it can be called
 * every frame without the card wandering.
 */
#include "platform/sdk/TutorialLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldBounds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace mew {
namespace {
// Rectangles that only share an edge do not overlap, so a card may touch a kept place.
float Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Accepts opposite corners in either order, so width and height are never negative.
Rect FromCorners(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}
} // namespace

DialogLayout PlaceDialog(Vector2 canvasSize, Vector2 cardSize, DialogPlacement wanted,
                         const std::optional<Rect>& target, float margin,
                         const std::vector<Rect>& keepClear) {
    auto centerOf = [&](DialogPlacement p) {
        float y = canvasSize.y * 0.5f;
        if (p == DialogPlacement::TOP) y = canvasSize.y - margin - cardSize.y * 0.5f;
        if (p == DialogPlacement::BOTTOM) y = margin + cardSize.y * 0.5f;
        return Vector2{canvasSize.x * 0.5f, y};
    };
    auto cardAt = [&](Vector2 c) {
        return Rect{c.x - cardSize.x * 0.5f, c.y - cardSize.y * 0.5f, cardSize.x, cardSize.y};
    };
    const float gap = margin * 0.3f;
    // A top card moves down below what it would cover, a bottom one up above it (canvas y points up).
    auto slide = [&](Vector2 c, DialogPlacement p) {
        if (p == DialogPlacement::CENTER) return c;
        // Each round moves the card past one rectangle in a fixed direction, so the loop ends
        // after at most one round more than there are rectangles. With a margin of 40 the gap is
        // 12: a top card 200 high that hits a place starting at y 900 gets its centre at 788 and
        // its upper edge at 888.
        for (size_t round = 0; round <= keepClear.size(); ++round) {
            const Rect card = cardAt(c);
            const Rect* hit = nullptr;
            for (const Rect& k : keepClear)
                if (Overlap(card, k) > 0) hit = &k;
            if (!hit) break;
            c.y = p == DialogPlacement::TOP ? hit->y - gap - cardSize.y * 0.5f
                                            : hit->yMax() + gap + cardSize.y * 0.5f;
        }
        return c;
    };
    auto covered = [&](const Rect& card) {
        float o = 0;
        for (const Rect& k : keepClear)
            o += Overlap(card, k);
        // Off the screen counts as covered too: a card slid past the edge is no place.
        const Rect screen{0, 0, canvasSize.x, canvasSize.y};
        return o + (card.width * card.height - Overlap(card, screen));
    };
    if (!target) {
        // `wanted` comes up twice in this list, which only repeats a failed try. If nothing is
        // free, the card goes to the wanted place without sliding.
        for (DialogPlacement p :
             {wanted, DialogPlacement::TOP, DialogPlacement::BOTTOM, DialogPlacement::CENTER}) {
            Vector2 c = slide(centerOf(p), p);
            if (covered(cardAt(c)) == 0) return {c, p};
        }
        return {centerOf(wanted), wanted};
    }

    // Away from the object first: from the centre, the half of the screen the object is not in.
    const bool targetHigh = target->y + target->height * 0.5f > canvasSize.y * 0.5f;
    const DialogPlacement away = targetHigh ? DialogPlacement::BOTTOM : DialogPlacement::TOP;
    const DialogPlacement near = targetHigh ? DialogPlacement::TOP : DialogPlacement::BOTTOM;
    // Each of the three cases lists every placement once. For an object in the upper half, a
    // wanted TOP gives top, bottom, center; BOTTOM gives bottom, center, top; CENTER gives center,
    // bottom, top.
    std::array<DialogPlacement, 3> order{wanted, away, DialogPlacement::CENTER};
    if (wanted == away) order = {wanted, DialogPlacement::CENTER, near};
    if (wanted == DialogPlacement::CENTER) order = {wanted, away, near};

    // The pointer sits beside the object, so keep a little room around it as well.
    const float pad = margin * 0.5f;
    const Rect guarded{target->x - pad, target->y - pad, target->width + 2 * pad, target->height + 2 * pad};
    DialogLayout best{centerOf(order[0]), order[0]};
    // Negative means nothing has been scored yet, so the first candidate is taken whatever its
    // score.
    float bestOverlap = -1;
    for (DialogPlacement p : order) {
        // The slid position is tried first, but sliding can push the card onto the object or off
        // the screen, so the plain position competes too. On equal scores the earlier candidate
        // stays.
        for (Vector2 c : {slide(centerOf(p), p), centerOf(p)}) {
            const Rect card = cardAt(c);
            // The object pointed at weighs far more than the places kept clear.
            const float o = Overlap(card, guarded) * 100 + covered(card);
            if (o == 0) return {c, p};
            if (bestOverlap < 0 || o < bestOverlap) {
                bestOverlap = o;
                best = {c, p};
            }
        }
    }
    return best;
}

std::optional<Rect> CanvasRectOf(SceneObject& object, const Canvas& canvas) {
    if (auto* r = object.GetComponent<RectTransform>()) {
        // The object may belong to a canvas with another scale, so its corners go through screen
        // coordinates. Without a canvas it is measured like a world object below.
        if (Canvas* own = r->canvas()) {
            Rect cr = r->CanvasRect();
            Vector2 a = canvas.ScreenToCanvas(own->CanvasToScreen({cr.x, cr.y}));
            Vector2 b = canvas.ScreenToCanvas(own->CanvasToScreen({cr.xMax(), cr.yMax()}));
            return FromCorners(a, b);
        }
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    std::optional<Rect> s = ScreenBounds(object, *cam);
    if (!s) return std::nullopt;
    return FromCorners(canvas.ScreenToCanvas({s->x, s->y}), canvas.ScreenToCanvas({s->xMax(), s->yMax()}));
}

} // namespace mew
