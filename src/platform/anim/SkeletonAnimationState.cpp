/*
 * Plays animations on numbered tracks: Update moves time and fires callbacks, and Apply writes the
 * resulting pose without moving time. A track points at its current entry, whose m_next chain is
 * the queue and whose m_mixingFrom is the entry fading out. m_entries owns the live entries; End
 * moves them to m_ended, and the next Update puts them in m_free for reuse. A pointer to an ended
 * entry must therefore not be used after that Update. Callbacks may change tracks at once, so the
 * code checks the current entry again after calling them.
 */
#include "platform/anim/SkeletonAnimationState.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace mew {

namespace {
const std::string kNoName;
}

const std::string& TrackEntry::animationName() const {
    return m_animation ? m_animation->name : kNoName;
}

// An empty entry lasts as long as its fade, so it completes, and a follower queued with no extra
// delay starts, when the fade is over.
float TrackEntry::duration() const {
    return m_animation ? m_animation->duration : mixDuration;
}

SkeletonAnimationState::SkeletonAnimationState(SkeletonDataPtr data) : m_data(std::move(data)) {}

SkeletonAnimationState::~SkeletonAnimationState() = default;

const SkeletonAnimation* SkeletonAnimationState::Find(std::string_view name) const {
    const SkeletonAnimation* a = m_data ? m_data->FindAnimation(name) : nullptr;
    if (!a)
        Log::Warning("Skeleton " + (m_data ? m_data->name : std::string("(none)")) + " has no animation \"" +
                     std::string(name) + "\"");
    return a;
}

// Makes an entry that is on no track yet; Replace or Queue links it. The raw pointer stays good
// when m_entries grows, because only the owning pointers move. Callers have already ruled out
// negative tracks.
TrackEntry* SkeletonAnimationState::NewEntry(int track, const SkeletonAnimation* animation, bool loop) {
    if (track >= static_cast<int>(m_tracks.size())) m_tracks.resize(static_cast<size_t>(track) + 1, nullptr);
    std::unique_ptr<TrackEntry> e;
    if (m_free.empty()) {
        e = std::make_unique<TrackEntry>();
    } else {
        // Reuse an ended entry: cats set and queue animations on every landing.
        e = std::move(m_free.back());
        m_free.pop_back();
        *e = TrackEntry{};
    }
    e->m_animation = animation;
    e->m_track = track;
    e->loop = loop;
    e->mixDuration = defaultMix;
    m_entries.push_back(std::move(e));
    return m_entries.back().get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(m_tracks.size())) return nullptr;
    return m_tracks[static_cast<size_t>(track)];
}

const std::string& SkeletonAnimationState::CurrentAnimationName(int track) const {
    TrackEntry* e = GetCurrent(track);
    return e ? e->animationName() : kNoName;
}

TrackEntry* SkeletonAnimationState::Last(int track) const {
    TrackEntry* e = GetCurrent(track);
    while (e && e->m_next)
        e = e->m_next;
    return e;
}

void SkeletonAnimationState::Start(TrackEntry* e) {
    if (e->m_started) return;
    // Set before the callbacks, so Handover and Advance can both call Start and onStart still
    // fires once.
    e->m_started = true;
    if (e->onStart) e->onStart(*e);
    if (onStart) onStart(*e);
}

void SkeletonAnimationState::Complete(TrackEntry* e) {
    if (e->onComplete) e->onComplete(*e);
    if (onComplete) onComplete(*e);
}

void SkeletonAnimationState::End(TrackEntry* e) {
    if (!e || e->m_ended) return;
    // Marked first, so a callback that clears the track cannot end the entry twice.
    e->m_ended = true;
    if (e->m_mixingFrom) End(e->m_mixingFrom);
    e->m_mixingFrom = nullptr;
    if (e->onEnd) e->onEnd(*e);
    if (onEnd) onEnd(*e);
    // Searched after the callbacks, which may have changed m_entries. The entry is parked rather
    // than destroyed because callers such as Advance still hold its pointer.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](auto& p) { return p.get() == e; });
    if (it != m_entries.end()) {
        m_ended.push_back(std::move(*it));
        m_entries.erase(it);
    }
}

