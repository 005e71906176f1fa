/*
 * Shifts bricks over quicksand and damages those standing on fallout tiles. Both go by the floor
 * that the grid reports under a brick, so each handler first rebuilds the grid's brick and tile
 * references. Spawned floor tiles are held in _spawnedTiles, and the fallout tiles made here also
 * in fallOutTimers. A tile passed to markTileForDestruction stays in those lists until
 * removeSpentTiles drops it from them and destroys it.
 */
#include "board/SpawnRandomBricks.h"

#include "board/Skills.h"
#include "board/SlideBricks.h"
#include "board/effects/BrickVisuals.h"
#include "core/App.h"
#include "economy/techtree/TechtreeManager.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int FalloutDamage = 25;
constexpr int LongestFallout = 3; // Turns, at the middle of the blast; one fewer for each step away from it.

} // namespace

Object& SpawnRandomBricks::_spawnSpecificTile(GridCoord tile, int tileIndex) {
    const TileDef& def = *levelConfig->theme->tileList.at(tileIndex);
    Object& floor = def.basePrefab.instantiate(*containerTr, (*gridBoard)[tile]);
    floor.setName(fmt::format("Tile_{}", _spawnedTiles.size()));
    _spawnedTiles.emplace_back(floor.require<TileTypeComponent>());
    return floor;
}

// Looks only at spawned floor tiles, so a tile that holds nothing but a brick still passes.
bool SpawnRandomBricks::isNotOccupiedTile(GridCoord tile) const {
    return std::ranges::none_of(_spawnedTiles, [&](const Ref<TileTypeComponent>& floor) {
        return gridBoard->getTileCoordinate(floor->object().position()) == tile;
    });
}

void SpawnRandomBricks::handleQuicksandTiles() {
    updateGridReferences();
    updateTileReferences();
    int drifting = _applyQuicksand(TileTypes::QuicksandLeft, -1);
    drifting += _applyQuicksand(TileTypes::QuicksandRight, 1);
    if (drifting > 0)
        return; // The drift's completion goes on with the turn.
    // Nothing drifts, so no completion will follow, and the turn has to be moved on from here.
    if (bossSlidePending)
        DoBossSlide();
    else
        control->onQuicksandComplete();
}

/// The brick nearest the side it drifts to goes first, and makes room for the next. Returns how many drift.
int SpawnRandomBricks::_applyQuicksand(TileTypes floor, int offset) {
    std::vector<Brick*> bricks = standingBricks();
    std::erase_if(bricks,
                  [&](const Brick* brick) { return gridBoard->floorAt(brick->tile()) != floor || bossObj == brick; });
    // The key is -offset * col: when drifting right, columns 2 and 5 give -2 and -5, so the brick
    // on 5 goes first.
    std::ranges::stable_sort(bricks, {}, [offset](const Brick* brick) { return -offset * brick->coord.col; });

    int drifting = 0;
    for (Brick* brick : bricks) {
        const GridCoord target = brick->tile() + GridCoord{0, offset};
        if (!gridBoard->isValidTile(target) || gridBoard->brickAt(target))
            continue;
        // The grid changes at once so that the next brick sees the freed tile: with bricks on
        // columns 4 and 5 drifting right and 6 empty, 5 takes 6 and then 4 takes 5.
        gridBoard->setBrick(brick->tile(), nullptr);
        gridBoard->setBrick(target, brick);
        brick->coord.col = target.col;
        quicksandBricks->addBrick(brick->object(), offset);
        ++drifting;
    }
    return drifting;
}

/// The skill's second rank adds the four sides, and its third the corners.
void SpawnRandomBricks::SpawnFallOutTiles(Vec3 centerPos) {
    const int reach = std::max(1, QuellmoorGame::Instance->techtreeMngr->rankAt(Skill::FallOut));
    announce(Skill::FallOut);
    for (int i = 0; i < 9; ++i) {
        // Unfolds 0 to 8 into a 3 by 3 block around the centre: 5 gives row 0, column 1.
        const GridCoord offset{i / 3 - 1, i % 3 - 1};
        const GridCoord tile = gridBoard->getTileCoordinate(centerPos) + offset;
        const int steps = std::abs(offset.row) + std::abs(offset.col);
        // Rank 2 lets in 0 and 1 steps; a corner is 2 steps away and needs rank 3. Row 0 and tiles
        // that already have a floor are left out.
        if (steps >= reach || tile.row == 0 || !gridBoard->isValidTile(tile) || !isNotOccupiedTile(tile))
            continue;
        auto& counter = _spawnSpecificTile(tile, FalloutTileIndex).require<FalloutCounter>();
        counter.fallOUtTurns = LongestFallout - steps;
        counter.spawner = this;
        counter.applyFallout();
        fallOutTimers.emplace_back(counter);
    }
}

void SpawnRandomBricks::handleFallout() {
    updateGridReferences();
    updateTileReferences();
    for (Brick* brick : standingBricks()) {
        const bool outOfReach = brick->kind.lowered && (brick->is(BrickTypes::Toggle) || brick->is(BrickTypes::Binary));
        if (gridBoard->floorAt(brick->tile()) != TileTypes::Fallout || brick->isItem() || outOfReach)
            continue;
        handleBrickHit(*brick, FalloutDamage);
        highlighter->HighlightAtLocation(brick->position());
    }
    destroyBrokenBricks();
    // The countdown comes after the damage, so it cannot affect which bricks were hit this time.
    for (const Ref<FalloutCounter>& counter : fallOutTimers)
        counter->reduceFallout();
}

// Only queues the tile, so it can be called while _spawnedTiles or fallOutTimers is being walked.
// The flag makes the next onUpdate remove it.
void SpawnRandomBricks::markTileForDestruction(Object& tile) {
    tilesToRemove.emplace_back(tile);
    _shouldUpdateBrickVisuals = true;
}

void SpawnRandomBricks::removeSpentTiles() {
    for (const Ref<Object>& tile : std::exchange(tilesToRemove, {})) {
        gridBoard->setFloor(gridBoard->getTileCoordinate(tile->position()), TileTypes::Regular);
        std::erase(_spawnedTiles, tile->get<TileTypeComponent>());
        std::erase(fallOutTimers, tile->get<FalloutCounter>());
        tile->destroy();
    }
}

} // namespace Tarvend::Quellmoor
