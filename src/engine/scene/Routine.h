#pragma once

#include "engine/base/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RunningRoutine;

/// What a routine waits for. Every wait lasts until the next frame at least.
struct [[nodiscard]] Wait {
    float seconds = 0.0f;
    bool unscaled = false;
    std::function<bool()> condition;
};

inline Wait nextFrame() {
    return {};
}
inline Wait waitSeconds(float seconds) {
    return {.seconds = seconds};
}
inline Wait waitUnscaled(float seconds) {
    return {.seconds = seconds, .unscaled = true};
}

/// Work that goes on over several frames.
///
///     Routine Door::open_Co(float delay) {
///         co_await waitSeconds(delay);
///         co_await creak_Co();                            // nests, and waits for its end
///         co_await waitUntil([this] { return _clear; });
///     }
///     startRoutine(open_Co(0.5f));
///
/// Take parameters by value, and never make a capturing lambda a routine: neither a referent nor a closure outlives
/// the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle)
            _handle.destroy();
    }

    struct promise_type {
        RunningRoutine* running = nullptr;
        Handle caller;
        std::exception_ptr failure;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle ended) noexcept;
        };
        struct Nest : std::suspend_always {
            Handle inner;
            Handle await_suspend(Handle outer) noexcept;
            void await_resume() const;
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(Wait wait);
        Nest await_transform(Routine&& inner) { return {{}, inner._handle}; }
    };

private:
    friend class RunningRoutine;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Goes on at once when `condition` already holds; otherwise asks again every frame.
Routine waitUntil(std::function<bool()> condition);

/// Names a started routine.
class RoutineId {
public:
    RoutineId() = default;
    explicit RoutineId(RunningRoutine& routine);

    bool running() const;
    /// A routine that stops itself runs on to its next wait.
    void stop() const;

private:
    Ref<RunningRoutine> _routine;
};

} // namespace engine
