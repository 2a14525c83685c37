/*
 * Maintains the parent and child links and converts between local and world space. Only local
 * values are stored, so each world getter recurses up to the root and each world setter undoes the
 * parent's part before storing. The links go both ways: a transform with a parent is listed once
 * in that parent's children.
 */
#include "platform/core/Transform.h"

#include <algorithm>

namespace mew {

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the limit is the last slot: with three children, index 5
    // becomes 2, the end of the list.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // A huge index that the clamp turns into the last position.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this) return; // refusing a cycle keeps the tree a tree
    // World values must be read while the old parent is still linked.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
        // Divides out the new parent's scale: world scale 2 under a parent of 4 gives local 0.5. A
        // zero parent scale cannot be divided out, so the world value is stored as it is.
        m_localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                        ps.z != 0 ? ws.z / ps.z : ws.z};
    }
}

// Scale, then rotation, then offset, then the parent's turn: point 1 with scale 2 and offset 3
// gives 5, and a parent offset by 10 gives 15.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = m_localRotation.Rotate(Vector3::Scale(m_localScale, local)) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis with zero scale has no
// inverse and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    p = p - m_localPosition;
    Quaternion inv{0, 0, -m_localRotation.z, m_localRotation.w};
    p = inv.Rotate(p);
    return {m_localScale.x != 0 ? p.x / m_localScale.x : 0, m_localScale.y != 0 ? p.y / m_localScale.y : 0,
            m_localScale.z != 0 ? p.z / m_localScale.z : 0};
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion world) {
    if (!m_parent) {
        m_localRotation = world;
        return;
    }
    Quaternion pr = m_parent->rotation();
    // Negating z inverts a unit rotation about the view axis. Under a parent at 30 degrees, a
    // world angle of 90 is stored as 60.
    Quaternion inv{0, 0, -pr.z, pr.w};
    m_localRotation = inv * world;
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

} // namespace mew
