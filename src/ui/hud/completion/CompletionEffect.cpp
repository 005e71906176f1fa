/*
 * Drives the banner through its two clips: show starts the first, whose end calls waitAndClose,
 * and after a pause the second ends in onClosed, which clears IsShowing before it calls
 * OnCompletion.
 */
#include "ui/hud/completion/CompletionEffect.h"

#include "core/App.h"

namespace Tarvend::Quellmoor::inline UI {

void CompletionEffect::show() {
    IsShowing = true;
    animCtrl->setTrigger(OpenTrigger);
    QuellmoorGame::Instance->audioPlayer->playOnce(levelCompleteSFX);
}

void CompletionEffect::reset() {
    IsShowing = false;
    clearCallback();
    cancelTweens(object());
    banner->setActive(false);
}

void CompletionEffect::waitAndClose() {
    constexpr float StayTime = 1.0f;
    cancelTweens(object());
    delayedCall(object(), StayTime, {this, [this] { animCtrl->setTrigger(CloseTrigger); }});
}

void CompletionEffect::onClosed() {
    IsShowing = false;
    OnCompletion();
}

} // namespace Tarvend::Quellmoor::inline UI
