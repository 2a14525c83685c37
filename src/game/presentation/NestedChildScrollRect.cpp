/*
 * Routes each drag either to this view or to the nearest scroll view above it. `Awake` finds that
 * parent, `OnBeginDrag` picks the receiver and records it in `_draggingParent`, and the later drag
 * events follow that flag until `OnEndDrag` clears it.
 */
#include "game/presentation/NestedChildScrollRect.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <cmath>

void NestedChildScrollRect::Awake() {
    ScrollRect::Awake();
    _parentScroll = GetScrollParent(gameObject());
}

mew::ScrollRect* NestedChildScrollRect::GetScrollParent(mew::SceneObject& o) {
    // Starts at the parent object, so the view never finds itself.
    for (mew::SceneObject* p = o.parent(); p; p = p->parent())
        if (auto* s = p->GetComponent<mew::ScrollRect>()) return s;
    return nullptr;
}

bool NestedChildScrollRect::IsPotentialParentDrag(mew::Vector2 d) const {
    if (!_parentScroll) return false;
    // With a horizontal parent, a delta of (8, 3) goes to the parent; a tie such as (3, 3) stays
    // here.
    if (_parentScroll->horizontal && !_parentScroll->vertical) return std::fabs(d.x) > std::fabs(d.y);
    if (_parentScroll->vertical && !_parentScroll->horizontal) return std::fabs(d.y) > std::fabs(d.x);
    // A parent that scrolls both axes, or neither, takes every drag.
    return true;
}

void NestedChildScrollRect::OnInitializePotentialDrag(const mew::PointerEventData& e) {
    ScrollRect::OnInitializePotentialDrag(e);
    if (_parentScroll) _parentScroll->OnInitializePotentialDrag(e);
}

void NestedChildScrollRect::OnBeginDrag(const mew::PointerEventData& e) {
    if (IsPotentialParentDrag(e.delta)) {
        _parentScroll->OnBeginDrag(e);
        _draggingParent = true;
    } else {
        ScrollRect::OnBeginDrag(e);
    }
}

void NestedChildScrollRect::OnDrag(const mew::PointerEventData& e) {
    if (_draggingParent)
        _parentScroll->OnDrag(e);
    else
        ScrollRect::OnDrag(e);
}

void NestedChildScrollRect::OnEndDrag(const mew::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    if (_parentScroll && _draggingParent) {
        // Cleared so that the next drag is decided afresh.
        _draggingParent = false;
        _parentScroll->OnEndDrag(e);
    }
}
