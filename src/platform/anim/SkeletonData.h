#pragma once
// Skeleton data: the shared, read-only description of a skeletal figure, built once (in code by the
// art, or loaded from JSON) and used by any number of skeleton instances.
//
// - Bones form a tree (parents come before their children); each has a setup pose: position,
//   rotation in degrees, scale, relative to its parent.
// - Slots hang off bones; their order is the draw order (first drawn first). A slot shows at most one
//   attachment, named; the setup pose names the one it starts with.
// - Attachments are sprites placed in their bone's space (offset, rotation, scale). Skins map
//   (slot, attachment name) to attachments; the skin named "default" backs up every other skin.
// - Animations key bone rotation (degrees added to the setup rotation), translation (added to the
//   setup position) and scale (multiplying the setup scale), and slot attachments and colours.
//   Between two keys the first key's curve applies: linear, stepped, or a bezier ease.
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mew {

class Skeleton;

struct KeyCurve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    // Bezier control points of a curve from (0,0) to (1,1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static KeyCurve Linear() { return {}; }
    static KeyCurve Stepped() { return {Type::Stepped}; }
    static KeyCurve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Type::Bezier, cx1, cy1, cx2, cy2};
    }
    static KeyCurve EaseInOut() { return Bezier(0.42f, 0, 0.58f, 1); }
    // Progress 0…1 between two keys → eased progress.
    float Evaluate(float t) const;
};

struct FloatKey {
    float time = 0;
    float value = 0;
    KeyCurve curve{};
};
struct Vector2Key {
    float time = 0;
    Vector2 value;
    KeyCurve curve{};
};
struct ColorKey {
    float time = 0;
    Color value;
    KeyCurve curve{};
};
struct AttachmentKey {
    float time = 0;
    std::string name; // empty = no attachment
};

struct BoneTimeline {
    std::string bone;
    int boneIndex = -1; // resolved when the animation is added to the data
    std::vector<FloatKey> rotate;
    std::vector<Vector2Key> translate;
    std::vector<Vector2Key> scale;
};

struct SlotTimeline {
    std::string slot;
    int slotIndex = -1;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

// How an animation treats slot attachments when it is applied partly (mixing).
enum class AttachmentMode { Apply, Setup, None };

class SkeletonAnimation {
public:
    std::string name;
    float duration = 0; // 0: the time of the last key
    std::vector<BoneTimeline> bones{};
    std::vector<SlotTimeline> slots{};

    // Keying helpers for code-built animations.
    BoneTimeline& Bone(std::string_view bone);
    SlotTimeline& Slot(std::string_view slot);
    SkeletonAnimation& Rotate(std::string_view bone, std::vector<FloatKey> keys);
    SkeletonAnimation& Translate(std::string_view bone, std::vector<Vector2Key> keys);
    SkeletonAnimation& Scale(std::string_view bone, std::vector<Vector2Key> keys);
    SkeletonAnimation& Attachments(std::string_view slot, std::vector<AttachmentKey> keys);
    SkeletonAnimation& Colors(std::string_view slot, std::vector<ColorKey> keys);

    // Poses the skeleton at `time` (wrapped when looping, held at the end otherwise), blending each
    // keyed value from its current one by `alpha` (1 = fully this animation).
    void Apply(Skeleton& skeleton, float time, bool loop, float alpha, AttachmentMode attachments) const;
    float LastKeyTime() const;
};

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment; // setup attachment, empty = none
    Color color = Color::White();
};

struct RegionAttachment {
    std::string name;
    SpritePtr sprite{};
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Size in skeleton units; 0 = the sprite's own world size.
    float width = 0, height = 0;
    Color color = Color::White();
    Vector2 Size() const;
};

struct SkeletonSkin {
    std::string name;
    std::map<std::pair<int, std::string>, RegionAttachment, std::less<>> attachments; // (slot, name)
    const RegionAttachment* Find(int slot, std::string_view name) const;
};

struct BoneDesc {
    std::string name;
    std::string parent{}; // empty = a root bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};
struct SlotDesc {
    std::string name;
    std::string bone;
    std::string attachment{};
    Color color = Color::White();
};

class SkeletonData {
public:
    std::string name;

    // Builders return false (lastError() says why) on unknown parents, bones or slots and on
    // duplicate names.
    bool AddBone(const BoneDesc& bone);
    bool AddSlot(const SlotDesc& slot);
    // Adds an attachment to a skin (created on first use; "default" for the shared one).
    bool AddAttachment(std::string_view skin, std::string_view slot, RegionAttachment attachment);
    // Resolves the animation's bone and slot names; false if one is unknown.
    bool AddAnimation(SkeletonAnimation animation);

    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    const std::vector<SkeletonSkin>& skins() const { return m_skins; }
    const std::vector<SkeletonAnimation>& animations() const { return m_animations; }
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkeletonSkin* FindSkin(std::string_view name) const;
    const SkeletonSkin* defaultSkin() const { return FindSkin("default"); }
    const SkeletonAnimation* FindAnimation(std::string_view name) const;

    // Why the last builder call failed.
    const std::string& lastError() const { return m_error; }

private:
    bool Fail(std::string message);
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<SkeletonSkin> m_skins;
    std::vector<SkeletonAnimation> m_animations;
    std::string m_error;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

} // namespace mew
