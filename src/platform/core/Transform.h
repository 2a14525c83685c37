/*
 * Holds one node's local placement and its place in the tree. Local accessors touch the stored
 * fields directly, while world accessors combine them with the parent chain on each call. No world
 * value is cached, so a change to a parent shows at once in all its descendants and nothing needs
 * marking as outdated.
 */
#pragma once
// Position, rotation (about the view axis) and scale of a scene object, relative to its parent.
#include "platform/core/Math.h"

#include <vector>

namespace mew {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : m_owner(owner) {}

    SceneObject& gameObject() const { return *m_owner; }
    Transform* parent() const { return m_parent; }
    // Refers to the live list: re-parenting or reordering a child while iterating over it
    // invalidates the iterators.
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    // An index out of range throws; a negative one becomes a huge size_t and throws too.
    Transform* GetChild(int i) const { return m_children.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // worldPositionStays keeps the world position, rotation and scale as they were.
    void SetParent(Transform* parent, bool worldPositionStays = false);

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { m_localPosition = p; }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q) { m_localRotation = q; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }
    float localEulerZ() const { return m_localRotation.EulerZ(); }
    void SetLocalEulerZ(float degrees) { m_localRotation = Quaternion::EulerZ(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    float eulerZ() const { return rotation().EulerZ(); }
    void SetEulerZ(float degrees) { SetRotation(Quaternion::EulerZ(degrees)); }
    // The accumulated scale of the chain (rotation ignored, as in a 2D tree).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The delta is in world units, so under a parent scaled by 2 a delta of 4 changes the local
    // position by 2.
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // Adds to the local angle, whereas SetEulerZ replaces the world angle.
    void Rotate(float degreesZ) { m_localRotation = m_localRotation * Quaternion::EulerZ(degreesZ); }

private:
    friend class SceneObject;
    friend class Engine;
    // Unlinks both sides and leaves the local values alone.
    void DetachFromParent();

    SceneObject* m_owner;
    Transform* m_parent = nullptr;
    // Not owned. The order is the sibling order, and this list must always agree with each child's
    // m_parent.
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale{1, 1, 1};
};

} // namespace mew
