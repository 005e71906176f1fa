#pragma once

#include "engine/scene/Object.h"

namespace engine {

// The pointer hits the topmost object on a canvas whose rectangle contains it and that has a live handler or a
// graphic that blocks it. Each event then goes to the nearest object, from there upwards, with a handler of its kind.
// A component takes part by also deriving from one of these.

class PointerHandler {
public:
    virtual void pointerDown(Vec2 /*point*/) {}
    /// Always follows a press, wherever the pointer has gone, and comes as soon as a drag takes the press over.
    virtual void pointerUp(Vec2 /*point*/) {}
    /// After `pointerUp`, when the release is on the object that was pressed.
    virtual void pointerClick(Vec2 /*point*/) {}

protected:
    ~PointerHandler() = default;
};

class DragHandler {
public:
    virtual void dragBegan(Vec2 /*point*/) {}
    virtual void dragged(Vec2 /*point*/, Vec2 /*delta*/) {}
    virtual void dragEnded(Vec2 /*point*/) {}
    virtual void wheelTurned(float /*notches*/) {}

protected:
    ~DragHandler() = default;
};

/// Lets the pointer through parts of its object and of all below it.
class PointerFilter {
public:
    virtual bool acceptsPointer(Vec2 point) const = 0;

protected:
    ~PointerFilter() = default;
};

/// The object that a press at this screen point would hit, or null.
Object* objectUnderPointer(Vec2 point);
/// Whether a press at this screen point would reach a `PointerHandler`.
bool pointerActsAt(Vec2 point);

} // namespace engine
