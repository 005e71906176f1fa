/*
 * Runs coroutines that may nest. A running routine keeps the handle of the innermost one: awaiting
 * another routine moves it inwards, an ending one moves it back to its caller, and a wait leaves
 * its terms there and suspends the whole chain. Resuming therefore continues where the chain
 * stopped, and a failure is thrown again in each caller on the way out unless one catches it.
 */
#include "engine/scene/Routine.h"

#include "engine/base/Log.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

double timeOn(bool unscaledClock) {
    const Stage::Clocks& clocks = Stage::current().clocks;
    return unscaledClock ? clocks.unscaled : clocks.scaled;
}

} // namespace

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
    running->waitFor(std::move(wait));
    return {};
}

Routine::Handle Routine::promise_type::Nest::await_suspend(Handle outer) noexcept {
    promise_type& promise = inner.promise();
    promise.caller = outer;
    // Needed before the inner routine runs its first line, since its own waits and nested routines
    // go through it.
    promise.running = outer.promise().running;
    promise.running->continueIn(inner);
    return inner;
}

void Routine::promise_type::Nest::await_resume() const {
    if (inner.promise().failure)
        std::rethrow_exception(inner.promise().failure);
}

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(Handle ended) noexcept {
    const promise_type& promise = ended.promise();
    // The outermost routine has no caller to go back to; control returns to whoever resumed it.
    if (!promise.caller)
        return std::noop_coroutine();
    promise.running->continueIn(promise.caller);
    return promise.caller;
}

Routine waitUntil(std::function<bool()> condition) {
    if (!condition()) {
        Wait wait{.condition = std::move(condition)};
        co_await std::move(wait);
    }
}

RoutineId::RoutineId(RunningRoutine& routine) : _routine(routine) {}

bool RoutineId::running() const {
    return _routine && _routine->running();
}

void RoutineId::stop() const {
    if (_routine)
        _routine->stop();
}

RunningRoutine::RunningRoutine(Component& owner, Routine routine)
    : _owner(owner), _outermost(std::move(routine)), _innermost(_outermost._handle) {
    _innermost.promise().running = this;
}

void RunningRoutine::waitFor(Wait wait) {
    _wait = std::move(wait);
    _dueAt = timeOn(_wait.unscaled) + _wait.seconds;
    _waitingSinceFrame = Stage::current().clocks.frame;
}

void RunningRoutine::resume() {
    runGuarded(false);
}

void RunningRoutine::resumeIfDue() {
    // The frame must have moved on, so even a wait of zero seconds lasts until a later frame.
    if (running() && Stage::current().clocks.frame > _waitingSinceFrame && timeOn(_wait.unscaled) >= _dueAt)
        runGuarded(_wait.condition != nullptr);
}

void RunningRoutine::runGuarded(bool askCondition) {
    const auto run = [&] {
        // Asked inside the guard, so a condition that throws ends the routine too.
        if (askCondition && !_wait.condition())
            return;
        _innermost.resume();
        // Tested on the outermost handle, since the end of an inner routine is not the end of the
        // whole.
        if (const Routine::Handle outermost = _outermost._handle; outermost.done()) {
            stop();
            if (outermost.promise().failure)
                std::rethrow_exception(outermost.promise().failure);
        }
    };
    if (!Log::guarded(run, [this] { return "a routine of " + describe(*_owner); }))
        stop();
}

} // namespace engine
