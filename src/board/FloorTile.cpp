/*
 * Uses the turns left as colour index, so zero hands the tile to the spawner without recolouring.
 */
#include "board/FloorTile.h"

#include "board/SpawnRandomBricks.h"

namespace Tarvend::Quellmoor {

void FalloutCounter::applyFallout() const {
    sprite->color = levelsOfFade.at(fallOUtTurns);
}

void FalloutCounter::reduceFallout() {
    if (--fallOUtTurns > 0)
        applyFallout();
    else
        spawner->markTileForDestruction(object());
}

} // namespace Tarvend::Quellmoor
