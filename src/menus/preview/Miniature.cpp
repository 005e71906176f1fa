/*
 * Draws a small picture of a level's layout from a pool of image cells. showMiniature() sizes the
 * grid, wipes each cell in the pool and then fills those the layout covers. Each cell shows one
 * thing, with a boss before a brick and a brick before a floor tile. Cells stay in the pool
 * between previews, so whatever fillCell() or showBoss() sets, clearCell() has to undo.
 */
#include "board/BlockDef.h"
#include "board/boss/BossComponent.h"
#include "core/levels/LevelConfig.h"
#include "core/levels/ThemeDef.h"
#include "menus/LevelPreviewView.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

template <class Def>
const Def* entryOf(const std::vector<const Def*>& list, int index) {
    // An index outside the list gives null, which the caller treats as nothing to draw.
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

void clearCell(Image& cell) {
    cell.color = Color::clear();
    const auto& boss = cell.object().require<BossPreviewIconComponent>();
    boss.twoByTwo->setActive(false);
    boss.threeByThree->setActive(false);
}

void showBoss(const Image& cell, const LevelConfig& level) {
    const auto& boss = cell.object().require<BossPreviewIconComponent>();
    // Only size 2 has its own icon; any other size uses the three-by-three one.
    Object& icon = level.bossSize == 2 ? *boss.twoByTwo : *boss.threeByThree;
    icon.require<Image>().color = level.theme->themeColor;
    icon.setActive(true);
}

/// Every brick and floor tile takes the world's colour, and is known by the shape of its picture.
void fillCell(Image& cell, const LevelConfig& level, int cellIdx) {
    const LevelLayout& layout =
        *level.layout; // NOLINT(bugprone-unchecked-optional-access): every level read from its file has one.
    const BrickPlacement& brick = layout.bricks[cellIdx];
    // The tile list may be shorter than the brick list, and cells past its end count as having no
    // tile.
    const int tileIdx = cellIdx < std::ssize(layout.tiles) ? layout.tiles[cellIdx].typeIdx : TilePlacement::None;
    if (brick.typeIdx == LevelConfig::BossBlockIndex) {
        showBoss(cell, level);
    } else if (const BlockDef* block = entryOf(level.theme->blockList, brick.typeIdx); block && brick.isBrick()) {
        cell.sprite = block->previewIcon;
        cell.color = level.theme->themeColor;
    } else if (const TileDef* tile = entryOf(level.theme->tileList, tileIdx)) {
        cell.sprite = tile->previewIcon;
        cell.color = level.theme->themeColor;
    }
}

} // namespace

void LevelPreviewView::showMiniature(const LevelConfig& level) {
    // Without a layout there are no rows to fill, yet the full view of blank cells is still made.
    const int rows = level.layout ? level.layout->rows : 0;
    const int columns = level.layout ? level.layout->columns : viewColumns;
    // With 11 view rows and a layout of 6, 5 / 2 gives 2, so the first two rows of cells stay
    // blank. A layout taller than the view starts at cell 0.
    const int firstCell = viewColumns * (std::max(0, viewRows - rows) / 2); // Centres a short layout.
    // The second value makes room for a layout taller than the view, so that firstCell + i below
    // stays inside the pool.
    const int cellCount = std::max(columns * viewRows, firstCell + rows * columns);

    // The pool only grows; cells that a smaller level does not need are hidden below.
    while (std::ssize(_tileImages) < cellCount)
        _tileImages.emplace_back(tilePrefab.instantiate(*containerTr).require<Image>());
    for (int i = 0; i < std::ssize(_tileImages); ++i) {
        _tileImages[i]->object().setActive(i < cellCount);
        clearCell(*_tileImages[i]);
    }
    for (int i = 0; i < rows * columns; ++i)
        fillCell(*_tileImages[firstCell + i], level, i);
}

} // namespace Tarvend::Quellmoor::inline UI
