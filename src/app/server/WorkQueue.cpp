/*
 * Runs posted jobs on a fixed set of threads. Post, Stop and the Run loops share the queue and
 * stop flag under m_mutex. Stop joins the threads, so a job must not call it.
 */
#include "app/server/WorkQueue.h"

#include <algorithm>

namespace mew::server {

WorkQueue::WorkQueue(int threads, size_t maxQueued) : m_maxQueued(maxQueued) {
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { Run(); });
}

WorkQueue::~WorkQueue() {
    Stop();
}

bool WorkQueue::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop || m_jobs.size() >= m_maxQueued) return false;
        m_jobs.push_back(std::move(job));
    }
    m_ready.notify_one();
    return true;
}

void WorkQueue::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_ready.notify_all();
    for (auto& t : m_threads)
        if (t.joinable()) t.join();
    m_threads.clear();
}

void WorkQueue::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
            // Tested before the queue, so a stopped thread takes no further job.
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so other threads can post and take jobs meanwhile.
        job();
    }
}

} // namespace mew::server
