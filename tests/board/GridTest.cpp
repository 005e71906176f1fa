#include "board/BoardFixture.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;

TEST_F(BoardTest, TheGridFindsWhatTouchesABlockAndMarksFootprints) {
    enterEmpty();
    lay(3, {". . . 1 2", ". . 3 . . . 4", "", ". . . . . . 5", ". . 6 . 7"});
    GridBoard& grid = *board().gridBoard;
    const auto touching = [&](TileBlock block) {
        std::vector<int> found;
        for (const auto [tile, brick] : grid.scanAdjacentBricks(block))
            found.push_back(brick->health.value);
        return found;
    };
    EXPECT_THAT(touching({4, 3, 3, 3}), ElementsAre(1, 2, 7, 3, 4, 5)); // Before, after, left, right.
    EXPECT_THAT(touching({0, 0, 4, 3}), ElementsAre(3, 1));             // Nothing is looked for off the grid.

    // A large block's position is its middle, and its footprint lies around that.
    CoordinateComponent& coord = at(3, 3).coord;
    for (const int size : {2, 3}) {
        coord.rowSize = coord.colSize = size;
        coord.object().setPosition(grid[{5, 5}] + (grid.Right() + grid.Forward()) * (size == 2 ? 1.0f : 0.0f));
        const TileBlock block = grid.updateWithCornerCoordinate(coord);
        EXPECT_EQ(GridCoord(block.row, block.col), (size == 2 ? GridCoord{5, 5} : GridCoord{4, 4}));

        grid.clearCounters();
        grid.setAccumulator(coord.worldPos, coord, 1);
        grid.setAccumulator(grid[{14, 10}], coord, 1); // In a corner, only the tiles on the grid.
        EXPECT_EQ(std::ranges::count(grid.accumulatedCounters, 1), size * size + (size == 2 ? 1 : 4));
        EXPECT_EQ(grid.counterAt({block.row + size - 1, block.col + size - 1}), 1);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
