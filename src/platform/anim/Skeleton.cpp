/*
 * Keeps a live pose beside shared, read-only skeleton data. Bones and slots are built in data
 * order, so an index found in the data is valid here too. Pose setters change local values only,
 * and UpdateWorldTransform must run afterwards to bring the world transforms up to date. Each slot
 * stores an attachment name and the pointer it resolved to, which SetSkin looks up again.
 */
#include "platform/anim/Skeleton.h"

#include "platform/core/Log.h"

#include <cmath>

namespace mew {

// Null data becomes an empty skeleton, so m_data is never null. Bones and slots point into it, and
// the shared pointer keeps it alive.
Skeleton::Skeleton(SkeletonDataPtr data) : m_data(data ? std::move(data) : std::make_shared<SkeletonData>()) {
    for (const BoneData& b : m_data->bones()) {
        Bone bone;
        bone.data = &b;
        bone.parent = b.parent;
        m_bones.push_back(bone);
    }
    for (const SlotData& s : m_data->slots()) {
        Slot slot;
        slot.data = &s;
        m_slots.push_back(slot);
    }
    // The skin comes before the setup pose, whose attachments are looked up through it.
    m_skin = m_data->defaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = m_data->FindBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = m_data->FindSlot(name);
    return i < 0 ? nullptr : &m_slots[static_cast<size_t>(i)];
}

const RegionAttachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (m_skin)
        if (const RegionAttachment* a = m_skin->Find(slot, name)) return a;
    if (const SkeletonSkin* d = m_data->defaultSkin(); d && d != m_skin) return d->Find(slot, name);
    return nullptr;
}

void Skeleton::SetSlotAttachment(int slot, std::string_view attachment) {
    Slot& s = m_slots[static_cast<size_t>(slot)];
    // SetSkin passes the slot's own name as the view. Skipping the equal case leaves that string
    // alone, so the view is still valid for the lookup below. A name that resolves to nothing is
    // kept for a later skin.
    if (s.attachmentName != attachment) s.attachmentName = std::string(attachment);
    s.attachment = GetAttachment(slot, attachment);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    int i = m_data->FindSlot(slot);
    if (i < 0) return false;
    // Checked before any change, so a failed call leaves the slot as it was.
    if (!attachment.empty() && !GetAttachment(i, attachment)) return false;
    SetSlotAttachment(i, attachment);
    return true;
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonSkin* skin = m_data->FindSkin(name);
    if (!skin) {
        Log::Warning("Skeleton " + m_data->name + " has no skin \"" + std::string(name) + "\"");
        return false;
    }
    m_skin = skin;
    for (size_t i = 0; i < m_slots.size(); ++i)
        SetSlotAttachment(static_cast<int>(i), m_slots[i].attachmentName);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : m_bones) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].color = m_slots[i].data->color;
        SetSlotAttachment(static_cast<int>(i), m_slots[i].data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : m_bones) {
        float r = b.rotation * kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        // Skeleton scale and offset enter at the roots and reach children through their parents.
        // With scaleX −1 and x 10, a root at 3 lands at 7.
        if (b.parent < 0) {
            b.a = la * scaleX;
            b.b = lb * scaleX;
            b.c = lc * scaleY;
            b.d = ld * scaleY;
            b.worldX = b.x * scaleX + x;
            b.worldY = b.y * scaleY + y;
        } else {
            const Bone& p = m_bones[static_cast<size_t>(b.parent)]; // parents come first
            b.a = p.a * la + p.b * lc;
            b.b = p.a * lb + p.b * ld;
            b.c = p.c * la + p.d * lc;
            b.d = p.c * lb + p.d * ld;
            // A child at x 5 under an unscaled parent at (10, 0) turned 90° lands at (10, 5).
            b.worldX = p.a * b.x + p.b * b.y + p.worldX;
            b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        }
    }
}

} // namespace mew
