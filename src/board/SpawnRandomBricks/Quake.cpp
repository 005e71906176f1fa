/*
 * Applies the quake's damage row by row and plays the laser over a row. In damageHealthAtRow, weak
 * bricks are smashed outright and the rest lose a share of their health over time.
 */
#include "board/SpawnRandomBricks.h"

#include "board/IceCube.h"
#include "board/ReduceHealthOvertime.h"
#include "board/effects/BreakEffects.h"
#include "core/App.h"
#include "play/QuakeSwipeEffect.h"

namespace Tarvend::Quellmoor {

void SpawnRandomBricks::subtractHealthOverTime(float percent, float duration, int smashThreshold) {
    quakeSwipe->play(duration, percent, smashThreshold);
}

void SpawnRandomBricks::damageHealthAtRow(float percent, int rowFromBottom, int smashThreshold) {
    // Counts up from the bottom: with 12 rows, 0 means row 11 and 2 means row 9.
    std::vector<Brick*> row = gridBoard->getRowObjects(gridBoard->rows - 1 - rowFromBottom);
    _filterAndQuellmoorBeforeQuakeDamage(row, smashThreshold);
    if (row.empty())
        return;
    reduceHPOvertime->start(row, percent, 0.0f, Color::white());
    _shouldUpdateBrickVisuals = true;
}

/// Smashes the bricks no stronger than the threshold, ice and all, and takes them off the list.
void SpawnRandomBricks::_filterAndQuellmoorBeforeQuakeDamage(std::vector<Brick*>& bricks, int threshold) {
    // The predicate also does the smashing, which works because std::erase_if calls it exactly
    // once for each brick.
    std::erase_if(bricks, [&](Brick* brick) {
        if (brick->isItem() || !brick->kind.destructible || brick->health.value + brick->iceHealth() > threshold)
            return false;
        // The ice must go first, or it would absorb part of the hit. Health 8 with ice 4 is
        // smashed at a threshold of 12.
        if (brick->ice)
            brick->ice->iceHealth = 0.0f;
        handleBrickHit(*brick, brick->health.value);
        return true;
    });
}

void SpawnRandomBricks::playLaserAtRow(int row) {
    constexpr float SoundGap = 0.1f;
    laserBeams->play((*gridBoard)[{row, 0}], (*gridBoard)[{row, gridBoard->columns - 1}]);
    QuellmoorGame::Instance->audioPlayer->playOnceUnique(laserSfxKey, SoundGap);
}

} // namespace Tarvend::Quellmoor
