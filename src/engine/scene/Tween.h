#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Curve.h"
#include "engine/scene/Object.h"

namespace engine {

/// A value that runs from 0 to 1 over a time. It belongs to an object, goes on while that is inactive, and is
/// cancelled with it, without its end action. It takes its first step when tweens are next advanced, never in the call.
///
///     tween(*frameTr, 0.3f).ease(Ease::outBack).unscaled().onStep(this, &Dialog::slide).onEnd(this, &Dialog::opened);
class Tween final : public Tracked {
public:
    Tween(Object& owner, float duration) : _owner(owner), _duration(duration) {}

    /// Steps get a value between these two instead.
    Tween& values(float from, float to);
    Tween& ease(Curve curve);
    Tween& delay(float seconds);
    /// Goes on while the game is paused.
    Tween& unscaled(bool unscaled = true);

    Tween& onStep(Callback<float> step);
    Tween& onEnd(Action end);
    template <class Receiver, class Operation>
    Tween& onStep(Receiver&& receiver, Operation operation) {
        return onStep(Callback<float>(receiver, std::move(operation)));
    }
    template <class Receiver, class Operation>
    Tween& onEnd(Receiver&& receiver, Operation operation) {
        return onEnd(Action(receiver, std::move(operation)));
    }

    /// Hold a `Ref<Tween>` to cancel one later.
    void cancel() { _over = true; }
    bool running() const { return !_over && _owner; }
    bool belongsTo(const Object& object) const { return _owner == &object; }

private:
    friend class Stage;
    void advance();

    Ref<Object> _owner;
    float _duration;
    float _elapsed = 0.0f;
    float _from = 0.0f;
    float _to = 1.0f;
    bool _unscaled = false;
    bool _over = false;
    Curve _ease;
    Event<float> _steps;
    Action _end;
};

Tween& tween(Object& owner, float duration);

/// These start from where the object is now.
Tween& tweenPosition(Object& object, Vec3 to, float duration);
Tween& tweenLocalPosition(Object& object, Vec3 to, float duration);
Tween& tweenAnchoredPosition(Object& object, Vec2 to, float duration);
Tween& tweenScale(Object& object, Vec3 to, float duration);

/// `delayedCall(object(), 0.5f, {this, &Title::finish})`
Tween& delayedCall(Object& owner, float seconds, Action action);

/// Cancels the object's tweens and delayed calls.
void cancelTweens(const Object& owner);
bool isTweening(const Object& owner);

} // namespace engine
