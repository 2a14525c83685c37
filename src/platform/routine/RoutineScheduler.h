#pragma once
// Runs the routines of every component. Stopped routines are destroyed between resumes, never while
// they run, so a routine may stop itself or hide its own object.
#include "platform/routine/Routine.h"

#include <vector>

namespace mew {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t running() const;

    // Resumes routines whose wait is over. endOfFrame selects the end-of-frame waits.
    void Resume(bool endOfFrame);
    void SetClock(double now, uint64_t frame);

private:
    struct Entry {
        uint64_t id;
        Routine::Handle top;
        Component* owner;
        bool dead;
    };
    void Compact();
    bool Ready(Routine::Handle leaf, bool endOfFrame) const;

    std::vector<Entry> m_entries;
    std::vector<Routine::Handle> m_doomed; // reused by Compact
    uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
};

} // namespace mew
