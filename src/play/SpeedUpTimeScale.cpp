/*
 * Raises currentScale in steps while tracking is on. When the interval timer fills, a ramp begins,
 * and the updates carry it on until it ends. Stopping puts the scale back to 1 and closes an open
 * ramp, so that its end event still fires.
 */
#include "play/SpeedUpTimeScale.h"

#include "core/PauseResumeGame.h"

namespace Tarvend::Quellmoor {

void SpeedUpTimeScale::startTracking() {
    _speedUpTimer = 0.0f;
    setEnabled(true);
}

void SpeedUpTimeScale::stopTracking() {
    setEnabled(false);
    currentScale = 1.0f;
    if (_scalingUp)
        endRamp();
}

void SpeedUpTimeScale::onUpdate() {
    if (!PauseResumeGame::IsPaused())
        _speedUpTimer += Time::unscaledDelta();
    if (_speedUpTimer >= speedUpInterval) {
        // The overshoot carries over: 5.02 seconds against an interval of 5 leaves 0.02.
        _speedUpTimer -= speedUpInterval;
        if (currentScale < maxTimeScale)
            beginRamp();
    }
    if (_scalingUp)
        advanceRamp();
}

void SpeedUpTimeScale::beginRamp() {
    _scalingUp = true;
    _scaleUpTicks = 0.0f;
    _fromScale = currentScale;
    // With the defaults, 4 leads to 8, but 8 leads to 10, as the cap cuts 16 short.
    _toScale = std::min(currentScale * speedUpFactor, maxTimeScale);
    if (speedUpLabel)
        speedUpLabel->text = std::to_string(roundToInt(_toScale));
    if (speedUpGroup)
        speedUpGroup->setActive(true);
    OnScaleUpBegin();
}

void SpeedUpTimeScale::advanceRamp() {
    _scaleUpTicks += Time::unscaledDelta() / scaleUpTime;
    currentScale = lerp(_fromScale, _toScale, _scaleUpTicks);
    if (_scaleUpTicks >= 1.0f)
        endRamp();
}

void SpeedUpTimeScale::endRamp() {
    _scalingUp = false;
    if (speedUpGroup)
        speedUpGroup->setActive(false);
    OnScaleUpEnd();
}

} // namespace Tarvend::Quellmoor
