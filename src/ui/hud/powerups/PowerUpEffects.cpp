/*
 * Runs two power-up effects: a timed flash with a sound, and a rewind clip driven by animator
 * triggers.
 */
#include "ui/hud/powerups/PowerUpEffects.h"

#include "core/App.h"

namespace Tarvend::Quellmoor::inline UI {

void HourglassEffect::start() {
    image->object().setActive(true);
    // Drops the pending finish of an earlier flash: started again after 0.6 s with a stay of 1 s,
    // the flash ends once, at 1.6 s.
    cancelTweens(object());
    QuellmoorGame::Instance->audioPlayer->playOnce(sfxKey);
    delayedCall(object(), stayDuration, {this, &HourglassEffect::finish});
}

void HourglassEffect::endEffect() {
    // A flash that its level has left unfinished would otherwise end in the next one.
    cancelTweens(object());
    image->object().setActive(false);
    if (frozenEffectObj)
        frozenEffectObj->setActive(false);
}

void HourglassEffect::onUpdate() {
    if (Input::keyPressed('H'))
        start();
}

void HourglassEffect::finish() {
    // Leaves frozenEffectObj as it is; only endEffect hides that, and without firing
    // OnEffectComplete.
    image->object().setActive(false);
    OnEffectComplete();
}

void RetryEffect::start() {
    object().setActive(true);
    animCtrl->setTrigger("Start");
}

void RetryEffect::end() {
    stopRoutines();
    startRoutine(end_Co());
}

Routine RetryEffect::end_Co() {
    animCtrl->setTrigger("Stop");
    // The animator needs a frame to take up the trigger before its object is switched off.
    co_await nextFrame();
    object().setActive(false);
}

} // namespace Tarvend::Quellmoor::inline UI
