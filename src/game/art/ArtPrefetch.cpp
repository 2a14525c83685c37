/*
 * Shares a list of drawing jobs between helper threads and the caller that takes the images. Both
 * sides win a job through the same atomic claim, so no job is drawn twice; Take either draws the
 * image itself or waits until the helper marks it done.
 */
#include "game/art/ArtPrefetch.h"

#include <algorithm>

ArtPrefetch::ArtPrefetch(std::vector<const ArtJob*> jobs, unsigned helpers)
    : m_jobs(std::move(jobs)), m_slots(std::make_unique<Slot[]>(m_jobs.size())) {
    helpers = std::min<unsigned>(helpers, static_cast<unsigned>(m_jobs.size()));
    for (unsigned i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this] { Help(); });
}

ArtPrefetch::~ArtPrefetch() {
    m_stop = true;
    for (std::thread& t : m_helpers)
        t.join();
}

unsigned ArtPrefetch::DefaultHelpers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min(cores - 1, 5u);
}

void ArtPrefetch::Help() {
    for (size_t i = m_next++; i < m_jobs.size() && !m_stop; i = m_next++) {
        if (!Claim(i)) continue; // the loader got there first
        m_slots[i].image = m_jobs[i]->draw();
        {
            // Changing the state under the lock keeps Take from checking it, missing the notify
            // and then sleeping for good.
            std::lock_guard<std::mutex> guard(m_lock);
            m_slots[i].state = kDone;
        }
        m_finished.notify_all();
    }
}

mew::AtlasImage ArtPrefetch::Take(size_t index) {
    Slot& slot = m_slots[index];
    if (Claim(index)) {
        slot.state = kDone;
        return m_jobs[index]->draw();
    }
    std::unique_lock<std::mutex> guard(m_lock);
    m_finished.wait(guard, [&] { return slot.state.load() == kDone; });
    return std::move(slot.image);
}
