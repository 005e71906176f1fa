/*
 * Copies live bricks into plain records, with ice kept in a separate list that refers back by
 * index.
 */
#include "board/GameStateSave.h"

#include "board/IceCube.h"

namespace Tarvend::Quellmoor {

void GameStateSave::snapshot(std::span<const Ref<Brick>> liveBricks) {
    bricks.clear();
    iceCubeStates.clear();
    for (const Ref<Brick>& brick : liveBricks) {
        const BrickTypeComponent& kind = brick->kind;
        if (brick->isFrozen() && !brick->is(BrickTypes::Ice)) {
            const IceCube& ice = *brick->ice;
            // The brick itself is added further down, so the present size is the index it will
            // get.
            iceCubeStates.push_back({static_cast<int>(bricks.size()), ice.currentTurns, ice.iceHealth, ice.freezeGoal});
        }
        // Toggles keep this state in `destructible`, binary bricks in `lowered`.
        const bool toggleOn =
            brick->is(BrickTypes::Toggle) ? kind.destructible : brick->is(BrickTypes::Binary) && !kind.lowered;
        bricks.push_back({brick->health.value, brick->coord.row, brick->coord.col, brick->coord.rowSize, kind.shape,
                          kind.type, toggleOn, kind.typeDef});
    }
}

} // namespace Tarvend::Quellmoor
