/*
 * Two independent switchers move the bottom of the screen between its groups. The sliding one
 * sends its moves through `slide`, which animates with `place` and finishes with an action that
 * sets the exact resting state and lifts the touch blockers. The fading one computes each state in
 * `crossFade`. Both cancel the running tween before starting another, so the latest request wins.
 */
#include "ui/hud/BottomPanels.h"

#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/Transition.h"

namespace Tarvend::Quellmoor::inline UI {

void SwitchBottomPanels::toPowerUpGroup(float duration) {
    slide(runningGroupTr, powerUpGroupTr, duration, {this, [this] {
                                                         retireRunningGroup();
                                                         settlePowerUpGroup();
                                                     }});
}

void SwitchBottomPanels::toRunningGroup(float duration) {
    slide(powerUpGroupTr, runningGroupTr, duration, {this, &SwitchBottomPanels::settleRunningGroup});
}

void SwitchBottomPanels::switchOutRunningGroup(float duration) {
    // An instant call does not touch `_lastSwitch`; only timed ones are recorded and compared.
    if (isInstant(duration))
        retireRunningGroup();
    else if (std::exchange(_lastSwitch, Switch::Out) != Switch::Out)
        slide(runningGroupTr, nullptr, duration, {this, &SwitchBottomPanels::retireRunningGroup});
}

void SwitchBottomPanels::switchInPowerUpGroup(float duration) {
    if (!isInstant(duration) && std::exchange(_lastSwitch, Switch::In) == Switch::In)
        return;
    // This may cut the running group's exit short, which would leave it standing under the bar.
    if (_lastSwitch != Switch::None)
        retireRunningGroup();
    slide(nullptr, powerUpGroupTr, duration, {this, &SwitchBottomPanels::settlePowerUpGroup});
}

void SwitchBottomPanels::slide(Ref<Object> leaving, Ref<Object> arriving, float duration, Action end) {
    cancelTweens(object());
    if (arriving)
        arriving->setActive(true);
    // The end action alone sets the final positions, so no tween is needed.
    if (isInstant(duration))
        return end();

    // A null side matches neither group, so the blocker of a group that stays put is switched off.
    const auto moves = [&](const Ref<Object>& group) { return group == leaving || group == arriving; };
    powerUpBlocker->setActive(moves(powerUpGroupTr));
    runningBlocker->setActive(moves(runningGroupTr));
    // The groups are captured by value because the tween calls this after `slide` has returned.
    const auto step = [this, leaving, arriving](float t) {
        if (leaving)
            place(*leaving, moveOutCurve(t));
        if (arriving)
            place(*arriving, 1.0f - moveInCurve(t));
    };
    // Puts the arriving group at its start now, so that it is not seen at its old place before the
    // first tween step.
    step(0.0f);
    tween(object(), duration).onStep(this, step).onEnd(std::move(end));
}

void SwitchBottomPanels::place(Object& group, float lowered) const {
    // 0 is the raised position and 1 the lowered one. Being unclamped, it lets a curve overshoot:
    // a `moveInCurve` value of 1.1 gives -0.1, a tenth of the way beyond the raised position.
    group.setPosition(lerpUnclamped(upRefTr->position(), downRefTr->position(), lowered));
}

void SwitchBottomPanels::settlePowerUpGroup() {
    unblock();
    place(*powerUpGroupTr, 0.0f);
}

void SwitchBottomPanels::settleRunningGroup() {
    unblock();
    place(*powerUpGroupTr, 1.0f);
    place(*runningGroupTr, 0.0f);
}

void SwitchBottomPanels::retireRunningGroup() {
    unblock();
    place(*runningGroupTr, 1.0f);
    runningGroupTr->setActive(false);
}

void SwitchBottomPanels::unblock() {
    powerUpBlocker->setActive(false);
    runningBlocker->setActive(false);
}

void SwitchCanvasGroups::reset() {
    cancelTweens(object());
    // Ends with `groupA` opaque and taking touches, without raising either completion event.
    crossFade(*groupB, *groupA, 1.0f);
}

void SwitchCanvasGroups::transit(CanvasGroup& from, CanvasGroup& to, float duration, const Event<>& completed) {
    cancelTweens(object());
    crossFade(from, to, isInstant(duration) ? 1.0f : 0.0f);
    if (isInstant(duration))
        return completed();
    tween(object(), duration)
        .unscaled()
        .onStep(this, [&from, &to](float t) { crossFade(from, to, t); })
        .onEnd(this, [&completed] { completed(); });
}

void SwitchCanvasGroups::crossFade(CanvasGroup& from, CanvasGroup& to, float t) {
    from.alpha = 1.0f - t;
    from.blocksPointer = false;
    to.alpha = t;
    // At 0.25 the alphas are 0.75 and 0.25 and neither group takes touches; the arriving one does
    // so only from 1 on.
    to.blocksPointer = t >= 1.0f;
}

void RunningGroupUIManager::toggleRecall(bool isOn) {
    recallButton->touchRegion->setEnabled(isOn);
}

} // namespace Tarvend::Quellmoor::inline UI
