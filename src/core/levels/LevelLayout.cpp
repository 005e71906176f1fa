/*
 * Makes empty layouts, looks cells up within bounds and lays a patch over a layout in place, all
 * through one flat list indexed row by row.
 */
#include "core/levels/LevelLayout.h"

#include "core/hotfix/LevelHotfixData.h"

namespace Tarvend::Quellmoor {

namespace {

template <class Cell>
void overwrite(std::vector<Cell>& cells, const std::vector<Cell>& patch, Cell filler) {
    std::copy_n(patch.begin(), std::min(cells.size(), patch.size()), cells.begin());
    // A list never shrinks here: 5 cells under a patch of 3 stay 5, and the last two keep their
    // old content.
    cells.resize(std::max(cells.size(), patch.size()), filler);
}

} // namespace

LevelLayout LevelLayout::create(std::string_view levelName, int rows) {
    LevelLayout layout{.name = fmt::format("{} - Layout", levelName), .rows = rows};
    // The index of the row after the last equals the cell count: 3 rows of the default 11 columns
    // give 33.
    layout.bricks.resize(layout.indexOf(rows, 0));
    layout.tiles.resize(layout.bricks.size());
    return layout;
}

const BrickPlacement* LevelLayout::cellAt(int row, int column) const {
    const int index = indexOf(row, column);
    // The column needs its own check, since column 11 of row 0 would otherwise give index 11, the
    // first cell of row 1.
    const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
    return inside && index < std::ssize(bricks) ? &bricks[index] : nullptr;
}

void LevelLayout::applyHotfix(const LevelHotfixData& patch) {
    columns = patch.columns;
    rows = patch.rows;
    anchoringRow = patch.anchoringRow;
    overwrite(bricks, patch.bricks, {.health = 0});
    overwrite(tiles, patch.tiles, {});
}

} // namespace Tarvend::Quellmoor
