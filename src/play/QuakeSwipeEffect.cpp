/*
 * Moves the wave from its start to its end and strikes each row it passes once, then tells the
 * level controller that the quake is over. play resets the run, and onUpdate advances it each
 * frame until the ticks reach one.
 */
#include "play/QuakeSwipeEffect.h"

#include "board/SpawnRandomBricks.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

void QuakeSwipeEffect::play(float duration, float damagePercent, int smashThreshold) {
    _running = true;
    _swipeTicks = 0.0f;
    _swipeRate = 1.0f / duration;
    _lastRow = 0;
    _damagePercent = damagePercent;
    _smashThreshold = smashThreshold;
    tr->setPosition(startTr->position());
    waveObj->setActive(true);
}

void QuakeSwipeEffect::onUpdate() {
    if (_running)
        advance();
    else if (Input::keyPressed('8'))
        play(2.0f, 0.4f, 0);
}

void QuakeSwipeEffect::advance() {
    _swipeTicks += Time::unscaledDelta() * _swipeRate;
    tr->setPosition(lerp(startTr->position(), endTr->position(), swipeCurve(clamp01(_swipeTicks))));

    // A row is struck when the wave is at its middle.
    const int rowReached = floorToInt((tr->position().y - gridRefTr->position().y) / gridSize - 0.5f);
    // With tiles of 2, a wave 5 above the reference gives 5 / 2 - 0.5 = 2, so rows 0 to 2 are due.
    // The loop catches up when a long frame passes several.
    while (_lastRow <= rowReached)
        spawner->damageHealthAtRow(_damagePercent, _lastRow++, _smashThreshold);

    if (_swipeTicks >= 1.0f) {
        _running = false;
        waveObj->setActive(false);
        control->endEarthQuake();
    }
}

} // namespace Tarvend::Quellmoor
