/*
 * Turns one shared tilt reading into movement. The tilt system first averages the reading as its
 * rest position, then smooths the difference from it, maps that to a share and hands it to its
 * components, which set their targets from it. The sliding background reads the same tilt
 * directly, without calibration.
 */
#include "core/motion/TiltTransformSystem.h"

#include "core/motion/Rotation.h"

namespace Tarvend::Quellmoor {

namespace {

Vec2 onGround(const Object& object) {
    return {object.position().x, object.position().z};
}

} // namespace

Vec2& accelerometer() {
    static RunLocal<Vec2> reading;
    return *reading;
}

void TiltRotateAxis::update(float t) {
    const float angle = lerp(angleLimit.x, angleLimit.y, rotateCurve(t));
    if (targetTr)
        targetTr->setLocalRotation(Rotation::toEuler(Rotation::aboutAxis(rotateAxis, angle)));
}

void TiltTranslateAxis::update(float t) {
    if (targetTr)
        targetTr->setLocalPosition(translateAxis * lerp(offsetLimit.x, offsetLimit.y, moveCurve(t)));
}

void TiltTransformSystem::onEnable() {
    // Each enabling learns the rest position anew, and the components aren't moved until that is
    // done.
    _calibration = {};
    _ready = false;
    _sampleMinus1 = _sampleMinus2 = 0.0f;
}

void TiltTransformSystem::onLateUpdate() {
    // The scaled reading is taken as radians: 0.2 at a sensitivity of 0.5 is 0.1, about 5.7
    // degrees.
    const float tilt = glm::degrees(accelerometer().y * sensitivity);
    if (!_ready) {
        _calibration.sum += tilt;
        ++_calibration.count;
        _calibration.seconds += Time::delta();
        // Tested after the sample is counted, so even an `initialTime` of 0 takes one sample and
        // the average never divides by zero.
        _ready = _calibration.seconds >= initialTime;
        return;
    }
    const float deviation = tilt - _calibration.baseValue();
    // The mean of three frames softens jumps. From rest, a deviation that leaps to 6 and stays
    // there comes through as 2, 4 and then 6.
    const float smoothed = (deviation + _sampleMinus1 + _sampleMinus2) / 3.0f;
    _sampleMinus2 = std::exchange(_sampleMinus1, deviation);
    updateComponents(inverseLerp(valueLimit.x, valueLimit.y, smoothed));
}

void TiltTransformSystem::updateComponents(float t) const {
    for (const auto& component : components)
        if (component)
            component->update(t);
}

void MovingBackground::onCreate() {
    // The limits are read once, so moving the markers later has no effect.
    _limitingArea = Rect::spanning(onGround(*limitTrA), onGround(*limitTrB));
}

void MovingBackground::onUpdate() {
    // The second component stands for z here, so `kept.y` goes back into z and the target's height
    // is left alone.
    const Vec2 moved = onGround(*targetTr) + accelerometer() * moveSpeed * Time::unscaledDelta();
    const Vec2 kept = glm::clamp(moved, _limitingArea.min, _limitingArea.max);
    targetTr->setPosition(Vec3(kept.x, targetTr->position().y, kept.y));
}

} // namespace Tarvend::Quellmoor
