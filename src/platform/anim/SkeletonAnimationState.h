#pragma once
// Plays animations on a skeleton in tracks. Each track has a current entry and a queue; higher
// tracks are applied over lower ones. A queued entry starts `delay` seconds after the entry before it
// has played once (its duration; an empty entry's duration is its mix-out), and crossfades from it
// over its mix duration. An empty entry mixes the track's animation out to the setup pose.
//
//   state.SetAnimation(0, "puff", false);
//   state.AddAnimation(0, "idle", true, 0);      // the idle follows the puff
//   state.AddEmptyAnimation(0, 0.5f, 0);          // then fades out
//
// Entries are owned by the state; a TrackEntry pointer stays valid until the entry ends (replaced,
// cleared, or mixed out), which its onEnd callback reports.
#include "platform/anim/Skeleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mew {

class TrackEntry {
public:
    const SkeletonAnimation* animation() const { return m_animation; }
    // The animation's name, or "" for an empty entry.
    const std::string& animationName() const;
    int trackIndex() const { return m_track; }
    bool loop = false;
    float timeScale = 1.0f;
    float mixDuration = 0.0f; // seconds of crossfade from the previous entry
    // Seconds played; negative while a first entry's delay runs.
    float trackTime() const { return m_trackTime; }
    // One play-through: the animation's duration, or the mix duration for an empty entry.
    float duration() const;
    // Played through at least once.
    bool IsComplete() const { return m_trackTime >= duration(); }
    bool IsEmpty() const { return m_animation == nullptr; }
    float mixTime() const { return m_mixTime; }
    TrackEntry* mixingFrom() const { return m_mixingFrom; }
    TrackEntry* next() const { return m_next; }

    // Callbacks: when the entry becomes current, each time it completes a play-through, when it ends.
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

private:
    friend class SkeletonAnimationState;
    const SkeletonAnimation* m_animation = nullptr;
    int m_track = 0;
    float m_delay = 0; // start, in the previous entry's track time
    float m_trackTime = 0;
    float m_mixTime = 0;
    bool m_started = false;
    bool m_completed = false;
    bool m_ended = false;
    TrackEntry* m_mixingFrom = nullptr;
    TrackEntry* m_next = nullptr;
};

class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(SkeletonDataPtr data);
    ~SkeletonAnimationState();
    SkeletonAnimationState(const SkeletonAnimationState&) = delete;
    SkeletonAnimationState& operator=(const SkeletonAnimationState&) = delete;

    float timeScale = 1.0f;
    // Crossfade given to new entries that follow another one.
    float defaultMix = 0.1f;

    // Replaces what plays on the track (crossfading from it). Null, with a warning, for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry (or starts after `delay` on an empty track).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Ends every entry of the track; the pose stays as it was.
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    // Current entry's animation name on the track, or "".
    const std::string& CurrentAnimationName(int track) const;
    int trackCount() const { return static_cast<int>(m_tracks.size()); }

    // State-wide callbacks, after the entry's own.
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

    void Update(float dt);
    // Poses the skeleton. Bones and slot colours start from the setup pose whenever a track has
    // something to apply, so values no animation keys rest in their setup pose.
    void Apply(Skeleton& skeleton) const;

private:
    TrackEntry* NewEntry(int track, const SkeletonAnimation* animation, bool loop);
    TrackEntry* Last(int track) const;
    void Queue(int track, TrackEntry* entry, float delay);
    void Replace(int track, TrackEntry* entry);
    // `to` takes the track over from `from` (null for an empty track): a crossfade when `to` mixes and
    // `from` has started, otherwise `from` ends.
    void Handover(int track, TrackEntry* from, TrackEntry* to);
    void Start(TrackEntry* entry);
    void End(TrackEntry* entry); // disposes it and what it mixes from
    void DisposeQueue(TrackEntry* after);
    void Complete(TrackEntry* entry);
    void Advance(TrackEntry* entry, float dt);
    void ApplyEntry(const TrackEntry* entry, Skeleton& skeleton, float weight, AttachmentMode mode) const;
    const SkeletonAnimation* Find(std::string_view name) const;

    SkeletonDataPtr m_data;
    std::vector<TrackEntry*> m_tracks;
    std::vector<std::unique_ptr<TrackEntry>> m_entries;
    std::vector<std::unique_ptr<TrackEntry>> m_ended; // recycled at the next update, after callbacks
    std::vector<std::unique_ptr<TrackEntry>> m_free;
};

} // namespace mew
