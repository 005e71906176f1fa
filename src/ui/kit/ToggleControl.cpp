/*
 * Applies an on/off state to the backgrounds, the knob and the yes/no marks, as far as the flags
 * enable them; toggleTo builds on setToggle and adds the knob's slide.
 */
#include "ui/kit/ToggleControl.h"

namespace Tarvend::Quellmoor::inline UI {

void ToggleControl::setToggle(bool isOn) {
    IsOn = isOn;
    if (changeBG) {
        onBgObj->setActive(isOn);
        offBgObj->setActive(!isOn);
    }
    if (useSlider) {
        cancelTweens(*sliderTr);
        sliderTr->setAnchoredPosition(knobPlace(isOn));
    }
    if (toggleYesNo) {
        yesObj->setActive(isOn);
        noObj->setActive(!isOn);
    }
}

void ToggleControl::toggleTo(bool targetState) {
    constexpr float SlideTime = 0.1f;
    if (IsOn == targetState)
        return;
    setToggle(targetState);
    if (useSlider) {
        // setToggle has just put the knob at its goal, so it goes back to the other side before it
        // slides.
        sliderTr->setAnchoredPosition(knobPlace(!targetState));
        tweenAnchoredPosition(*sliderTr, knobPlace(targetState), SlideTime).unscaled();
    }
}

} // namespace Tarvend::Quellmoor::inline UI
