/*
 * Builds skeleton data from code and samples its keyed animations onto a live skeleton. The
 * builders check each description and turn names into indices, so bones go in first, then the
 * slots on them, then attachments and animations. Apply relies on those indices and on key lists
 * sorted by time: it samples each timeline and blends the result into the skeleton's current pose.
 * Applying several animations in turn therefore layers them.
 */
#include "platform/anim/SkeletonData.h"

#include "platform/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace mew {

// Stepped holds the first key's value for the whole span and jumps only at t = 1.
float KeyCurve::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
    case Type::Linear:
        return t;
    case Type::Stepped:
        return t < 1.0f ? 0.0f : 1.0f;
    case Type::Bezier:
        break;
    }
    // x(s) is monotonic for control x in 0…1: bisect for the s whose x is t, then read y(s).
    auto bez = [](float p1, float p2, float s) {
        float u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    // Each pass halves the interval, so 24 passes pin s down to about 6e-8 without dividing by a
    // slope that may be zero. EaseInOut at t = 0.25 settles near s = 0.225 and returns about 0.13.
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 24; ++i) {
        s = (lo + hi) * 0.5f;
        if (bez(cx1, cx2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return bez(cy1, cy2, s);
}

namespace {

// Index of the last key at or before t (-1 before the first).
template <class Key> int KeyAt(const std::vector<Key>& keys, float t) {
    // Needs sorted keys. The search finds the first key later than t and steps back one, so among
    // keys sharing a time the last one wins: times 0, 1, 1 at t = 1 give index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The list must hold at least one key, which is why Apply tests for empty first. Times outside the
// keys hold the first or last value. With linear keys 0 at time 1 and 10 at time 3, t = 1.5 gives
// u = 0.25 and the value 2.5.
template <class Key, class V, class Lerp> V Sample(const std::vector<Key>& keys, float t, Lerp lerp) {
    int i = KeyAt(keys, t);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const Key& k0 = keys[static_cast<size_t>(i)];
    const Key& k1 = keys[static_cast<size_t>(i) + 1];
    float span = k1.time - k0.time;
    float u = span > 0 ? (t - k0.time) / span : 1.0f;
    return lerp(k0.value, k1.value, k0.curve.Evaluate(u));
}

float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 LerpV(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// Stable, so keys with equal times keep the order they were given in, and KeyAt then picks the
// later one.
template <class Key> void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

// Finds the bone's timeline or appends an empty one. The reference points into the vector, so
// adding a timeline for another bone may invalidate it.
BoneTimeline& SkeletonAnimation::Bone(std::string_view bone) {
    for (auto& b : bones)
        if (b.bone == bone) return b;
    BoneTimeline t;
    t.bone = std::string(bone);
    bones.push_back(std::move(t));
    return bones.back();
}

SlotTimeline& SkeletonAnimation::Slot(std::string_view slot) {
    for (auto& s : slots)
        if (s.slot == slot) return s;
    SlotTimeline t;
    t.slot = std::string(slot);
    slots.push_back(std::move(t));
    return slots.back();
}

// Replaces any rotation keys the bone already had rather than adding to them. The bone name is not
// checked here; AddAnimation does that.
SkeletonAnimation& SkeletonAnimation::Rotate(std::string_view bone, std::vector<FloatKey> keys) {
    SortKeys(keys);
    Bone(bone).rotate = std::move(keys);
    return *this;
}
SkeletonAnimation& SkeletonAnimation::Translate(std::string_view bone, std::vector<Vector2Key> keys) {
    SortKeys(keys);
    Bone(bone).translate = std::move(keys);
    return *this;
}
SkeletonAnimation& SkeletonAnimation::Scale(std::string_view bone, std::vector<Vector2Key> keys) {
    SortKeys(keys);
    Bone(bone).scale = std::move(keys);
    return *this;
}
SkeletonAnimation& SkeletonAnimation::Attachments(std::string_view slot, std::vector<AttachmentKey> keys) {
    SortKeys(keys);
    Slot(slot).attachment = std::move(keys);
    return *this;
}
SkeletonAnimation& SkeletonAnimation::Colors(std::string_view slot, std::vector<ColorKey> keys) {
    SortKeys(keys);
    Slot(slot).color = std::move(keys);
    return *this;
}

// Looks only at the back of each list, so the keys must be sorted already. Without any keys the
// result is 0.
float SkeletonAnimation::LastKeyTime() const {
    float last = 0;
    auto see = [&](const auto& keys) {
        if (!keys.empty()) last = std::max(last, keys.back().time);
    };
    for (const auto& b : bones) {
        see(b.rotate);
        see(b.translate);
        see(b.scale);
    }
    for (const auto& s : slots) {
        see(s.attachment);
        see(s.color);
    }
    return last;
}

void SkeletonAnimation::Apply(Skeleton& skeleton, float time, bool loop, float alpha,
                              AttachmentMode mode) const {
    float d = duration;
    // With a duration of 2, time 5 wraps to 1 and time 2 wraps to 0, while a non-looping animation
    // holds at 2. The d > 0 test keeps fmod from dividing by zero and yielding NaN.
    if (loop && d > 0)
        time = std::fmod(std::max(0.0f, time), d);
    else
        time = std::clamp(time, 0.0f, d);
    auto& bonesNow = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        // The index is -1 until AddAnimation resolves it; such timelines are skipped, as are those
        // for bones this skeleton does not have.
        if (tl.boneIndex < 0 || tl.boneIndex >= static_cast<int>(bonesNow.size())) continue;
        mew::Bone& b = bonesNow[static_cast<size_t>(tl.boneIndex)];
        const BoneData& setup = *b.data;
        if (!tl.rotate.empty()) {
            float v = Sample<FloatKey, float>(tl.rotate, time, LerpF);
            // Blends plain degrees and does not look for the shorter way round: from 350 to 10 it
            // turns back through 180. With setup 10, key value 20, current 10 and alpha 0.5 the
            // result is 20.
            b.rotation = LerpF(b.rotation, setup.rotation + v, alpha);
        }
        if (!tl.translate.empty()) {
            Vector2 v = Sample<Vector2Key, Vector2>(tl.translate, time, LerpV);
            b.x = LerpF(b.x, setup.x + v.x, alpha);
            b.y = LerpF(b.y, setup.y + v.y, alpha);
        }
        if (!tl.scale.empty()) {
            Vector2 v = Sample<Vector2Key, Vector2>(tl.scale, time, LerpV);
            b.scaleX = LerpF(b.scaleX, setup.scaleX * v.x, alpha);
            b.scaleY = LerpF(b.scaleY, setup.scaleY * v.y, alpha);
        }
    }
    auto& slotsNow = skeleton.slots();
    for (const SlotTimeline& tl : slots) {
        if (tl.slotIndex < 0 || tl.slotIndex >= static_cast<int>(slotsNow.size())) continue;
        mew::Slot& s = slotsNow[static_cast<size_t>(tl.slotIndex)];
        // An attachment cannot be half shown, so alpha plays no part here and the mode decides
        // instead. Setup ignores the keys' times and puts the setup attachment back.
        if (!tl.attachment.empty() && mode != AttachmentMode::None) {
            if (mode == AttachmentMode::Setup) {
                skeleton.SetSlotAttachment(tl.slotIndex, s.data->attachment);
            } else {
                int i = KeyAt(tl.attachment, time);
                // Before the first key the slot keeps whatever it shows.
                if (i >= 0)
                    skeleton.SetSlotAttachment(tl.slotIndex, tl.attachment[static_cast<size_t>(i)].name);
            }
        }
        if (!tl.color.empty()) {
            Color v = Sample<ColorKey, Color>(tl.color, time,
                                              [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
            // Unlike the bone values, a keyed colour is absolute: it is not combined with the
            // slot's setup colour.
            s.color = Color::Lerp(s.color, v, alpha);
        }
    }
}

// Each axis falls back to the sprite separately, and the scale applies either way: width 2 with
// scaleX 1.5 gives 3. With neither a size nor a sprite the result is 0.
Vector2 RegionAttachment::Size() const {
    Vector2 own = sprite ? sprite->WorldSize() : Vector2{0, 0};
    return {(width > 0 ? width : own.x) * scaleX, (height > 0 ? height : own.y) * scaleY};
}

// Searches this skin only; falling back to the default skin is left to the caller.
const RegionAttachment* SkeletonSkin::Find(int slot, std::string_view name) const {
    auto it = attachments.find(std::pair<int, std::string>(slot, std::string(name)));
    return it == attachments.end() ? nullptr : &it->second;
}

// Returns false so that builders can fail in one statement. A later success does not clear the
// message, so check the builder's result before reading it.
bool SkeletonData::Fail(std::string message) {
    m_error = std::move(message);
    return false;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : m_skins)
        if (s.name == name) return &s;
    return nullptr;
}

// The pointer leads into the vector, so adding another animation may invalidate it. Finish
// building before keeping one.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::AddBone(const BoneDesc& desc) {
    if (desc.name.empty()) return Fail("a bone needs a name");
    if (FindBone(desc.name) >= 0) return Fail("bone \"" + desc.name + "\" is defined twice");
    int parent = -1;
    if (!desc.parent.empty()) {
        // Looked up before the bone itself is stored, so a parent's index is always lower than its
        // child's and a bone cannot be its own parent.
        parent = FindBone(desc.parent);
        if (parent < 0)
            return Fail("bone \"" + desc.name + "\": parent \"" + desc.parent +
                        "\" is unknown (parents come first)");
    }
    m_bones.push_back({desc.name, parent, desc.x, desc.y, desc.rotation, desc.scaleX, desc.scaleY});
    return true;
}

bool SkeletonData::AddSlot(const SlotDesc& desc) {
    if (desc.name.empty()) return Fail("a slot needs a name");
    if (FindSlot(desc.name) >= 0) return Fail("slot \"" + desc.name + "\" is defined twice");
    int bone = FindBone(desc.bone);
    if (bone < 0) return Fail("slot \"" + desc.name + "\": bone \"" + desc.bone + "\" is unknown");
    m_slots.push_back({desc.name, bone, desc.attachment, desc.color});
    return true;
}

bool SkeletonData::AddAttachment(std::string_view skin, std::string_view slot, RegionAttachment attachment) {
    int s = FindSlot(slot);
    if (s < 0)
        return Fail("attachment \"" + attachment.name + "\": slot \"" + std::string(slot) + "\" is unknown");
    if (attachment.name.empty()) return Fail("an attachment needs a name");
    SkeletonSkin* target = nullptr;
    for (auto& k : m_skins)
        if (k.name == skin) target = &k;
    if (!target) {
        // Reached only after the checks above, so a failed call leaves no empty skin behind.
        // Growing the vector may invalidate pointers from FindSkin.
        m_skins.push_back({std::string(skin), {}});
        target = &m_skins.back();
    }
    std::string name = attachment.name;
    // A second attachment with the same slot and name in this skin replaces the first instead of
    // failing.
    target->attachments.insert_or_assign(std::pair<int, std::string>(s, std::move(name)),
                                         std::move(attachment));
    return true;
}

// Works on its own copy and stores it last, so a failure leaves the data's animations unchanged.
bool SkeletonData::AddAnimation(SkeletonAnimation animation) {
    if (animation.name.empty()) return Fail("an animation needs a name");
    if (FindAnimation(animation.name)) return Fail("animation \"" + animation.name + "\" is defined twice");
    for (auto& tl : animation.bones) {
        tl.boneIndex = FindBone(tl.bone);
        if (tl.boneIndex < 0)
            return Fail("animation \"" + animation.name + "\": bone \"" + tl.bone + "\" is unknown");
        // Sorted again because the timelines are public and may have been filled without the
        // keying helpers.
        SortKeys(tl.rotate);
        SortKeys(tl.translate);
        SortKeys(tl.scale);
    }
    for (auto& tl : animation.slots) {
        tl.slotIndex = FindSlot(tl.slot);
        if (tl.slotIndex < 0)
            return Fail("animation \"" + animation.name + "\": slot \"" + tl.slot + "\" is unknown");
        SortKeys(tl.attachment);
        SortKeys(tl.color);
    }
    // Must come after the sorting, since LastKeyTime reads the last elements. Keys at 0, 0.4 and
    // 1.2 give a duration of 1.2.
    if (animation.duration <= 0) animation.duration = animation.LastKeyTime();
    m_animations.push_back(std::move(animation));
    return true;
}

} // namespace mew
