#include "platform/routine/RoutineScheduler.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <exception>

namespace mew {
namespace {

double g_now = 0;
uint64_t g_frame = 0;

// Coroutine frames are recycled by size class (64-byte steps up to 4 KiB), so routines started in
// the middle of a run reuse memory instead of allocating. Sanitizer builds give every frame back to the
// heap instead, so a frame read after its routine ended is reported rather than hidden in the pool.
#if defined(__SANITIZE_ADDRESS__)
#define MEW_ROUTINE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEW_ROUTINE_POOL 0
#endif
#endif
#ifndef MEW_ROUTINE_POOL
#define MEW_ROUTINE_POOL 1
#endif
struct FramePool {
    static constexpr std::size_t kStep = 64, kClasses = 64;
    std::array<std::vector<void*>, kClasses> free;
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list)
                ::operator delete(p);
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}

} // namespace

namespace detail {
void* RoutineFrameAlloc(std::size_t size) {
    if constexpr (!MEW_ROUTINE_POOL) return ::operator new(size);
    std::size_t cls = (size + FramePool::kStep - 1) / FramePool::kStep;
    if (cls >= FramePool::kClasses) return ::operator new(size);
    auto& list = Pool().free[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(cls* FramePool::kStep);
}
void RoutineFrameFree(void* p, std::size_t size) {
    if constexpr (!MEW_ROUTINE_POOL) {
        ::operator delete(p, size);
        return;
    }
    std::size_t cls = (size + FramePool::kStep - 1) / FramePool::kStep;
    if (cls >= FramePool::kClasses) {
        ::operator delete(p);
        return;
    }
    Pool().free[cls].push_back(p);
}
double RoutineNow() {
    return g_now;
}
uint64_t RoutineFrame() {
    return g_frame;
}
} // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

RoutineScheduler::RoutineScheduler() {
    m_entries.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries)
        if (e.top) e.top.destroy();
}

void RoutineScheduler::SetClock(double now, uint64_t frame) {
    g_now = now;
    g_frame = frame;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = m_nextId++;
    m_entries.push_back({id, h, owner, false});
    ++m_resumeDepth;
    h.resume();
    --m_resumeDepth;
    // The entry may have moved if the first step started routines of its own.
    for (Entry& e : m_entries)
        if (e.id == id) {
            // Read everything before compacting: Compact() destroys the frame and moves the entries.
            const bool finished = e.top.done();
            if (!finished && !e.dead) break;
            e.dead = true;
            if (m_resumeDepth == 0) Compact();
            return finished ? RoutineHandle{} : RoutineHandle{id};
        }
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Entry& e : m_entries)
        if (e.id == handle.id) e.dead = true;
    if (m_resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    bool any = false;
    for (Entry& e : m_entries)
        if (e.owner == owner && !e.dead) e.dead = any = true;
    if (any && m_resumeDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const Entry& e : m_entries)
        if (e.id == handle.id) return !e.dead && !e.top.done();
    return false;
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::Ready(Routine::Handle leaf, bool endOfFrame) const {
    const auto& p = leaf.promise();
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
    if (p.suspendedFrame >= g_frame) return false;
    switch (p.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        return g_now + 1e-7 >= p.resumeAt;
    case WaitKind::Until:
        return p.until && (*p.until)();
    default:
        return false;
    }
}

void RoutineScheduler::Resume(bool endOfFrame) {
    ++m_resumeDepth;
    // Routines started during this pass are not resumed by it.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        if (m_entries[i].dead) continue;
        Routine::Handle leaf = m_entries[i].top;
        while (leaf.promise().child)
            leaf = leaf.promise().child;
        if (!Ready(leaf, endOfFrame)) continue;
        leaf.promise().wait = WaitKind::None;
        leaf.resume();
        // Index i still names the same entry: entries are only appended or compacted outside passes.
        if (m_entries[i].top.done()) m_entries[i].dead = true;
    }
    --m_resumeDepth;
    if (m_resumeDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Destroying a frame may run destructors that stop other routines (and so compact again);
    // collect first, into a buffer of our own that keeps its capacity between calls.
    std::vector<Routine::Handle> doomed;
    doomed.swap(m_doomed);
    doomed.clear();
    auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        if (!e.dead) return false;
        doomed.push_back(e.top);
        return true;
    });
    m_entries.erase(it, m_entries.end());
    for (Routine::Handle h : doomed)
        h.destroy();
    doomed.clear();
    if (doomed.capacity() > m_doomed.capacity()) m_doomed.swap(doomed);
}

} // namespace mew