void SkeletonAnimationState::DisposeQueue(TrackEntry* after) {
    if (!after) return;
    TrackEntry* e = after->m_next;
    // The link is cut before End runs callbacks, so none of them can reach the dropped queue
    // through the entry that stays.
    after->m_next = nullptr;
    while (e) {
        TrackEntry* n = e->m_next;
        e->m_next = nullptr;
        End(e);
        e = n;
    }
}

void SkeletonAnimationState::Replace(int track, TrackEntry* entry) {
    TrackEntry* cur = m_tracks[static_cast<size_t>(track)];
    if (cur) DisposeQueue(cur);
    Handover(track, cur, entry);
}

void SkeletonAnimationState::Handover(int track, TrackEntry* from, TrackEntry* to) {
    if (from) {
        // The incoming entry's mixDuration decides the fade. An entry still waiting for its delay
        // has shown nothing to fade from, so it ends at once.
        if (from->m_started && to->mixDuration > 0) {
            // Only one level of crossfade: an older fade snaps to its end.
            End(from->m_mixingFrom);
            from->m_mixingFrom = nullptr;
            to->m_mixingFrom = from;
        } else {
            End(from);
        }
    }
    // The track is switched before Start, so onStart already sees the new entry as current and may
    // replace it.
    m_tracks[static_cast<size_t>(track)] = to;
    Start(to);
}

void SkeletonAnimationState::Queue(int track, TrackEntry* entry, float delay) {
    TrackEntry* last = Last(track);
    if (!last) {
        // Nothing to follow: start after the delay.
        entry->m_trackTime = -std::max(0.0f, delay);
        m_tracks[static_cast<size_t>(track)] = entry;
        if (entry->m_trackTime >= 0) Start(entry);
        return;
    }
    last->m_next = entry;
    // Measured on the last entry's track time: a duration of 1.2 with delay −0.2 lets the next one
    // start at 1.0.
    entry->m_delay = std::max(0.0f, last->duration() + delay);
}

TrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonAnimation* a = Find(name);
    if (!a) return nullptr;
    TrackEntry* e = NewEntry(track, a, loop);
    Replace(track, e);
    return e;
}

TrackEntry* SkeletonAnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    const SkeletonAnimation* a = Find(name);
    if (!a) return nullptr;
    TrackEntry* e = NewEntry(track, a, loop);
    Queue(track, e, delay);
    return e;
}

TrackEntry* SkeletonAnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0) return nullptr;
    TrackEntry* e = NewEntry(track, nullptr, false);
    // Set before Replace, because Handover reads it to choose between a fade and a cut.
    e->mixDuration = std::max(0.0f, mixDuration);
    Replace(track, e);
    return e;
}

TrackEntry* SkeletonAnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (track < 0) return nullptr;
    TrackEntry* e = NewEntry(track, nullptr, false);
    e->mixDuration = std::max(0.0f, mixDuration);
    Queue(track, e, delay);
    return e;
}

void SkeletonAnimationState::ClearTrack(int track) {
    TrackEntry* cur = GetCurrent(track);
    if (!cur) return;
    DisposeQueue(cur);
    // Emptied before End, so an animation set from onEnd finds a free track and stays on it.
    m_tracks[static_cast<size_t>(track)] = nullptr;
    End(cur);
}

void SkeletonAnimationState::ClearTracks() {
    for (int t = 0; t < trackCount(); ++t)
        ClearTrack(t);
}

