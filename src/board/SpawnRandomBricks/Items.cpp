/*
 * Places charge zones and decides which touched items leave the board. Touches gather in
 * triggeredCounter and are added to removeCounter, which keepIfStable compares with the limit that
 * the skills give. An item goes when its removePending flag is still set after that check.
 */
#include "board/SpawnRandomBricks.h"

#include "board/Skills.h"
#include "core/RuntimeGameplayParameters.h"
#include "play/BallTriggerComponent.h"
#include "play/ShootBalls.h"
#include "ui/hud/SkillFeedManager.h"

namespace Tarvend::Quellmoor {

/// It counts as worn out from the start, so it goes when the volley ends.
void SpawnRandomBricks::spawnNewChargeZone(GridCoord tile) {
    constexpr int Health = 999;
    constexpr int WornOut = 100;
    const Brick& zone = placeBrick(tile, *chargeZoneBlockDef, Health);
    // Once added to removeCounter, these 100 touches reach any limit up to 100, so keepIfStable
    // leaves removePending set.
    zone.trigger->triggeredCounter = WornOut;
    zone.trigger->removePending = true;
    _triggeredItem = true;
}

void SpawnRandomBricks::clearTriggeredCounters() {
    // The flag saves walking all bricks when no item was touched.
    if (!std::exchange(_triggeredItem, false))
        return;
    for (const Ref<Brick>& brick : _spawnedBricks)
        if (brick->trigger)
            brick->trigger->removeCounter += std::exchange(brick->trigger->triggeredCounter, 0);
}

void SpawnRandomBricks::removeTriggeredItems() {
    for (Brick* item : standingBricks()) {
        if (!item->trigger)
            continue;
        item->trigger->removeCounter += item->trigger->triggeredCounter;
        keepIfStable(*item);
        if (item->trigger->removePending)
            markForDestroy(*item);
    }
    destroyBrokenBricks();
}

/// Skills let some items outlast a number of touches.
void SpawnRandomBricks::keepIfStable(Brick& item) {
    const auto [limit, skill] = [&]() -> std::pair<int, int> {
        if (item.isLaser())
            return {params().stableLaserTriggerLimit, Skill::StableLaser};
        if (item.is(BrickTypes::ChargeZone))
            return {params().stableChargeZoneTriggerLimit, Skill::StableChargeZone};
        return {item.is(BrickTypes::UpShoot) ? params().stableUpLiftTriggerLimit : 0, Skill::StableUpLift};
    }();
    BallTriggerComponent& trigger = *item.trigger;
    // With a limit of 3, an item at 2 touches is kept and starts again from 0, while one at 3
    // keeps its pending removal. Other items have a limit of 0, so they are never kept.
    if (trigger.removeCounter >= limit)
        return;

    if (trigger.removeCounter > 0 && owns(skill) && control->skillFeed)
        control->skillFeed->beginningOfTurnQueue(skill);
    trigger.removePending = false;
    trigger.removeCounter = 0;
    if (auto* upLift = item.object().get<UpLift>())
        upLift->reset();
}

// Takes away every standing brick at or beyond gameOverRow, not only items. Recycled balls are
// summed and added in one call: two AddBall bricks worth 1 each give 2.
void SpawnRandomBricks::removeCrossedLineItems() {
    int recycledBalls = 0;
    for (Brick* brick : standingBricks()) {
        if (brick->coord.row < gameOverRow)
            continue;
        markForDestroy(*brick);
        if (brick->is(BrickTypes::AddBall) && params().recycledExtraBallAmount > 0) {
            recycledBalls += params().recycledExtraBallAmount;
            announce(Skill::BallSaver);
        }
        if (brick->is(BrickTypes::ChargeZone) && params().chargeSaverCharges >= 1) {
            control->chargeSaverActive = true;
            announce(Skill::ChargeSaver);
        }
    }
    destroyBrokenBricks();
    if (recycledBalls > 0)
        control->addExtraBalls(recycledBalls);
}

} // namespace Tarvend::Quellmoor
