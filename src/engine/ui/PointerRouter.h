#pragma once

#include "engine/ui/Pointer.h"

namespace engine {

/// Turns presses, moves and releases into the events of `PointerHandler` and `DragHandler`. Private to the engine.
class PointerRouter {
public:
    void press(Vec2 point);
    void move(Vec2 point);
    void release(Vec2 point);
    void turnWheel(Vec2 point, float notches);

private:
    void liftFromPressed(Vec2 point);

    Ref<Object> _pressed;
    std::vector<Ref<Component>> _pressedHandlers;
    Ref<Object> _draggable;
    bool _dragging = false;
    Vec2 _lastPoint{};
};

} // namespace engine
