/*
 * Turns pointer positions into calls on the handler components of scene objects. A press looks up
 * the topmost object under the point, climbs from it to the nearest ancestor with a fitting
 * handler, and records that object, its handlers and the object to drag. Moves and the release
 * work from this record. Once a press turns into a drag it is lifted, so a gesture ends as a click
 * or as a drag, not as both.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/render/Traversal.h"
#include "engine/ui/Controls.h"

namespace engine {
namespace {

/// How far the pointer must move before a press becomes a drag.
constexpr float DragThreshold = 12.0f;

// A null object gives an empty list, so the result of a failed search can be passed straight in.
template <class Handler>
std::vector<Ref<Component>> handlersOn(const Object* object) {
    std::vector<Ref<Component>> handlers;
    if (object)
        for (const auto& component : object->components())
            if (component->live() && dynamic_cast<const Handler*>(component.get()))
                handlers.emplace_back(*component);
    return handlers;
}

// The object itself is tried first, then its parents. Null when the climb passes the root without
// finding a live handler.
template <class Handler>
Object* nearestWith(Object* object) {
    while (object && handlersOn<Handler>(object).empty())
        object = object->parent();
    return object;
}

/// Tells those that were live when the event began, even when one of them hides the object.
template <class Handler, class... Args>
void tell(const std::vector<Ref<Component>>& handlers, void (Handler::*event)(Args...), Args... args) {
    for (const Ref<Component>& component : handlers)
        if (auto* handler = component.as<Handler>())
            (handler->*event)(args...);
}

// A blocking graphic counts even without a handler, so it hides from the pointer whatever lies
// beneath it.
bool catchesPointer(const Object& object) {
    return std::ranges::any_of(object.components(), [](const auto& owned) {
        const Component* component = owned.get();
        const auto* graphic = dynamic_cast<const Graphic*>(component);
        return component->live() &&
               ((graphic && graphic->blocksPointer) || dynamic_cast<const PointerHandler*>(component) ||
                dynamic_cast<const DragHandler*>(component));
    });
}

bool passesFilters(const Object& object, Vec2 point) {
    // Filters on ancestors count too: a single refusal anywhere up the chain rules the object out.
    for (const Object* level = &object; level; level = level->parent())
        for (const Ref<Component>& filter : handlersOn<PointerFilter>(level))
            if (!filter.as<PointerFilter>()->acceptsPointer(point))
                return false;
    return true;
}

struct Hit {
    Object* object = nullptr;
    Visual::Inherited state;

    /// Null where the press is only swallowed.
    Object* actingObject() const { return state.interactable ? object : nullptr; }
};

Hit hitAt(Vec2 point) {
    const Canvas* exclusive = Canvas::exclusiveOne();
    Hit top;
    traverseScenes([&](Object& object, const Visual::Inherited& state) {
        if (!state.onCanvas || !state.takesPointer || (state.clipped && !state.clip.contains(point)))
            return;
        // A tie replaces the earlier hit, so with canvas orders 0, 5, 5, 3 in traversal order the
        // second 5 wins.
        if ((top.object && state.canvasOrder < top.state.canvasOrder) ||
            (exclusive && !object.isWithin(exclusive->object())))
            return;
        if (object.containsPoint(point) && catchesPointer(object) && passesFilters(object, point))
            top = {&object, state};
    });
    return top;
}

} // namespace

// Also returns an object that is not interactable, for which `pointerActsAt` gives false.
Object* objectUnderPointer(Vec2 point) {
    return hitAt(point).object;
}

bool pointerActsAt(Vec2 point) {
    return nearestWith<PointerHandler>(hitAt(point).actingObject()) != nullptr;
}

void PointerRouter::press(Vec2 point) {
    Object* hit = hitAt(point).actingObject();
    _pressed = nearestWith<PointerHandler>(hit);
    // Kept from the press on, so that `pointerUp` goes to the same components that were told of
    // `pointerDown`.
    _pressedHandlers = handlersOn<PointerHandler>(_pressed.get());
    _draggable = nearestWith<DragHandler>(hit);
    _dragging = false;
    _lastPoint = point;

    if (TextInput* field = TextInput::focused(); field && _pressed != &field->object())
        field->endEdit();
    tell(_pressedHandlers, &PointerHandler::pointerDown, point);
}

void PointerRouter::move(Vec2 point) {
    // Until the drag begins `_lastPoint` stays at the press, so small moves add up: pressed at x =
    // 100, a move to 111 does nothing, and one to 112 starts the drag with a first delta of 12.
    if (!_draggable || (!_dragging && glm::distance(point, _lastPoint) < DragThreshold))
        return;
    const auto handlers = handlersOn<DragHandler>(_draggable.get());
    if (!std::exchange(_dragging, true)) {
        // Clears `_pressed`, which is what keeps the later release from clicking.
        liftFromPressed(point);
        tell(handlers, &DragHandler::dragBegan, _lastPoint);
    }
    tell(handlers, &DragHandler::dragged, point, point - std::exchange(_lastPoint, point));
}

void PointerRouter::release(Vec2 point) {
    const auto isOnPressed = [this](Vec2 at) {
        return _pressed == nearestWith<PointerHandler>(hitAt(at).actingObject());
    };
    // A button that shrinks away from under a still finger keeps its click.
    const bool stayed = glm::distance(point, _lastPoint) < DragThreshold;
    // The second test looks at the centre of the pressed object as it is now, and applies when the
    // release is less than the threshold away from the press.
    const bool clicks = _pressed && (isOnPressed(point) || (stayed && isOnPressed(_pressed->worldRect().centre())));
    // Both lists are gathered before any handler runs, because lifting clears `_pressed` and
    // handlers may change the scene.
    const auto clicked = handlersOn<PointerHandler>(clicks ? _pressed.get() : nullptr);
    const auto dragged = handlersOn<DragHandler>(std::exchange(_dragging, false) ? _draggable.get() : nullptr);
    _draggable = nullptr;

    liftFromPressed(point);
    tell(clicked, &PointerHandler::pointerClick, point);
    tell(dragged, &DragHandler::dragEnded, point);
}

void PointerRouter::turnWheel(Vec2 point, float notches) {
    tell(handlersOn<DragHandler>(nearestWith<DragHandler>(hitAt(point).actingObject())), &DragHandler::wheelTurned,
         notches);
}

// Empties the record before telling the handlers, so a second lift, as on the release after a
// drag, sends nothing.
void PointerRouter::liftFromPressed(Vec2 point) {
    _pressed = nullptr;
    tell(std::exchange(_pressedHandlers, {}), &PointerHandler::pointerUp, point);
}

} // namespace engine
