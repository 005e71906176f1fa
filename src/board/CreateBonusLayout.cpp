/*
 * Fills a band of a level's layout with bricks. `_generateAndFillLayout` first draws a map of
 * filled cells, then picks each cell's block from that map and its neighbours, and last turns some
 * plain squares into gift boxes. The map has to be complete before any block is chosen, because
 * the choice looks at cells in the next row too.
 */
#include "board/CreateBonusLayout.h"

#include "board/GridBoard.h"
#include "core/levels/LevelConfig.h"

namespace Tarvend::Quellmoor {

namespace {

/// The plain squares of a range of cells.
std::vector<int> IndexList(const LevelLayout& layout, int startRow, int endRow, int startCol, int endCol) {
    // These indices are built with `GridBoard::Stride`, so the layout's rows must have that same
    // length.
    std::vector<int> cells = GridBoard::targets(startRow, endRow, startCol, endCol);
    std::erase_if(cells, [&](int index) { return layout.bricks.at(index).typeIdx != BlockIndex::Regular; });
    return cells;
}

} // namespace

void CreateBonusLayout::_generateAndFillLayout(LevelConfig& config) {
    LevelLayout& layout = config.layout.value(); // NOLINT(bugprone-unchecked-optional-access): throws if absent.
    if (_toRow < _fromRow)
        std::swap(_fromRow, _toRow);
    _columns = layout.columns;
    drawFillMap(_toRow - _fromRow);

    for (int row = _fromRow; row < _toRow; ++row) {
        const int rowHealth = rng().range(_minHP, _maxHP + 1);
        for (int column = 0; column < _columns; ++column) {
            BrickPlacement& cell = layout.bricks.at(layout.indexOf(row, column));
            cell.typeIdx = blockFor(row - _fromRow, column);
            if (cell.typeIdx != BrickPlacement::Empty)
                cell.health = _sameHPPerRow ? rowHealth : rng().range(_minHP, _maxHP + 1);
        }
    }
    placeGiftBoxes(layout);
}

void CreateBonusLayout::drawFillMap(int rowCount) {
    // Without noise the map stays wholly filled.
    _fillMap.assign(static_cast<std::size_t>(rowCount) * _columns, true);
    if (!_applyPerlinNoise)
        return;
    // A random origin takes each draw from another part of the noise field.
    const Vec2 origin{rng().range(-_perlinXOffset, _perlinXOffset), rng().range(-_perlinYOffset, _perlinYOffset)};
    for (int i = 0; i < std::ssize(_fillMap); ++i) {
        const Vec2 point = origin + Vec2(_perlinXCoeff, _perlinYCoeff) * Vec2(i % _columns, i / _columns);
        _fillMap[i] = _perlinScale * perlinNoise(point) > _perlinThreshold;
    }
}

bool CreateBonusLayout::isFilled(int bandRow, int column) const {
    const int index = bandRow * _columns + column;
    // The column needs its own check: column -1 of row 1 would otherwise give a valid index, the
    // last cell of row 0.
    return column >= 0 && column < _columns && index >= 0 && index < std::ssize(_fillMap) && _fillMap[index];
}

/// A Sobel filter finds the corners of a blob, which get the triangle that faces outward.
int CreateBonusLayout::blockFor(int bandRow, int column) const {
    static constexpr int SobelH[] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    static constexpr int SobelV[] = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
    constexpr int CornerGradient = 2;
    if (!isFilled(bandRow, column))
        return BrickPlacement::Empty;

    int h = 0;
    int v = 0;
    for (int i = 0; i < std::ssize(SobelH); ++i) {
        // Cells outside the band count as empty, so blobs are bevelled at its borders as well.
        const bool filled = isFilled(bandRow + i / 3 - 1, column + i % 3 - 1);
        h += filled * SobelH[i];
        v += filled * SobelV[i];
    }
    if (!_applyPerlinNoise || !_edgeDetection || std::abs(h) < CornerGradient || std::abs(v) < CornerGradient)
        return BlockIndex::Regular;
    // If just the cells at the next column, the next row and the diagonal between them are filled,
    // h and v are both 3 and the offset is 2. A straight edge has one gradient of 0 and stays a
    // square.
    return BlockIndex::FirstTriangle + (v > 0 ? (h > 0 ? 2 : 1) : (h > 0 ? 3 : 0));
}

void CreateBonusLayout::placeGiftBoxes(LevelLayout& layout) {
    // Rows and columns of the layout, not of the band; column 5 lies in no quarter.
    constexpr TileBlock Quarters[] = {{0, 0, 4, 5}, {0, 6, 4, 5}, {4, 0, 4, 5}, {4, 6, 4, 5}};
    for (const auto& [row, col, rowSize, colSize] : Quarters) {
        const std::vector<int> candidates = IndexList(layout, row, row + rowSize, col, col + colSize);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // The chance rises to 1 at the last candidate, so a quarter with any plain square gets
            // one gift. With four candidates the chances in turn are 1/4, 2/4, 3/4 and 1. A
            // quarter without candidates gets none.
            if (rng().value() <= static_cast<float>(i + 1) / candidates.size()) {
                layout.bricks[candidates[i]] = {BlockIndex::GiftBox, 1};
                break;
            }
        }
    }
}

} // namespace Tarvend::Quellmoor
