#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "economy/techtree/TechtreeManager.h"
#include "economy/techtree/TechtreeView.h"

namespace Tarvend::Quellmoor {

/// Once for each save from before the tech tree: the stardust that its levels would have earned.
void QuellmoorGame::estimateOldCrystals() {
    if (gameSave->oldCrystalCalculated || gameSave->oldCrystalRewarded)
        return;
    gameSave->oldCrystalCalculated = true;
    const int owed =
        StardustHelper::getEstimatedStardust(LevelHelper::getCompletionCount(), gameSave->accumulatedStars);
    if (owed > 0)
        gameSave->pendingCompensationCrystals = owed;
    saveGame();
}

void QuellmoorGame::convertStardust() {
    if (StardustHelper::convertToKeys() > 0)
        saveGame();
}

void QuellmoorGame::applyTechtree() {
    techtreeMngr->initialize(settings->techtreeItemList, runtimeThemes, *gameSave);
    techtreeMngr->applyEffects(*globalGameplayParams);
    if (techtreeView)
        techtreeView->initialize(*techtreeMngr);
}

} // namespace Tarvend::Quellmoor
