/*
 * Runs timed values on behalf of objects. The stage owns the tweens, and the free functions here
 * create them through it or search its list. Each advance adds the frame's time, eases the elapsed
 * fraction, maps it onto the value range and passes the result to the steps, then calls the end
 * action once.
 */
#include "engine/scene/Tween.h"

#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

template <class Value>
Tween& tweenProperty(Object& object, void (Object::*set)(Value), Value from, Value to, float duration) {
    // The end value is used exactly at 1, so rounding in the interpolation cannot leave the
    // property slightly off. Other values are not clamped, which lets an ease overshoot the
    // target.
    return tween(object, duration).onStep(object, [&object, set, from, to](float t) {
        (object.*set)(t == 1.0f ? to : lerpUnclamped(from, to, t));
    });
}

} // namespace

Tween& Tween::values(float from, float to) {
    _from = from;
    _to = to;
    return *this;
}

Tween& Tween::ease(Curve curve) {
    _ease = std::move(curve);
    return *this;
}

Tween& Tween::delay(float seconds) {
    // A delay is negative elapsed time: after delay(0.5) the tween makes no steps until half a
    // second has been added. A second call replaces the first.
    _elapsed = -seconds;
    return *this;
}

Tween& Tween::unscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::onStep(Callback<float> step) {
    _steps.add(std::move(step));
    return *this;
}

Tween& Tween::onEnd(Action end) {
    _end = std::move(end);
    return *this;
}

void Tween::advance() {
    const float seconds = _unscaled ? Time::unscaledDelta() : Time::delta();
    _elapsed += seconds;
    // A frame of no length makes no step, so a tween on game time stands still during a pause.
    if (seconds == 0.0f || _elapsed < 0.0f)
        return;

    const bool ends = _elapsed >= _duration;
    // Testing for the end first also keeps a duration of zero from being divided by.
    const float eased = _ease(ends ? 1.0f : _elapsed / _duration);
    _steps(eased == 1.0f ? _to : lerpUnclamped(_from, _to, eased));
    // Marked over before the end action runs. If a step has cancelled the tween, the flag is
    // already set and the end action is skipped.
    if (ends && !std::exchange(_over, true))
        _end();
}

Tween& tween(Object& owner, float duration) {
    return Stage::current().addTween(owner, duration);
}

Tween& tweenPosition(Object& object, Vec3 to, float duration) {
    return tweenProperty<Vec3>(object, &Object::setPosition, object.position(), to, duration);
}

Tween& tweenLocalPosition(Object& object, Vec3 to, float duration) {
    return tweenProperty<Vec3>(object, &Object::setLocalPosition, object.localPosition(), to, duration);
}

Tween& tweenAnchoredPosition(Object& object, Vec2 to, float duration) {
    return tweenProperty<Vec2>(object, &Object::setAnchoredPosition, object.anchoredPosition(), to, duration);
}

Tween& tweenScale(Object& object, Vec3 to, float duration) {
    return tweenProperty<Vec3>(object, &Object::setLocalScale, object.localScale(), to, duration);
}

Tween& delayedCall(Object& owner, float seconds, Action action) {
    return tween(owner, seconds).onEnd(std::move(action));
}

void cancelTweens(const Object& owner) {
    for (const auto& running : Stage::current().tweens())
        if (running->belongsTo(owner))
            running->cancel();
}

bool isTweening(const Object& owner) {
    return std::ranges::any_of(Stage::current().tweens(),
                               [&](const auto& tween) { return tween->running() && tween->belongsTo(owner); });
}

} // namespace engine
