#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

/// Serves each connection on a thread of its own, up to `most` at once, so that a client that is slow to finish its
/// request holds up only itself. Threads start as connections find none free, and stay for the next ones; beyond
/// `most`, connections wait their turn.
class Workers final : public httplib::TaskQueue {
public:
    explicit Workers(std::size_t most);
    ~Workers() override;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void enqueue(std::function<void()> task) override;
    /// Serves what is waiting, then ends every thread.
    void shutdown() override;

private:
    /// With the lock held.
    void start();
    void work();

    const std::size_t _most;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    std::size_t _free = 0; ///< Threads on their way to the next task.
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace server
