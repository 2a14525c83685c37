#pragma once
// A scroll view: drags move `content` inside `viewport` (its own rectangle unless set) along the
// enabled axes; after a release the content keeps its velocity, slowing by `decelerationRate` per
// second, and content dragged past its bounds springs back (Elastic), stops at them (Clamped) or
// stays (Unrestricted). `velocity` may also be set from code every frame to roll the content.
// normalizedPosition runs 0…1 per axis; vertically 1 is the top. Put a RectMask2D on the viewport
// to clip the content.
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace mew {

class RectTransform;

class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // defaults to this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes, about
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    Vector2 velocity{0, 0};           // canvas units per second
    float scrollSensitivity = 120.0f; // canvas units per mouse-wheel notch

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {0, 0}; }
    bool dragging() const { return m_dragging; }

    void AddOnValueChanged(std::function<void(Vector2)> fn) { m_onValueChanged.push_back(std::move(fn)); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    bool WantsDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override; // a finger stops the content
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    Rect ContentBounds() const; // canvas units
    Vector2 Offset(Vector2 delta) const;
    Vector2 PointerCanvas(const PointerEventData& e) const;
    void SetContentPosition(Vector2 p);
    void Notify();

    std::vector<std::function<void(Vector2)>> m_onValueChanged;
    bool m_dragging = false;
    Vector2 m_pointerStart, m_contentStart, m_prevPosition;
    bool m_havePrev = false;
    Vector2 m_lastNotified{-1, -1};
};

} // namespace mew
