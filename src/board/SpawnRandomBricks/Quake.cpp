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
    std::vector<Brick*> row = gridBoard->getRowObjects(gridBoard->rows - 1 - rowFromBottom);
    for (Brick* brick : row) {
        if (brick->isItem() || !brick->kind.destructible || brick->health.value + brick->iceHealth() > smashThreshold)
            continue;
        if (brick->ice)
            brick->ice->iceHealth = 0.0f;
        handleBrickHit(*brick, brick->health.value);
    }
    reduceHPOvertime->start(row, percent, Color::white());
    _shouldUpdateBrickVisuals = true;
}

void SpawnRandomBricks::playLaserAtRow(int row) {
    constexpr float SoundGap = 0.1f;
    laserBeams->play((*gridBoard)[{row, 0}], (*gridBoard)[{row, gridBoard->columns - 1}]);
    QuellmoorGame::Instance->audioPlayer->playOnceUnique(laserSfxKey, SoundGap);
}

} // namespace Tarvend::Quellmoor