void SkeletonAnimationState::Advance(TrackEntry* e, float dt) {
    int track = e->m_track;
    float step = dt * e->timeScale;
    if (TrackEntry* from = e->m_mixingFrom) {
        // The outgoing entry keeps moving at its own timeScale but fires no completions; the fade
        // itself runs at the incoming entry's speed.
        from->m_trackTime += dt * from->timeScale;
        e->m_mixTime += step;
        if (e->m_mixTime >= e->mixDuration) {
            e->m_mixingFrom = nullptr;
            End(from);
        }
    }
    float old = e->m_trackTime;
    e->m_trackTime += step;
    if (e->m_trackTime < 0) return; // still waiting for its delay
    Start(e);
    if (GetCurrent(track) != e) return;

    float dur = e->duration();
    if (e->loop && dur > 0) {
        // Counts the loop ends passed in this step. With duration 0.5, going from 0.4 to 1.6 gives
        // n0 = 0 and n1 = 3, so three completions fire, unless a callback changes the track first.
        long long n0 = old < 0 ? 0 : static_cast<long long>(std::floor(old / dur));
        long long n1 = static_cast<long long>(std::floor(e->m_trackTime / dur));
        for (long long k = n0; k < n1 && GetCurrent(track) == e; ++k)
            Complete(e);
    } else if (!e->m_completed && e->m_trackTime >= dur) {
        // A play-once entry completes a single time and then stays current, with its time running
        // on, until something follows or clears it.
        e->m_completed = true;
        Complete(e);
    }
    // A callback may have replaced or cleared the track.
    if (GetCurrent(track) != e) return;

    TrackEntry* next = e->m_next;
    if (next && e->m_trackTime >= next->m_delay) {
        // Turns the overshoot back into unscaled time, since Advance applies the next entry's own
        // timeScale. At timeScale 2, a track time of 1.3 against a delay of 1.0 passes on 0.15 s.
        // The call below can in turn reach a further queued entry in the same update.
        float leftover = (e->m_trackTime - next->m_delay) / (e->timeScale > 0 ? e->timeScale : 1.0f);
        e->m_next = nullptr;
        Handover(track, e, next); // e has started: Start(e) ran above
        if (GetCurrent(track) == next) Advance(next, leftover);
    }
}

void SkeletonAnimationState::Update(float dt) {
    for (auto& e : m_ended) {
        e->onStart = e->onComplete = e->onEnd = nullptr; // let go of what the callbacks hold
        m_free.push_back(std::move(e));
    }
    m_ended.clear();
    dt *= timeScale;
    // Goes by index because a callback may add a track and so reallocate m_tracks.
    for (int t = 0; t < trackCount(); ++t)
        if (TrackEntry* e = m_tracks[static_cast<size_t>(t)]) Advance(e, dt);
}

void SkeletonAnimationState::ApplyEntry(const TrackEntry* e, Skeleton& skeleton, float weight,
                                        AttachmentMode mode) const {
    const TrackEntry* from = e->m_mixingFrom;
    if (from && e->mixDuration > 0) {
        // At 0.05 s of a 0.2 s fade a is 0.25: the old animation is applied at full weight and the
        // new one over it at 0.25. For an empty entry the old one is applied at 0.75 instead.
        // Handover allows one fade at a time, so the recursion goes one level deep.
        float a = std::clamp(e->m_mixTime / e->mixDuration, 0.0f, 1.0f);
        if (e->m_animation) {
            ApplyEntry(from, skeleton, weight, mode);
            if (e->m_trackTime >= 0)
                e->m_animation->Apply(skeleton, e->m_trackTime, e->loop, weight * a, mode);
        } else {
            // Mixing out to the setup pose; attachments go back once the fade is half done.
            float w = weight * (1 - a);
            ApplyEntry(from, skeleton, w, w >= 0.5f ? mode : AttachmentMode::Setup);
        }
        return;
    }
    if (e->m_animation && e->m_trackTime >= 0)
        e->m_animation->Apply(skeleton, e->m_trackTime, e->loop, weight, mode);
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    bool any = false;
    for (const TrackEntry* e : m_tracks)
        if (e && (e->m_mixingFrom || e->m_trackTime >= 0)) any = true;
    // With nothing to show the skeleton keeps its last pose. An empty entry that has finished its
    // fade still counts, so it holds the setup pose until the track is cleared.
    if (!any) return;
    // Weights blend from the setup pose, so bones and colours are reset on each call. Attachments
    // are not reset here, so one set by hand stays until an animation changes it.
    skeleton.SetBonesToSetupPose();
    for (Slot& s : skeleton.slots())
        s.color = s.data->color;
    // Tracks are applied in rising order, so a higher track goes over the lower ones.
    for (const TrackEntry* e : m_tracks)
        if (e) ApplyEntry(e, skeleton, 1.0f, AttachmentMode::Apply);
}

} // namespace mew
