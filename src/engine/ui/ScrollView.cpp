/*
 * Moves the content in two ways: a drag shifts it at once, while inertia and the wheel's remaining
 * distance are spent in the late update. Both go through `moveBy`, which limits the shift to the
 * view's edges and stops the speed on a blocked axis.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr float Friction = 3.0f;     // The speed falls by a factor of e this often a second.
constexpr float RestingSpeed = 4.0f; // Units a second.
constexpr float NotchDistance = 150.0f;
constexpr float WheelFriction = 14.0f;
constexpr float SpeedResponse = 20.0f; // How quickly the measured speed follows the finger.

} // namespace

/// In the view's own space.
Rect ScrollView::contentBounds() const {
    const Rect world = content->worldRect();
    return Rect::spanning(object().toLocal({world.min, 0.0f}), object().toLocal({world.max, 0.0f}));
}

Vec2 ScrollView::normalizedPosition() const {
    const Rect view = object().rect();
    const Rect bounds = contentBounds();
    // With a view 400 high and content 1000 high the slack is 600; content reaching 150 below the
    // view's lower edge is at 0.25. An axis without slack reports 0.
    const Vec2 slack = bounds.size() - view.size();
    const Vec2 shift = view.min - bounds.min;
    return {slack.x > 0.0f ? shift.x / slack.x : 0.0f, slack.y > 0.0f ? shift.y / slack.y : 0.0f};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    const Vec2 slack = glm::max(contentBounds().size() - object().size(), 0.0f);
    stopMovement();
    // Content moves against the position: going from 0.25 to 1 with a slack of 600 shifts it by
    // -450.
    moveBy((normalizedPosition() - position) * slack);
}

void ScrollView::dragBegan(Vec2) {
    _dragging = true;
    stopMovement();
}

void ScrollView::dragged(Vec2, Vec2 delta) {
    // The lower limit avoids a division by zero when the view is scaled to nothing.
    const Vec2 local = delta / glm::max(object().pose().scale(), 1e-3f);
    _draggedThisFrame += local;
    moveBy(local);
}

void ScrollView::wheelTurned(float notches) {
    _velocity = {};
    _wheelDistance += (vertical ? Vec2(0.0f, -notches) : Vec2(notches, 0.0f)) * NotchDistance;
}

void ScrollView::onDisable() {
    _dragging = false;
    stopMovement();
}

void ScrollView::onLateUpdate() {
    const float seconds = Time::unscaledDelta();
    if (!content || seconds == 0.0f)
        return;

    const Vec2 draggedBy = std::exchange(_draggedThisFrame, {});
    // A finger held still adds no distance, so the measured speed sinks towards zero before the
    // release.
    if (_dragging)
        _velocity = lerp(_velocity, draggedBy / seconds, SpeedResponse * seconds);
    else
        _velocity *= glm::length(_velocity) < RestingSpeed ? 0.0f : std::exp(-Friction * seconds);
    // One notch asks for 150 units; a frame of 1/60 s takes about 23% of that, 35 units. A
    // remainder under one unit is taken whole, so the glide ends.
    const Vec2 wheelStep =
        _wheelDistance * (glm::length(_wheelDistance) < 1.0f ? 1.0f : clamp01(WheelFriction * seconds));
    _wheelDistance -= wheelStep;
    // Called even for a zero step, since the limits in `moveBy` also pull back content that other
    // code has moved.
    moveBy(wheelStep + (_dragging ? Vec2(0.0f) : _velocity * seconds));

    if (std::exchange(_reportedPosition, content->anchoredPosition()) != content->anchoredPosition())
        onValueChanged(normalizedPosition());
}

/// As far as the content can go. Content smaller than the view rests where its pivot says.
void ScrollView::moveBy(Vec2 delta) {
    constexpr float Negligible = 0.02f; // Rounding in the conversions, which must not make resting content creep.
    if (object().pose().scale().x * object().pose().scale().y == 0.0f)
        return;
    const Rect view = object().rect();
    const Rect bounds = contentBounds();
    const Vec2 spare = glm::max(view.size() - bounds.size(), 0.0f);
    const Vec2 most = view.min - bounds.min + spare * content->pivot();
    // For small content both limits are equal but for rounding; the `min` keeps them in the order
    // that `clamp` requires.
    const Vec2 least = glm::min(most, view.max - bounds.max - spare * (1.0f - content->pivot()));
    const Vec2 allowed = glm::clamp(delta, least, most) * axes();
    for (int axis = 0; axis < 2; ++axis)
        if (allowed[axis] != delta[axis])
            _velocity[axis] = _wheelDistance[axis] = 0.0f;
    if (glm::length(allowed) > Negligible)
        content->setAnchoredPosition(content->anchoredPosition() + allowed);
}

} // namespace engine
