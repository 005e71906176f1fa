#pragma once

#include "helpers/Engine.h"

#include <span>

namespace Tarvend::Quellmoor {

/// Flies balls to the launch point along curves, and counts those that have arrived. On unscaled time.
class MoveBackBalls : public Component {
public:
    float moveDuration = 0.5f;
    float recallOffsetLength = 15.0f; ///< How far a recalled ball swings out.
    bool updateLabel = true;
    Ref<Label> ballCountLabel;
    Ref<Object> ballCountLabelTr; ///< On a canvas.

    bool sendArrivalEvent = false;
    Event<> onArrival; ///< After a frame in which a ball arrived.
    bool sendCompleteEvent = false;
    Event<> onCompletion; ///< When the last one has.
    int arrivalCount = 0; ///< In this frame.

    /// Starts afresh: flights in progress are dropped where they are.
    void setNewTarget(Vec3 targetPos);
    void addBall(Ref<Object> ballTr);
    void addRecallBall(Ref<Object> ballTr, Vec3 offsetDirect);
    /// Each flight starts at a progress drawn from `minT` to `maxT`; below zero it waits.
    void addBalls(std::span<const Ref<Object>> balls, float minT, float maxT);
    /// Counts the first ball back, which had no need to fly.
    void countInitialBall();
    void end();

    void overrideParameters(float newTime, bool newUpdateFlags);
    void restoreParameters();

    bool StillRunning() const { return enabled() && !_returningBalls.empty(); }

private:
    /// A cubic curve whose last point is the target.
    struct ReturningBall {
        float ticks;
        Ref<Object> tr;
        Vec3 pt0, pt1, pt2;
    };

    void onUpdate() override;
    void addStraightFlight(Ref<Object> ballTr, float ticks);
    /// Lets go of the ball when it arrives.
    void advance(ReturningBall& flight) const;
    void showCount() const;

    std::vector<ReturningBall> _returningBalls;
    Vec3 _targetPos{};
    int _returnedCount = 0;
    float _oldDuration = 0.5f;
    bool _oldUpdateFlags = true;
};

} // namespace Tarvend::Quellmoor
