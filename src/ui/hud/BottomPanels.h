#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

class PowerUpButton;

/// Swaps the power-up bar and the group shown during a volley, by sliding them below the screen. On game time.
class SwitchBottomPanels : public Component {
public:
    Ref<Object> powerUpBlocker, runningBlocker;
    Ref<Object> powerUpGroupTr, runningGroupTr;
    Ref<Object> downRefTr, upRefTr;
    Curve moveOutCurve, moveInCurve;

    void toPowerUpGroup(float duration);
    void toRunningGroup(float duration);
    /// Of these two, a slide that repeats the last one is ignored, until the other or a `reset` comes between.
    void switchOutRunningGroup(float duration);
    void switchInPowerUpGroup(float duration);
    void reset() { _lastSwitch = Switch::None; }

private:
    enum class Switch { None, In, Out };

    void slide(Ref<Object> leaving, Ref<Object> arriving, float duration, Action end);
    void place(Object& group, float lowered) const;
    void settlePowerUpGroup();
    void settleRunningGroup();
    void retireRunningGroup();
    void unblock();

    Switch _lastSwitch = Switch::None;
};

/// Cross-fades two groups, of which only the one that has arrived takes touches. On unscaled time.
class SwitchCanvasGroups : public Component {
public:
    Ref<CanvasGroup> groupA, groupB;
    Event<> A2BCompleteEvent, B2ACompleteEvent;

    void transitA2B(float duration) { transit(*groupA, *groupB, duration, A2BCompleteEvent); }
    void transitB2A(float duration) { transit(*groupB, *groupA, duration, B2ACompleteEvent); }
    void reset();

private:
    void transit(CanvasGroup& from, CanvasGroup& to, float duration, const Event<>& completed);
    static void crossFade(CanvasGroup& from, CanvasGroup& to, float t);
};

/// The controls shown while a volley flies.
class RunningGroupUIManager : public Component {
public:
    Ref<PowerUpButton> recallButton;

    void toggleRecall(bool isOn);
};

} // namespace Tarvend::Quellmoor::inline UI
