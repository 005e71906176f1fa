/*
 * Sets small markers, labels and button groups of the menu from the saved game, from other objects
 * or from a caller's flag.
 */
#include "menus/MenuMarkers.h"

#include "core/App.h"

namespace Tarvend::Quellmoor::inline UI {

Routine PendingDailyBundleHighlight::check_Co() {
    constexpr float TimeForBundleToAppear = 0.5f;
    // The bundle is looked at once, after this wait; one that appears later is not marked.
    co_await waitSeconds(TimeForBundleToAppear);
    highlightObj->setActive(bundleObj && bundleObj->active() && bundleImg && bundleImg->enabled());
}

void PendingCrystalCompensationHighlight::onStart() {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    if (save.oldCrystalCalculated && !save.oldCrystalRewarded && save.pendingCompensationCrystals > 0)
        highlightObj->setActive(true);
}

void ShowPlayerProgression::update() {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    // The saved index counts from 0, so index 4 reads "5". A negative score means there is none to
    // show, while 0 is shown as a score.
    levelLabel->text = std::to_string(save.lastLevelIndex + 1);
    scoreLabel->text = save.lastLevelScore < 0 ? "-" : std::to_string(save.lastLevelScore);
    totalStarLabel->text = std::to_string(save.accumulatedStars);
}

void DisableButtons::SetVariableButtons(bool disable) {
    Log::info("CALLLLLLLLED{}", disable ? "True" : "False");
    // The shortest list sets the limit: with 4, 4 and 3 entries, the fourth button keeps its
    // state.
    const std::size_t count = std::min({normalButtons.size(), grayButtons.size(), touchRegions.size()});
    for (std::size_t i = 0; i < count; ++i) {
        normalButtons[i]->setActive(!disable);
        touchRegions[i]->setActive(!disable);
        grayButtons[i]->setActive(disable);
    }
}

} // namespace Tarvend::Quellmoor::inline UI
