/*
 * Changes the bricks that stand on the board: gates and clouds flip, magma splits into its
 * neighbours and ice freezes them. Both kinds of spread take their tiles from `spreadTargets`, but
 * magma needs an empty tile and ice an occupied one. Flips start from the state held in `kind` and
 * consult `coversForcedRow`, by which a brick on a row named in `params()` ends up open or raised.
 */
#include "board/SpawnRandomBricks.h"

#include "board/IceCube.h"
#include "board/Skills.h"
#include "board/boss/BossComponent.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/Entrances.h"
#include "board/effects/ToggleGateSystem.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

void SpawnRandomBricks::preSlideTasks() {
    if (bossObj)
        killBossShields();
    control->onPreSlideTasksComplete();
}

/// The tiles above, below, right and left, within the rows in play. Only a brick beyond `firstRowAbove` reaches up.
std::vector<GridCoord> SpawnRandomBricks::spreadTargets(const Brick& brick, int firstRowAbove) const {
    const auto [row, col] = brick.tile();
    std::vector<GridCoord> tiles;
    // With `firstRowAbove` 3, a brick in row 4 reaches row 3, but one in row 3 does not reach row
    // 2.
    if (row > firstRowAbove)
        tiles.push_back({row - 1, col});
    if (row < gameOverRow - 1)
        tiles.push_back({row + 1, col});
    if (col < gridBoard->columns - 1)
        tiles.push_back({row, col + 1});
    if (col > 0)
        tiles.push_back({row, col - 1});
    return tiles;
}

// Gates and clouds

/// Skills keep the bricks of one row within reach.
bool SpawnRandomBricks::coversForcedRow(const Brick& brick) const {
    const int row = brick.is(BrickTypes::Toggle) ? params().forceOnToggleRow : params().forceOnCloudRow;
    // A forced row at or past `gameOverRow` switches the forcing off. The whole footprint is
    // tested, so a large brick counts even if its own tile lies on another row.
    return row < gameOverRow && brick.coord.footprint().coveringRow(row);
}

void SpawnRandomBricks::setGates(Brick& brick, bool open) {
    brick.kind.destructible = open;
    brick.showNumber(open);
    toggleGates->addTarget(brick.object().require<ToggleGates>(), open);
}

void SpawnRandomBricks::toggleToggleBlocks() {
    toggleGates->reset();
    for (Brick* brick : bricksOf(BrickTypes::Toggle)) {
        const bool forced = coversForcedRow(*brick);
        // Already open on the forced row: it skips the flip that would close it.
        if (forced && brick->kind.destructible) {
            toggleGates->setOpenClosed(brick->object().require<ToggleGates>(), true);
            continue;
        }
        setGates(*brick, !brick->kind.destructible);
        if (forced)
            announce(Skill::OpenGates);
    }
}

void SpawnRandomBricks::toggleBinaryBlocks() {
    for (Brick* brick : bricksOf(BrickTypes::Binary)) {
        const bool forced = coversForcedRow(*brick);
        if (forced && brick->kind.lowered)
            announce(Skill::RaisedClouds);
        brick->setLowered(!brick->kind.lowered && !forced);
    }
}

/// A set `state` opens a toggle brick, but lowers any other.
void SpawnRandomBricks::toggleIndividualBrick(Brick& brick, bool state) {
    const bool isToggle = brick.is(BrickTypes::Toggle);
    // Refuses just the change that would put a forced brick out of reach: closing a gate (`state`
    // false) or lowering a cloud (`state` true). Opening and raising go through.
    if (state != isToggle && coversForcedRow(brick))
        return;
    if (isToggle)
        setGates(brick, state);
    else
        brick.setLowered(state);
}

// Magma and ice

void SpawnRandomBricks::preEntranceTasks() {
    bool anySplit = false;
    for (const Brick* magma : bricksOf(BrickTypes::Magma)) {
        if (std::ranges::any_of(bossShields, [magma](const Ref<Brick>& shield) { return shield == magma; }))
            continue; // It has only just grown from the boss.
        // The parent loses nothing by splitting: health 10 with coefficient 1 puts a brick of 5 on
        // each free tile.
        const int health = roundToInt(magma->health.spreadCoeff * (magma->health.value * 0.5f));
        // `|=` evaluates its right side even after a split, so one success does not stop the
        // remaining tiles. Health that rounds to 0 places nothing.
        for (const GridCoord tile : spreadTargets(*magma, startingRow + 1))
            anySplit |= health > 0 && _trySplitMagmaInto(tile, *magma, health);
    }
    if (anySplit)
        QuellmoorGame::Instance->audioPlayer->playOnce(magmaMultiplySfxKey);
}

bool SpawnRandomBricks::_trySplitMagmaInto(GridCoord tile, const Brick& parent, int health) {
    if (gridBoard->brickAt(tile))
        return false;
    Brick& child = placeBrick(tile, *magmaBlockDef, health);
    const float halfCoeff = parent.score.coeff * 0.5f;
    // The share halves with each split and drops to 0 once it is worth less than a point. With a
    // score value of 10, a parent at 0.25 passes on 0.125 (1.25 points), but one at 0.125 passes
    // on 0, as 0.625 floors to 0.
    child.score.coeff = floorToInt(halfCoeff * parent.score.value) == 0 ? 0.0f : halfCoeff;
    if (spawnSpecial)
        child.tintFace(BossTint::Heated);
    splitBrickEffects->addPair(parent.object(), child.object());
    totalHealth += health;
    return true;
}

void SpawnRandomBricks::SpreadIce() {
    for (const Brick* ice : bricksOf(BrickTypes::Ice))
        for (const GridCoord tile : spreadTargets(*ice, startingRow + 1))
            _tryFreezeBricks(tile, roundToInt(ice->health.spreadCoeff * ice->health.value));
}

void SpawnRandomBricks::_tryFreezeBricks(GridCoord tile, int hp) {
    using enum BrickTypes;
    Brick* brick = gridBoard->brickAt(tile);
    // A cloud that is lowered escapes the ice; a raised one can freeze.
    if (!brick || !brick->ice || brick->is(Magma) || brick->is(Ice) || brick->is(CoreBrick) || brick->is(Boss) ||
        (brick->is(Binary) && brick->kind.lowered))
        return;
    brick->ice->Freeze(hp, levelConfig->nightmareType == LevelTheme::Ice ? 2 : 1);
    showHealth->showHealth(brick->ice->iceNumbers, brick->iceHealth());
    showHealth->showHealth(brick->numbers, brick->health.value);
}

} // namespace Tarvend::Quellmoor
