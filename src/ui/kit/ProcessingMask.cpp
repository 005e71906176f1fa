/*
 * Moves a highlight along a row of dots on unscaled time, so it keeps running while game time
 * stands still.
 */
#include "ui/kit/ProcessingMask.h"

namespace Tarvend::Quellmoor::inline UI {

void ProcessingMask::onStart() {
    showDots();
}

void ProcessingMask::onUpdate() {
    if (dots.empty())
        return;
    // From zero with an interval of 0.2, a frame of 0.5 moves two dots on and carries 0.1 over.
    for (_ticks += Time::unscaledDelta(); _ticks >= interval; _ticks -= interval)
        _dotIdx = (_dotIdx + 1) % dots.size();
    showDots();
}

void ProcessingMask::showDots() const {
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i]->color = i == _dotIdx ? onColor : offColor;
}

} // namespace Tarvend::Quellmoor::inline UI
