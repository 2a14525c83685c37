#pragma once
// Draws art jobs ahead of the loader on helper threads. The loader still takes the images one by one
// in its own order and pace (so the loading bar and the packing stay as they were); an image a helper
// has not started yet is drawn by the loader itself, so a machine with one core is never slower.
#include "game/art/ArtJob.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ArtPrefetch {
public:
    // The jobs must stay alive until their images are taken or the prefetch is destroyed.
    ArtPrefetch(std::vector<const ArtJob*> jobs, unsigned helpers);
    ~ArtPrefetch();
    ArtPrefetch(const ArtPrefetch&) = delete;
    ArtPrefetch& operator=(const ArtPrefetch&) = delete;

    // The image of job `index`, drawn here if no helper has claimed it; each index is taken once.
    mew::AtlasImage Take(size_t index);
    size_t Size() const { return m_jobs.size(); }

    // Helpers worth starting here: the other cores, a few at most (they share the machine).
    static unsigned DefaultHelpers();

private:
    enum : int { kFree = 0, kDrawing = 1, kDone = 2 };
    struct Slot {
        std::atomic<int> state{kFree};
        mew::AtlasImage image;
    };
    void Help();
    bool Claim(size_t index) {
        int expected = kFree;
        return m_slots[index].state.compare_exchange_strong(expected, kDrawing);
    }

    std::vector<const ArtJob*> m_jobs;
    std::unique_ptr<Slot[]> m_slots;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::condition_variable m_finished;
    std::vector<std::thread> m_helpers;
};
