#pragma once
// A scroll view inside another one. A drag is decided once, when it begins: if it runs along the only
// axis the enclosing scroll view scrolls, the whole drag goes to that view (a sideways swipe in a
// vertical list pages the horizontal pager around it, even if it turns vertical later); otherwise
// this view scrolls. With no scroll view above it, it is a plain scroll view. No screen nests two
// scroll views yet (the credits' roll is the only one; the album and the catalog page with buttons):
// a list put inside a pager takes this class.
#include "platform/ui/ScrollRect.h"

class NestedChildScrollRect : public mew::ScrollRect {
public:
    void Awake() override;
    // The press reaches both views: either may be the one the drag moves.
    void OnInitializePotentialDrag(const mew::PointerEventData& e) override;
    void OnBeginDrag(const mew::PointerEventData& e) override;
    void OnDrag(const mew::PointerEventData& e) override;
    void OnEndDrag(const mew::PointerEventData& e) override;

    mew::ScrollRect* parentScroll() const { return _parentScroll; }
    bool draggingParent() const { return _draggingParent; }
    bool IsPotentialParentDrag(mew::Vector2 inputDelta) const;

    // The nearest scroll view above `t`'s object, or none.
    static mew::ScrollRect* GetScrollParent(mew::SceneObject& o);

private:
    mew::ScrollRect* _parentScroll = nullptr;
    bool _draggingParent = false;
};
