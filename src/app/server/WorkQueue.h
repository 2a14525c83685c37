#pragma once
// A few threads for work that may wait on the code store (a lock held by another program, a database
// across the network), so the connection loops never do: the time and the probe keep answering at
// once whatever the store does. The queue is bounded; when it is full the caller answers "busy".
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mew::server {

class WorkQueue {
public:
    WorkQueue(int threads, size_t maxQueued);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // False (and `job` not run) when the queue is full or stopped.
    bool Post(std::function<void()> job);
    // Runs what is running to its end, drops what waits, joins the threads.
    void Stop();

private:
    void Run();
    size_t m_maxQueued;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace mew::server
