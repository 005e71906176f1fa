/*
 * Turns changes of activity into life-cycle callbacks and hands routines to the stage. A changed
 * switch and a change in the object tree both end in followObject, which compares the remembered
 * state with the present one and calls back only on a difference.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Stage.h"

namespace engine {

void Component::setEnabled(bool enabled) {
    // Before creation the switch is only stored; the first activation reads it.
    if (std::exchange(_enabled, enabled) != enabled && _created)
        followObject();
}

RoutineId Component::startRoutine(Routine routine) {
    if (!_object->activeInHierarchy()) {
        Log::warning("[Engine] No routine starts on the inactive {}", describe(*this));
        return {};
    }
    _hasRoutines = true;
    return Stage::current().startRoutine(*this, std::move(routine));
}

void Component::stopRoutines() {
    if (std::exchange(_hasRoutines, false))
        Stage::current().stopRoutines(*this);
}

/// Catches up with the object's activity. Any callback may change that again, so it is read anew after each.
void Component::followObject() {
    if (!_object->activeInHierarchy())
        stopRoutines();
    else if (!std::exchange(_created, true))
        call(&Component::onCreate);

    const bool live = _enabled && _object->activeInHierarchy();
    // Stored before the callback, so a change made inside it is measured against the new state.
    if (std::exchange(_live, live) == live)
        return;
    if (live && !_started)
        Stage::current().queueStart(*this);
    call(live ? &Component::onEnable : &Component::onDisable);
}

bool Component::call(void (Component::*callback)()) {
    return Log::guarded([&] { (this->*callback)(); }, [this] { return describe(*this); });
}

} // namespace engine
