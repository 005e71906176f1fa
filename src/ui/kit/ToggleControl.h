#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The look of an on/off switch. It takes no input itself.
class ToggleControl : public Component {
public:
    bool changeBG = true;
    Ref<Object> onBgObj, offBgObj;
    bool useSlider = true;
    Ref<Object> sliderTr;
    Vec2 onAnchorPt{}, offAnchorPt{};
    bool toggleYesNo = true;
    Ref<Object> yesObj, noObj;
    bool IsOn = false;

    void setToggle(bool isOn);
    /// Slides the knob.
    void toggleTo(bool targetState);

private:
    Vec2 knobPlace(bool isOn) const { return isOn ? onAnchorPt : offAnchorPt; }
};

} // namespace Tarvend::Quellmoor::inline UI
