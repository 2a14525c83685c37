#pragma once
// One posable instance of a SkeletonData: the current local pose of every bone, their world
// transforms (in skeleton space, before the owning object's transform), and what each slot shows.
#include "platform/anim/SkeletonData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace mew {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1; // local pose
    // World transform in skeleton space: [a b; c d] and the origin.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    Vector2 LocalToWorld(Vector2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
};

struct Slot {
    const SlotData* data = nullptr;
    const RegionAttachment* attachment = nullptr;
    std::string attachmentName;
    Color color = Color::White();
};

class Skeleton {
public:
    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& data() const { return *m_data; }
    const SkeletonDataPtr& dataPtr() const { return m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Skins by name: slots keep the attachment names they show, now taken from the new skin (the
    // default skin backs it up). False, with a warning, for an unknown skin.
    bool SetSkin(std::string_view name);
    const SkeletonSkin* skin() const { return m_skin; }
    const RegionAttachment* GetAttachment(int slot, std::string_view name) const;
    // Shows `attachment` (empty = nothing) in the slot. False when neither exists.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    void SetSlotAttachment(int slot, std::string_view attachment);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Horizontal flip is scaleX = −1 over the whole skeleton.
    float scaleX = 1, scaleY = 1;
    float x = 0, y = 0;
    Color color = Color::White();
    bool flipX() const { return scaleX < 0; }
    void SetFlipX(bool flip) { scaleX = flip ? -std::abs(scaleX) : std::abs(scaleX); }

private:
    SkeletonDataPtr m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    const SkeletonSkin* m_skin = nullptr;
};

} // namespace mew
