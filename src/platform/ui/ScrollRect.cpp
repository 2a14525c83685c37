/*
 * Moves a content rectangle in response to drags and the mouse wheel, then lets it coast or settle
 * once released. Drag events set the position directly, while LateUpdate turns that motion into a
 * velocity and, after release, applies the velocity or a pull back to the bounds. Both paths
 * measure overshoot with Offset, which compares canvas-space rectangles and returns a correction
 * to add to the anchored position. Change callbacks run from LateUpdate, so several moves within
 * one frame are reported together.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace mew {
namespace {

// How far content follows a drag beyond its bounds: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it. With a view of 1000, an overshoot of
    // 100 gives (1 - 1/1.055) * 1000, about 52.
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (the classic game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    // Polynomial approximation of e^-x, which keeps the step stable for long frames.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step reached or passed the target; it then lands exactly there and the
    // velocity becomes 0. The division needs a nonzero dt, which LateUpdate ensures.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

} // namespace

void ScrollRect::Awake() {
    if (!viewport) viewport = gameObject().GetComponent<RectTransform>();
}

RectTransform* ScrollRect::View() const {
    // The fallback also covers calls made before Awake. The result may still be null, so callers
    // check it.
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    // Content is dereferenced unchecked here; callers test it first.
    Rect c = content->CanvasRect();
    RectTransform* v = View();
    if (!v) return c;
    // Content smaller than the view behaves as if it filled it, anchored at its pivot.
    Rect view = v->CanvasRect();
    if (c.width < view.width) {
        // With content 200 wide, a view of 600 and pivot 0.5, the left edge moves 200 to the left
        // and the width becomes 600.
        c.x -= (view.width - c.width) * content->pivot.x;
        c.width = view.width;
    }
    if (c.height < view.height) {
        c.y -= (view.height - c.height) * content->pivot.y;
        c.height = view.height;
    }
    return c;
}

// The move that brings content (shifted by delta) back inside the view, per axis.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 off{0, 0};
    RectTransform* v = View();
    if (!content || !v || movementType == MovementType::Unrestricted) return off;
    Rect c = ContentBounds(), view = v->CanvasRect();
    c.x += delta.x;
    c.y += delta.y;
    // ContentBounds is never smaller than the view, so at most one edge per axis can leave a gap
    // and the two branches cannot conflict.
    if (horizontal) {
        if (c.x > view.x)
            off.x = view.x - c.x;
        else if (c.xMax() < view.xMax())
            off.x = view.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.yMax() < view.yMax())
            off.y = view.yMax() - c.yMax();
        else if (c.y > view.y)
            off.y = view.y - c.y;
    }
    return off;
}

Vector2 ScrollRect::PointerCanvas(const PointerEventData& e) const {
    Canvas* c = content ? content->canvas() : nullptr;
    return c ? c->ScreenToCanvas(e.position) : e.position;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    // A locked axis keeps its current value, so callers may compute both axes freely.
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    velocity = {0, 0};
    m_dragging = true;
    // From where the finger went down, so the content stays under it past the drag threshold.
    PointerEventData press = e;
    press.position = e.pressPosition;
    m_pointerStart = PointerCanvas(press);
    m_contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!m_dragging || !content) return;
    // Computed from the drag's start rather than the last event, so the rubber-band reduction is
    // not compounded from one event to the next.
    Vector2 pos = m_contentStart + (PointerCanvas(e) - m_pointerStart);
    Vector2 before = content->anchoredPosition;
    // Offset expects a shift from where the content is now, not an absolute position.
    Vector2 off = Offset(pos - before);
    if (movementType == MovementType::Elastic) {
        RectTransform* v = View();
        Rect view = v ? v->CanvasRect() : Rect{};
        // Replaces the raw overshoot with the damped one: off.x = -100 in a view 1000 wide leaves
        // the content about 52 past its bound instead of 100.
        if (off.x != 0) pos.x -= RubberDelta(off.x, view.width) - off.x;
        if (off.y != 0) pos.y -= RubberDelta(off.y, view.height) - off.y;
    } else if (movementType == MovementType::Clamped) {
        pos = pos + off;
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    velocity = {0, 0};
    // Otherwise the first drag frame after re-enabling could derive a velocity from a stale
    // position.
    m_havePrev = false;
}

// The mouse wheel over the view scrolls it (desktop play); content moves like a drag, not flung.
void ScrollRect::Update() {
    Engine* e = Engine::Current();
    if (!e || !content || m_dragging) return;
    Vector2 wheel = e->input().mouseScrollDelta();
    if (wheel == Vector2{0, 0}) return;
    RectTransform* v = View();
    Canvas* c = content->canvas();
    if (!v || !c || !v->ContainsCanvasPoint(c->ScreenToCanvas(e->input().scrollPosition()))) return;
    // Wheel away from the user shows what is above: content moves down.
    Vector2 pos = content->anchoredPosition;
    if (vertical) pos.y -= wheel.y * scrollSensitivity;
    // A view that scrolls only sideways also takes the ordinary vertical wheel.
    if (horizontal) pos.x += (vertical ? wheel.x : wheel.x + wheel.y) * scrollSensitivity;
    // Drops any remaining fling, which LateUpdate would otherwise add to the wheel step.
    velocity = {0, 0};
    Vector2 before = content->anchoredPosition;
    // Only Clamped is corrected at once; Elastic may pass the bound here and is pulled back in
    // LateUpdate.
    if (movementType == MovementType::Clamped) pos = pos + Offset(pos - before);
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    // dt is a divisor below, so a frame without elapsed time is skipped.
    if (dt <= 0) return;
    Vector2 off = Offset({0, 0});
    if (!m_dragging && (off != Vector2{0, 0} || velocity != Vector2{0, 0})) {
        Vector2 pos = content->anchoredPosition;
        float* axesPos[2] = {&pos.x, &pos.y};
        float* axesVel[2] = {&velocity.x, &velocity.y};
        float axesOff[2] = {off.x, off.y};
        bool enabledAxis[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            if (!enabledAxis[a]) {
                *axesVel[a] = 0;
                continue;
            }
            // The spring takes precedence over inertia while an axis is out of bounds, starting
            // from the current velocity so a fling runs into it smoothly.
            if (movementType == MovementType::Elastic && axesOff[a] != 0) {
                float speed = *axesVel[a];
                *axesPos[a] = SmoothDamp(*axesPos[a], *axesPos[a] + axesOff[a], speed, elasticity, dt);
                // Below one unit per second the motion counts as stopped, which ends the
                // exponential tail.
                if (std::fabs(speed) < 1) speed = 0;
                *axesVel[a] = speed;
            } else if (inertia) {
                *axesVel[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(*axesVel[a]) < 1) *axesVel[a] = 0;
                *axesPos[a] += *axesVel[a] * dt;
            } else {
                *axesVel[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 moved = pos - content->anchoredPosition;
            // The new position is not applied yet, so Offset is given the pending move.
            pos = pos + Offset(moved);
        }
        SetContentPosition(pos);
    }
    if (m_dragging && inertia && m_havePrev) {
        Vector2 now = (content->anchoredPosition - m_prevPosition) / dt;
        // Smooths the release speed over recent frames: at 60 frames per second each frame
        // contributes about a sixth of the difference, and from 0.1 s upwards the new sample
        // replaces the old value.
        velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
    }
    // Recorded on idle frames too, so the first frame of a drag has a recent position to compare
    // with.
    m_prevPosition = content->anchoredPosition;
    m_havePrev = true;
    Notify();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* v = View();
    if (!content || !v) return {0, 0};
    Rect c = ContentBounds(), view = v->CanvasRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no scroll range; this avoids dividing by zero and reports one end
        // or the other.
        if (cSize <= vSize + 1e-4f) return vMin > cMin ? 1.0f : 0.0f;
        // With content 1000 wide, a view of 400 and the content's left edge 150 before the view's,
        // this gives 150 / 600 = 0.25. Overshoot yields values outside 0 to 1.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.x, c.width, view.x, view.width), axis(c.y, c.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    RectTransform* v = View();
    if (!content || !v) return;
    Rect c = ContentBounds(), view = v->CanvasRect();
    // Inverse of normalizedPosition: x = 0.25 with content 1000 and view 400 puts the left edge
    // 150 before the view's. The position is written directly, so this works on a locked axis too,
    // and x is not clamped.
    float wantMin = view.x - x * (c.width - view.width);
    content->anchoredPosition.x += wantMin - c.x;
    velocity.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    RectTransform* v = View();
    if (!content || !v) return;
    Rect c = ContentBounds(), view = v->CanvasRect();
    // Aligns lower edges, so y = 1 brings the upper edges together.
    float wantMin = view.y - y * (c.height - view.height);
    content->anchoredPosition.y += wantMin - c.y;
    velocity.y = 0;
}

void ScrollRect::Notify() {
    // Returning before m_lastNotified is updated leaves it at its initial (-1, -1), so the first
    // listener normally gets the current position on the next LateUpdate.
    if (m_onValueChanged.empty()) return;
    Vector2 n = normalizedPosition();
    if (n == m_lastNotified) return;
    m_lastNotified = n;
    for (auto& fn : m_onValueChanged)
        fn(n);
}

} // namespace mew
