/*
 * Runs queued tasks on threads that `enqueue` adds when tasks outnumber the free ones, with one
 * mutex over the queue, the free count and the stop flag.
 */
#include "server/Workers.h"

#include <system_error>

namespace server {

Workers::Workers(std::size_t most) : _most(most) {
    const std::scoped_lock lock(_mutex);
    start();
}

Workers::~Workers() {
    shutdown();
}

void Workers::enqueue(std::function<void()> task) {
    {
        const std::scoped_lock lock(_mutex);
        _tasks.push_back(std::move(task));
        // The new task is already counted: with one free thread and two tasks waiting, a second
        // thread starts.
        if (_free < _tasks.size() && _threads.size() < _most) {
            try {
                start();
            } catch (const std::system_error&) { // Those there are take the task in turn.
            }
        }
    }
    _wake.notify_one();
}

void Workers::shutdown() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        if (thread.joinable())
            thread.join();
}

// The lock keeps the new thread from lowering `_free` before it is raised here.
void Workers::start() {
    _threads.emplace_back([this] { work(); });
    ++_free;
}

void Workers::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return !_tasks.empty() || _stopping; });
        --_free;
        // Awake with nothing queued means stopping, so waiting tasks are served first.
        if (_tasks.empty())
            return;
        const std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
        ++_free;
    }
}

} // namespace server
