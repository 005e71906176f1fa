/*
 * Moves each ball along a cubic curve, by its own progress, to one shared target and deactivates
 * it there. setNewTarget has to come first, because a recall curve is shaped from the target at
 * the moment the ball is added. onUpdate advances the flights, erases those that have let go of
 * their ball, and from their number updates the count, the label and the events.
 */
#include "play/MoveBackBalls.h"

namespace Tarvend::Quellmoor {

void MoveBackBalls::setNewTarget(Vec3 targetPos) {
    _targetPos = targetPos;
    _returnedCount = 0;
    _returningBalls.clear();
    setEnabled(true);
}

void MoveBackBalls::addBall(Ref<Object> ballTr) {
    addStraightFlight(ballTr, 0.0f);
}

void MoveBackBalls::addBalls(std::span<const Ref<Object>> balls, float minT, float maxT) {
    for (const auto& ball : balls)
        addStraightFlight(ball, rng().range(minT, maxT));
}

void MoveBackBalls::addStraightFlight(Ref<Object> ballTr, float ticks) {
    if (!ballTr)
        return;
    const Vec3 start = ballTr->position();
    // With three equal points the path is a straight line with a slow start: at half progress the
    // ball has covered 0.5 cubed, an eighth of the way.
    _returningBalls.push_back({ticks, ballTr, start, start, start});
}

void MoveBackBalls::addRecallBall(Ref<Object> ballTr, Vec3 offsetDirect) {
    constexpr float HalfSwingHeight = 30.0f; // A ball this far up swings out only half as much.
    if (!ballTr)
        return;
    const Vec3 start = ballTr->position();
    const float height = clamp01(std::abs(_targetPos.y - start.y) / HalfSwingHeight);
    // A ball 15 above the target has a height of 0.5, so a unit `offsetDirect` swings it out by 15
    // * 0.75 = 11.25 at the default length.
    const Vec3 swing = offsetDirect * recallOffsetLength * (1.0f - 0.5f * height);
    const Vec3 outward = start + swing;
    const Vec3 homeward = lerp(outward, _targetPos, 0.75f) + swing * 0.25f;
    // The negative progress holds the ball at its start for 0.15 to 0.25 seconds at the default
    // duration.
    _returningBalls.push_back({rng().range(-0.5f, -0.3f), ballTr, start, outward, homeward});
}

void MoveBackBalls::countInitialBall() {
    _returnedCount = 1;
    showCount();
}

void MoveBackBalls::end() {
    setEnabled(false);
    _returningBalls.clear();
    if (ballCountLabelTr)
        ballCountLabelTr->setActive(false);
}

// Saves one level only: a second call before restoreParameters would replace the saved values with
// the first override's.
void MoveBackBalls::overrideParameters(float newTime, bool newUpdateFlags) {
    _oldDuration = std::exchange(moveDuration, newTime);
    _oldUpdateFlags = std::exchange(updateLabel, newUpdateFlags);
}

void MoveBackBalls::restoreParameters() {
    moveDuration = _oldDuration;
    updateLabel = _oldUpdateFlags;
}

void MoveBackBalls::onUpdate() {
    for (ReturningBall& flight : _returningBalls)
        advance(flight);
    arrivalCount = static_cast<int>(std::erase_if(_returningBalls, [](const auto& flight) { return !flight.tr; }));
    // Without this return, an empty list could report completion in every frame.
    if (arrivalCount == 0)
        return;

    _returnedCount += arrivalCount;
    showCount();
    if (sendArrivalEvent)
        onArrival();
    // The list is looked at after onArrival, so a ball added there puts completion off.
    if (sendCompleteEvent && _returningBalls.empty())
        onCompletion();
}

void MoveBackBalls::advance(ReturningBall& flight) const {
    if (!flight.tr)
        return;
    flight.ticks += Time::unscaledDelta() / moveDuration;
    const float t = clamp01(flight.ticks);
    const float u = 1.0f - t;
    flight.tr->setPosition(u * u * u * flight.pt0 + 3.0f * t * u * u * flight.pt1 + 3.0f * t * t * u * flight.pt2 +
                           t * t * t * _targetPos);
    if (flight.ticks >= 1.0f)
        std::exchange(flight.tr, nullptr)->setActive(false);
}

void MoveBackBalls::showCount() const {
    if (!updateLabel || !ballCountLabel || !Camera::main())
        return;
    ballCountLabel->text = std::to_string(_returnedCount);
    ballCountLabelTr->setPosition(Camera::main()->worldToScreen(_targetPos));
    ballCountLabelTr->setActive(true);
}

} // namespace Tarvend::Quellmoor
