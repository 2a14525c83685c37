/*
 * Turns each frame's touches into pointer and drag hooks. A touch that begins is raycast once, and
 * the objects found are kept in a press record that later phases of the same finger reuse, so a
 * drag stays with its object even when the pointer leaves it. Raycasters are asked in descending
 * priority, and Forget clears an object from the records when it goes away.
 */
#include "platform/input/PointerDispatcher.h"

#include "platform/core/SceneObject.h"
#include "platform/input/PointerRaycaster.h"

#include <algorithm>
#include <array>

namespace mew {
namespace {

// Inactive objects are passed over but the climb goes on to their parents. A null start gives
// null.
template <class Pred> SceneObject* FindUp(SceneObject* o, Pred pred) {
    for (; o; o = o->parent())
        if (o->activeInHierarchy())
            for (auto& c : o->components())
                if (c->isActiveAndEnabled() && pred(*c)) return o;
    return nullptr;
}

template <class Fn> void Send(SceneObject* o, Fn fn, bool drag) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    // Copy first: a hook may add components. An object has a handful of receivers at most, so they fit
    // on the stack and a drag over the world allocates nothing; a crowded object spills to the heap.
    std::array<Component*, 16> local;
    std::vector<Component*> spill;
    size_t n = 0;
    for (auto& c : o->components()) {
        if (!c->isActiveAndEnabled() || !(drag ? c->WantsDrag() : c->ReceivesPointer())) continue;
        if (n < local.size())
            local[n++] = c.get();
        else
            spill.push_back(c.get());
    }
    // Each receiver is checked again just before its call, because an earlier hook may have
    // disabled it.
    for (size_t i = 0; i < n; ++i)
        if (local[i]->isActiveAndEnabled()) fn(*local[i]);
    for (Component* c : spill)
        if (c->isActiveAndEnabled()) fn(*c);
}

} // namespace

void PointerDispatcher::AddRaycaster(PointerRaycaster* r) {
    m_raycasters.push_back(r);
    // Stable, so raycasters of equal priority keep the order they were added in. Priorities are
    // read here, not on each raycast.
    std::stable_sort(m_raycasters.begin(), m_raycasters.end(), [](PointerRaycaster* a, PointerRaycaster* b) {
        return a->raycastPriority() > b->raycastPriority();
    });
}

void PointerDispatcher::RemoveRaycaster(PointerRaycaster* r) {
    m_raycasters.erase(std::remove(m_raycasters.begin(), m_raycasters.end(), r), m_raycasters.end());
}

SceneObject* PointerDispatcher::Raycast(Vector2 screenPos) const {
    for (PointerRaycaster* r : m_raycasters)
        if (SceneObject* hit = r->Raycast(screenPos)) return hit;
    return nullptr;
}

// The press itself stays, with its drag flag, so the finger's later phases still find their
// record; Send ignores the null targets.
void PointerDispatcher::Forget(SceneObject* object) {
    for (Press& p : m_presses) {
        if (p.hit == object) p.hit = nullptr;
        if (p.target == object) p.target = nullptr;
        if (p.dragTarget == object) p.dragTarget = nullptr;
    }
}

void PointerDispatcher::Dispatch(const Input& input) {
    for (const Touch& t : input.touches()) {
        auto it = std::find_if(m_presses.begin(), m_presses.end(),
                               [&](const Press& p) { return p.fingerId == t.fingerId; });
        PointerEventData ev;
        ev.fingerId = t.fingerId;
        ev.position = t.position;
        ev.delta = t.deltaPosition;
        if (t.phase == TouchPhase::Began) {
            // A finger has at most one press, so a leftover one is replaced without any release
            // hooks.
            if (it != m_presses.end()) m_presses.erase(it);
            Press p;
            p.fingerId = t.fingerId;
            p.hit = Raycast(t.position);
            p.target = FindUp(p.hit, [](Component& c) { return c.ReceivesPointer(); });
            p.dragTarget = FindUp(p.hit, [](Component& c) { return c.WantsDrag(); });
            p.pressPos = p.lastPos = t.position;
            ev.pressPosition = p.pressPos;
            m_presses.push_back(p);
            Send(
                p.target, [&](Component& c) { c.OnPointerDown(ev); }, false);
            Send(
                p.dragTarget, [&](Component& c) { c.OnInitializePotentialDrag(ev); }, true);
            continue;
        }
        // A finger with no recorded press gets no hooks.
        if (it == m_presses.end()) continue;
        Press& p = *it;
        ev.pressPosition = p.pressPos;
        // Release and cancel pass through here too, so a last jump past the threshold still begins
        // a drag and is not taken for a tap.
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Measured from the press point, not the last position: from (100,100), a move to
            // (103,104) is 5 pixels and does nothing, while (106,108) is exactly 10 and begins the
            // drag. OnDrag follows in the same pass.
            if (!p.dragging && p.dragTarget && Vector2::Distance(t.position, p.pressPos) >= kDragThreshold) {
                p.dragging = true;
                Send(
                    p.dragTarget, [&](Component& c) { c.OnBeginDrag(ev); }, true);
            }
            // A release at the last known position sends no extra OnDrag.
            if (p.dragging && t.position != p.lastPos)
                Send(
                    p.dragTarget, [&](Component& c) { c.OnDrag(ev); }, true);
            p.lastPos = t.position;
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied because erasing the record ends the life of p, and the hooks below still need
            // its targets.
            Press done = p;
            m_presses.erase(it);
            Send(
                done.target, [&](Component& c) { c.OnPointerUp(ev); }, false);
            if (done.dragging)
                Send(
                    done.dragTarget, [&](Component& c) { c.OnEndDrag(ev); }, true);
            if (t.phase == TouchPhase::Ended && !done.dragging && done.target) {
                // Receivers are compared rather than raw hits, so pressing one child of a button
                // and releasing over another still counts as a tap. A cancelled touch gets
                // OnPointerUp but never a tap.
                SceneObject* now = Raycast(t.position);
                SceneObject* nowTarget = FindUp(now, [](Component& c) { return c.ReceivesPointer(); });
                if (nowTarget == done.target)
                    Send(
                        done.target, [&](Component& c) { c.OnPointerUpAsButton(ev); }, false);
            }
        }
    }
}

} // namespace mew
