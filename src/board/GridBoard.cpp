/*
 * Converts between world positions, tiles and array indices, and answers questions about what the
 * tiles hold. A position is projected on the grid's two axes to give a row and column, and these
 * give one index that the occupancy, floor and counter arrays share. Single-tile access checks the
 * bounds, so the scans built on it may run past the grid. `onCreate` sets the axes and sizes the
 * arrays, so it must run before the rest is used.
 */
#include "board/GridBoard.h"

namespace Tarvend::Quellmoor {

namespace {

/// Keeps rounding from pushing a point on a tile's middle into the tile before.
constexpr float Bias = 0.001f;

// Does not clip to the grid; the visitor has to cope with tiles outside. A size of zero or less
// visits nothing.
template <class Visit>
void forEachTile(TileBlock block, Visit visit) {
    for (int row = block.row; row < block.row + block.rowSize; ++row)
        for (int col = block.col; col < block.col + block.colSize; ++col)
            visit(GridCoord{row, col});
}

} // namespace

void GridBoard::onCreate() {
    _originPos = originTr->position();
    // The grid is square to the world, so its axes are exact and bricks never drift off their tiles.
    _gridRight = glm::round(originTr->right());
    _gridForward = glm::round(originTr->forward());
    occupyingObjects.resize(static_cast<std::size_t>(rows) * columns);
    tileTypes.resize(occupyingObjects.size(), TileTypes::Regular);
    accumulatedCounters.resize(occupyingObjects.size(), 0);
}

bool GridBoard::isValidTile(GridCoord tile) const {
    return tile.row >= 0 && tile.row < rows && tile.col >= 0 && tile.col < columns;
}

Vec3 GridBoard::operator[](GridCoord tile) const {
    return _originPos + _gridRight * (tileSize * tile.col) + _gridForward * (tileSize * tile.row);
}

GridCoord GridBoard::getTileCoordinate(Vec3 position) const {
    // A tile reaches from its own middle up to the next one's. With a tile size of 2, a point at 4
    // gives floor(4.001 / 2) = 2, and a point at 5, midway between tiles 2 and 3, gives 2 as well.
    // That is why an even-sized block is placed by the first of its middle tiles.
    const auto along = [&](Vec3 axis) { return floorToInt((glm::dot(axis, position - _originPos) + Bias) / tileSize); };
    return {along(_gridForward), along(_gridRight)};
}

Vec3 GridBoard::snapToTile(Vec3 position) const {
    return {Vec2((*this)[getTileCoordinate(position)]), position.z};
}

std::vector<int> GridBoard::targets(int startRow, int endRow, int startCol, int endCol) {
    std::vector<int> indices;
    forEachTile({startRow, startCol, endRow - startRow, endCol - startCol},
                [&](GridCoord tile) { indices.push_back(tile.col + tile.row * Stride); });
    return indices;
}

Brick* GridBoard::brickAt(GridCoord tile) const {
    // An occupant that has no `Brick` component also gives null here, though `occupantsIn` lists
    // it.
    const Object* occupant = isValidTile(tile) ? occupyingObjects[indexOf(tile)].get() : nullptr;
    return occupant ? occupant->get<Brick>() : nullptr;
}

void GridBoard::setBrick(GridCoord tile, const Brick* brick) {
    if (isValidTile(tile))
        occupyingObjects[indexOf(tile)] = brick ? &brick->object() : nullptr;
}

TileTypes GridBoard::floorAt(GridCoord tile) const {
    return isValidTile(tile) ? tileTypes[indexOf(tile)] : TileTypes::Regular;
}

void GridBoard::setFloor(GridCoord tile, TileTypes type) {
    if (isValidTile(tile))
        tileTypes[indexOf(tile)] = type;
}

void GridBoard::setTileTypes(std::span<const Ref<TileTypeComponent>> tiles) {
    for (const Ref<TileTypeComponent>& tile : tiles)
        setFloor(getTileCoordinate(tile->object().position()), tile->type);
}

void GridBoard::clearCounters() {
    std::ranges::fill(accumulatedCounters, 0);
}

void GridBoard::setCounter(GridCoord tile, int value) {
    if (isValidTile(tile))
        accumulatedCounters[indexOf(tile)] = value;
}

// Uses the given position rather than the stored row and column, so a place the brick has not
// reached yet can be marked. With size 3 and its middle on tile (5, 5), marking starts at (4, 4).
// The value replaces an earlier mark and is not added to it.
void GridBoard::setAccumulator(Vec3 position, const CoordinateComponent& coord, int value) {
    const GridCoord tile = getTileCoordinate(position);
    const TileBlock block{tile.row - (coord.rowSize - 1) / 2, tile.col - (coord.colSize - 1) / 2, coord.rowSize,
                          coord.colSize};
    forEachTile(block, [&](GridCoord marked) { setCounter(marked, value); });
}

void GridBoard::locate(CoordinateComponent& coord) const {
    coord.worldPos = coord.object().position();
    CoordinateComponent* const coords[] = {&coord};
    getTileCoordinates(coords);
}

void GridBoard::getTileCoordinates(std::span<CoordinateComponent* const> coords) const {
    for (CoordinateComponent* coord : coords) {
        const GridCoord tile = getTileCoordinate(coord->worldPos);
        coord->row = tile.row;
        coord->col = tile.col;
    }
}

TileBlock GridBoard::updateWithCornerCoordinate(CoordinateComponent& coord) const {
    locate(coord);
    // From the block's middle to the middle of its first tile. With a tile size of 2, size 3 goes
    // back 2 units along each axis, and size 2 goes back 1.
    const Vec3 toCorner =
        (_gridRight * static_cast<float>(coord.colSize - 1) + _gridForward * static_cast<float>(coord.rowSize - 1)) *
        (0.5f * tileSize);
    const GridCoord corner = getTileCoordinate(coord.worldPos - toCorner);
    return {corner.row, corner.col, coord.rowSize, coord.colSize};
}

void GridBoard::invalidateTileReferences() {
    std::ranges::fill(occupyingObjects, Ref<Object>());
}

void GridBoard::setTileReferences(const Brick& brick) {
    // Relies on the stored coordinate, so the brick must have been located since it last moved.
    forEachTile(brick.coord.footprint(), [&](GridCoord tile) { setBrick(tile, &brick); });
}

void GridBoard::clearTileReferences(const Brick& brick) {
    // Searches the whole grid for the object instead of using its footprint, so it works even if
    // the coordinate has changed since the brick was entered.
    std::ranges::replace(occupyingObjects, Ref(brick.object()), Ref<Object>());
}

std::vector<Brick*> GridBoard::bricksIn(TileBlock block) const {
    std::vector<Brick*> found;
    forEachTile(block, [&](GridCoord tile) {
        if (Brick* brick = brickAt(tile))
            found.push_back(brick);
    });
    return found;
}

std::vector<Object*> GridBoard::occupantsIn(TileBlock block) const {
    std::vector<Object*> found;
    forEachTile(block, [&](GridCoord tile) {
        if (Object* occupant = isValidTile(tile) ? occupyingObjects[indexOf(tile)].get() : nullptr)
            found.push_back(occupant);
    });
    return found;
}

std::vector<GridBoard::Neighbour> GridBoard::scanAdjacentBricks(TileBlock block) const {
    std::vector<Neighbour> found;
    const auto note = [&](GridCoord tile) {
        if (Brick* brick = brickAt(tile))
            found.push_back({tile, brick});
    };
    // Cuts off the part of the block beyond the grid's end. Tiles that touch only at a corner are
    // not visited.
    const int width = std::min(block.colSize, columns - block.col);
    const int height = std::min(block.rowSize, rows - block.row);
    for (int i = 0; i < width && block.row > 0; ++i)
        note({block.row - 1, block.col + i});
    for (int i = 0; i < width && block.row < rows - block.rowSize; ++i)
        note({block.row + block.rowSize, block.col + i});
    for (int i = 0; i < height && block.col > 0; ++i)
        note({block.row + i, block.col - 1});
    for (int i = 0; i < height && block.col < columns - block.colSize; ++i)
        note({block.row + i, block.col + block.colSize});
    return found;
}

std::vector<Brick*> GridBoard::scanBricksOnPath(TileBlock block, int rowOffset) const {
    // For a block at row 5 and an offset of 2, these are rows 3 and 4.
    return bricksIn({block.row - rowOffset, block.col, rowOffset, block.colSize});
}

int GridBoard::countEmptyTiles(int fromRow, int toRow) const {
    // The rows may come in either order and both are included: 2 and 4 span three rows. A large
    // brick is listed for each of its tiles, so the subtraction takes off all that it covers.
    const TileBlock block{std::min(fromRow, toRow), 0, std::abs(toRow - fromRow) + 1, columns};
    return block.rowSize * columns - static_cast<int>(bricksIn(block).size());
}

int GridBoard::findLowestRow() const {
    int lowest = 0;
    // Compares the row of a brick's middle, so a block of size 3 reaches one row further than the
    // result.
    for (const Brick* brick : bricksIn(all()))
        lowest = std::max(lowest, brick->coord.row);
    return lowest;
}

int GridBoard::GetThreateningHealth(int threatLevel) const {
    int total = 0;
    // Health is added once per tile: a 3 by 3 block with health 100 adds 900.
    for (const Brick* brick : bricksIn(all()))
        total += brick->coord.row >= threatLevel ? brick->health.value : 0;
    return total;
}

int GridBoard::getMoveUpRows(TileBlock block, int rowThreshold) const {
    // With 12 rows and a threshold of 3, a block on rows 6 to 8 gives 3 + 6 + 3 - 12 + 1 = 1. The
    // threshold must not be negative, since the clamp needs its upper bound to be at least 0.
    return std::clamp(rowThreshold + block.row + block.rowSize - rows + 1, 0, rowThreshold);
}

} // namespace Tarvend::Quellmoor
