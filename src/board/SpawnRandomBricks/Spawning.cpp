#include "board/SpawnRandomBricks.h"

#include "board/effects/Entrances.h"
#include "core/Constants.h"
#include "core/levels/LevelConfig.h"
#include "core/levels/ThemeDef.h"
#include "play/ShootBalls.h"

#include <numeric>

namespace Tarvend::Quellmoor {

namespace {

constexpr int ExtraHealthPerLoop = 10;

} // namespace

void SpawnRandomBricks::showUpBricks() {
    showUpBrickMngr->enterPendingBricks(SpawnedBricks());
}

bool SpawnRandomBricks::isPlaceable(const BrickPlacement& cell) const {
    return cell.health >= 1 && cell.typeIdx >= 0 && cell.typeIdx < std::ssize(levelConfig->theme->blockList);
}

/// The layout rows that lie on the board from the start.
int SpawnRandomBricks::firstRowCount() const {
    return levelConfig->layout->firstRowCount(startingRow);
}

int SpawnRandomBricks::entryRowOf(int layoutRow) const {
    return levelConfig->layout->entryRowOf(layoutRow, startingRow);
}

/// The cell of the layout row that comes onto the tile as a brick, when both the layout and the board have one there.
/// Cells of other rows or columns, and cells that make no brick, never come onto the board, and so are no bricks of the
/// level: counting and placing both go by this.
const BrickPlacement* SpawnRandomBricks::cellLandingOn(int layoutRow, GridCoord tile) const {
    const BrickPlacement* cell = levelConfig->layout->cellAt(layoutRow, tile.col);
    return cell && gridBoard->isValidTile(tile) && isPlaceable(*cell) ? cell : nullptr;
}

std::vector<Ref<Object>> SpawnRandomBricks::placeLayoutRow(int layoutRow, int gridRow) {
    const LevelLayout& layout = *levelConfig->layout;
    std::vector<Ref<Object>> placed;
    for (int col = 0; col < layout.columns; ++col) {
        const GridCoord tile{gridRow, col};
        const BrickPlacement* cell = cellLandingOn(layoutRow, tile);
        if (!cell || gridBoard->brickAt(tile))
            continue;
        const int health = cell->health + ExtraHealthPerLoop * loopMultiplier;
        placed.emplace_back(placeBrick(tile, blockDef(cell->typeIdx), health).object());
        --_remainingBlockCount;
    }
    return placed;
}

bool SpawnRandomBricks::spawnNextLayoutRow(bool urgent) {
    const int rowCount = levelConfig->layout->rows;
    if (control->looping && urgent) {
        _nextLayoutRowIdx = nextRowWithTiles(_nextLayoutRowIdx);
    } else if (control->looping && _nextLayoutRowIdx >= rowCount) {
        _nextLayoutRowIdx = 0;
        ++loopMultiplier;
    }
    if (_nextLayoutRowIdx >= rowCount)
        return false;

    // A boss holds rows above and below its middle; a cell under it would be counted and never placed.
    const bool rowIsFree = std::ranges::none_of(
        standingBricks(), [this](const Brick* brick) { return brick->coord.footprint().coveringRow(startingRow); });
    const auto placed = rowIsFree ? placeLayoutRow(_nextLayoutRowIdx++, startingRow) : BrickObjects();
    queueEntrance(placed);
    if (_newSpawns.empty())
        control->onEntranceCompletion();
    return !placed.empty();
}

/// Searches on from the first row when it reaches the end.
int SpawnRandomBricks::nextRowWithTiles(int fromRow) const {
    const LevelLayout& layout = *levelConfig->layout;
    const auto bringsBricks = [&](int row) {
        for (int col = 0; col < layout.columns; ++col)
            if (cellLandingOn(row, {startingRow, col}))
                return true;
        return false;
    };
    const int start = fromRow < layout.rows ? fromRow : 0;
    for (int i = 0; i < layout.rows; ++i)
        if (const int row = (start + i) % layout.rows; bringsBricks(row))
            return row;
    return 0;
}

void SpawnRandomBricks::queueEntrance(const std::vector<Ref<Object>>& newBricks) {
    for (const Ref<Object>& brick : newBricks) {
        brick->setActive(false);
        _newSpawns.push_back(brick);
    }
}

void SpawnRandomBricks::spawnRandomLasers(int fromRow, int toRow, int amount) {
    // One laser for each equal share of the weight.
    weighTilesForLasers(fromRow, toRow);
    const std::vector<int>& weights = gridBoard->accumulatedCounters;
    const int share = amount > 0 ? std::accumulate(weights.begin(), weights.end(), 0) / amount : 0;
    BrickObjects lasers;
    int gathered = 0;
    for (int index = 0; index < std::ssize(weights) && std::ssize(lasers) < amount && share > 0; ++index) {
        gathered += weights[index];
        if (weights[index] > 0 && gathered >= share) {
            lasers.push_back(placeRandomLaser(gridBoard->getTileCoordinate(index)));
            gathered -= share;
        }
    }
    std::ranges::move(spawnRandomLasersDumb(fromRow, toRow, amount - static_cast<int>(lasers.size())),
                      std::back_inserter(lasers));

    updateGridReferences();
    showUpBrickMngr->enterLasers(std::move(lasers), {control, &ShootBalls::onPlacedLasers});
}

Ref<Object> SpawnRandomBricks::placeRandomLaser(GridCoord tile) {
    return placeBrick(tile, blockDef(rng().pick(laserDefIndices)), -1).object();
}

/// Counts on each empty tile the health of the bricks beside it.
void SpawnRandomBricks::weighTilesForLasers(int fromRow, int toRow) {
    gridBoard->clearCounters();
    const auto isInRange = [&](GridCoord tile) { return tile.row >= fromRow && tile.row < toRow; };
    for (const Brick* brick : standingBricks()) {
        for (int side = 0; side < 4 && brick->kind.destructible && isInRange(brick->tile()); ++side) {
            const GridCoord beside =
                brick->tile() + GridCoord{Constants::TileRowOffsets[side], Constants::TileColOffsets[side]};
            if (isInRange(beside) && gridBoard->isValidTile(beside) && !gridBoard->brickAt(beside))
                gridBoard->setCounter(beside, gridBoard->counterAt(beside) + brick->health.value);
        }
    }
}

std::vector<Ref<Object>> SpawnRandomBricks::spawnRandomLasersDumb(int fromRow, int toRow, int amount) {
    BrickObjects lasers;
    placeBlindly(fromRow, toRow, amount, [&](GridCoord tile) { lasers.push_back(placeRandomLaser(tile)); });
    return lasers;
}

/// Walks the rows once from a random tile. The longer it has placed nothing, the likelier an empty tile is taken.
void SpawnRandomBricks::placeBlindly(int fromRow, int toRow, int amount, const std::function<void(GridCoord)>& place) {
    if (amount <= 0)
        return;
    const int firstTile = std::min(fromRow, toRow) * gridBoard->columns;
    const int tileCount = (std::abs(toRow - fromRow) + 1) * gridBoard->columns;
    const float step = 1.0f / static_cast<float>(std::max(1, gridBoard->countEmptyTiles(fromRow, toRow) / amount));
    const int start = rng().range(0, tileCount);

    float threshold = step;
    for (int i = 0; i < tileCount && amount > 0; ++i) {
        const GridCoord tile = gridBoard->getTileCoordinate(firstTile + (start + i) % tileCount);
        if (!gridBoard->brickAt(tile) && rng().value() < threshold) {
            place(tile);
            --amount;
            threshold = 0.0f;
        }
        threshold += step;
    }
}

void SpawnRandomBricks::_spawnNewBrick(int fromRow, int toRow, int HP) {
    placeBlindly(fromRow, toRow, 1, [&](GridCoord tile) { placeBrick(tile, blockDef(BlockIndex::Regular), HP); });
}

} // namespace Tarvend::Quellmoor
