#pragma once

#include <functional>

namespace engine {

namespace detail {
void atRunEnd(std::function<void()> release);
}

/// Discards every `RunLocal` value, the newest first. The engine calls this when it shuts down.
void releaseRunLocals();

/// Static state that lasts for one run of the engine, so that a process can run the game several times (a relaunch,
/// a test, a bot's attempt) and each run starts as fresh as the first. The value is made at its first use.
/// Declare it `static`; use it on the main thread only.
template <class T>
class RunLocal {
public:
    constexpr RunLocal() = default;
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    T& operator*() {
        if (!_value) {
            _value = new T();
            detail::atRunEnd([this] {
                delete _value;
                _value = nullptr;
            });
        }
        return *_value;
    }
    T* operator->() { return &**this; }

private:
    T* _value = nullptr; // Raw, so that nothing runs in the unordered destruction of statics.
};

} // namespace engine
