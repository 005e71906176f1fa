#pragma once

#include "board/FloorTile.h"
#include "core/Constants.h"

#include <span>

namespace Tarvend::Quellmoor {

/// The tiles of the board: where they lie, and what stands and lies on each. It has no rules of its own.
/// Row 0 is where bricks come from. The occupancy is as fresh as the board controller's last refresh.
class GridBoard : public Component {
public:
    /// The row length that lists of tile indices are built with.
    static constexpr int Stride = Constants::BoardColumns;

    int rows = Constants::BoardRows;
    int columns = Stride;
    float tileSize = 2.0f;
    Ref<Object> originTr; ///< On the middle of tile 0. Columns run along its x axis and rows along its z axis.

    // By tile index.
    std::vector<Ref<Object>> occupyingObjects;
    std::vector<TileTypes> tileTypes;
    std::vector<int> accumulatedCounters; ///< Scratch marks of one operation at a time.

    // ---- Places

    Vec3 Right() const { return _gridRight; }
    Vec3 Forward() const { return _gridForward; }
    int indexOf(GridCoord tile) const { return tile.col + tile.row * columns; }
    TileBlock all() const { return {0, 0, rows, columns}; }
    bool isValidTile(GridCoord tile) const;
    /// The middle of a tile.
    Vec3 operator[](GridCoord tile) const;
    GridCoord getTileCoordinate(Vec3 position) const;
    GridCoord getTileCoordinate(int tileIndex) const { return {tileIndex / columns, tileIndex % columns}; }
    int getArrayIndex(Vec3 position) const { return indexOf(getTileCoordinate(position)); }
    bool atSameTile(Vec3 a, Vec3 b) const { return getTileCoordinate(a) == getTileCoordinate(b); }
    Vec3 snapToTile(Vec3 position) const;
    /// The indices of a range of tiles, row by row; the ends are not included.
    static std::vector<int> targets(int startRow, int endRow, int startCol, int endCol);

    // ---- What stands and lies where

    /// Null for an empty tile and for one off the grid.
    Brick* brickAt(GridCoord tile) const;
    /// Ignores a tile off the grid.
    void setBrick(GridCoord tile, const Brick* brick);
    TileTypes floorAt(GridCoord tile) const;
    void setFloor(GridCoord tile, TileTypes type);
    /// Enters each floor tile's kind on the tile it lies on.
    void setTileTypes(std::span<const Ref<TileTypeComponent>> tiles);

    void clearCounters();
    int counterAt(GridCoord tile) const { return isValidTile(tile) ? accumulatedCounters[indexOf(tile)] : 0; }
    void setCounter(GridCoord tile, int value);
    /// Marks the footprint of a brick whose position and size these are; a boss's footprint lies around its middle.
    void setAccumulator(Vec3 position, const CoordinateComponent& coord, int value);

    /// Takes a coordinate from its object's position.
    void locate(CoordinateComponent& coord) const;
    /// The tiles of the points that the coordinates hold.
    void getTileCoordinates(std::span<CoordinateComponent* const> coords) const;
    /// Takes a coordinate from its object's position, which is the middle of its footprint, and gives the footprint.
    TileBlock updateWithCornerCoordinate(CoordinateComponent& coord) const;
    void invalidateTileReferences();
    /// Enters the brick on every tile of its footprint.
    void setTileReferences(const Brick& brick);
    void clearTileReferences(const Brick& brick);

    // ---- Scans. A boss is listed once for each of its tiles.

    std::vector<Brick*> bricksIn(TileBlock block) const;
    /// Whatever the tiles hold, bricks or not, row by row.
    std::vector<Object*> occupantsIn(TileBlock block) const;
    std::vector<Brick*> getRowObjects(int row) const { return bricksIn(rowBlock(row)); }
    std::vector<Brick*> getColumnObjects(int col) const { return bricksIn(columnBlock(col)); }
    TileBlock rowBlock(int row) const { return {row, 0, 1, columns}; }
    TileBlock columnBlock(int col) const { return {0, col, rows, 1}; }
    /// How many tiles of the row, or of the column, are taken before this one.
    int getLeftOf(GridCoord tile) const { return static_cast<int>(occupantsIn({tile.row, 0, 1, tile.col}).size()); }
    int getBelowOf(GridCoord tile) const { return static_cast<int>(occupantsIn({0, tile.col, tile.row, 1}).size()); }
    struct Neighbour {
        GridCoord tile;
        Brick* brick;
    };
    /// What touches a block: the row before it, the row after it, the column left of it and the one right of it, a
    /// brick once for each tile where it touches.
    std::vector<Neighbour> scanAdjacentBricks(TileBlock block) const;
    /// What a block would run into on its way back by some rows.
    std::vector<Brick*> scanBricksOnPath(TileBlock block, int rowOffset) const;
    int countEmptyTiles(int fromRow, int toRow) const;
    /// The largest row of any brick; 0 on an empty board.
    int findLowestRow() const;
    int GetThreateningHealth(int threatLevel) const;
    /// How far a block must go back so that `rowThreshold` rows are free before the grid's end, at most that far.
    int getMoveUpRows(TileBlock block, int rowThreshold) const;

private:
    void onCreate() override;

    Vec3 _originPos{};
    Vec3 _gridRight{};
    Vec3 _gridForward{};
};

} // namespace Tarvend::Quellmoor
