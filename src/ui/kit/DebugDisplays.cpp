/*
 * Refreshes debug labels every frame, from the clock and from the board's totals.
 */
#include "ui/kit/DebugDisplays.h"

#include "board/SpawnRandomBricks.h"

namespace Tarvend::Quellmoor::inline UI {

void CrappyFPS::onLateUpdate() {
    // With a ratio of 0.5, frames of 0.02 and 0.03 seconds blend to 0.025 and show 40.
    const float frameTime = lerp(std::exchange(_prevFrameTime, Time::delta()), Time::delta(), ratio);
    label->text = fmt::format("{:.7g}", frameTime > 0.0f ? 1.0f / frameTime : 1.0f);
}

void DebugBrickDamage::onUpdate() {
    if (!target)
        return;
    healthLabel->text = std::to_string(target->totalHealth);
    damageLabel->text = std::to_string(target->totalDamage);
}

} // namespace Tarvend::Quellmoor::inline UI
