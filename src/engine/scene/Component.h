#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class Object;

/// A behaviour attached to an object. Its constructor only sets defaults; the builder then fills in its public fields,
/// and the life-cycle callbacks follow. A throw ends only the callback it came from, and is logged as a fault.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *_object; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in its hierarchy.
    bool live() const { return _live; }

    /// Runs `routine` up to its first wait. It ends when the object is deactivated or destroyed, but not when the
    /// component is merely disabled. On an inactive object it does not start.
    RoutineId startRoutine(Routine routine);
    void stopRoutines();

protected:
    /// Once, when the object is first active, enabled or not. Objects are created parents first and siblings in
    /// order, their components in the order added.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, after the creation of everything built with it and before its first step.
    virtual void onStart() {}
    virtual void onDisable() {}
    /// Only for a component that was created. Everything destroyed along with it can still be reached.
    virtual void onDestroy() {}
    /// The window was lost (true) or has come back (false).
    virtual void onAppPause(bool /*paused*/) {}

    /// Asks for `onMoved`: at once after every change of the object's place, its parents' included, while live.
    void watchMoves() { _watchesMoves = true; }
    virtual void onMoved() {}

private:
    friend class Object;
    friend class Stage;

    // Override the steps you need. They are private because the empty ones take the component off the step's list.
    virtual void onFixedStep() { _wantsFixedStep = false; }
    virtual void onUpdate() { _wantsUpdate = false; }
    virtual void onLateUpdate() { _wantsLateUpdate = false; }

    void followObject();
    bool call(void (Component::*callback)());

    Object* _object = nullptr;
    bool _enabled = true;
    bool _live = false;
    bool _created = false;
    bool _started = false;
    bool _watchesMoves = false;
    bool _hasRoutines = false;
    bool _wantsFixedStep = true;
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
};

} // namespace engine
