#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

/// A started routine with all that it has nested, and what it is waiting for. Private to the engine.
/// Stopping only marks it; the stage frees it at a moment when it cannot be executing.
class RunningRoutine final : public Tracked {
public:
    RunningRoutine(Component& owner, Routine routine);

    bool running() const { return !_over && _owner; }
    bool belongsTo(const Component& component) const { return _owner == &component; }
    void stop() { _over = true; }

    void resume();
    void resumeIfDue();

    // Called from within the routine.
    void waitFor(Wait wait);
    void continueIn(Routine::Handle handle) { _innermost = handle; }

private:
    void runGuarded(bool askCondition);

    Ref<Component> _owner;
    Routine _outermost;
    Routine::Handle _innermost;
    Wait _wait;
    double _dueAt = 0.0;
    std::int64_t _waitingSinceFrame = 0;
    bool _over = false;
};

} // namespace engine
