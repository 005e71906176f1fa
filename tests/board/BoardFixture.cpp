/*
 * Turns rows of cell texts into a board in a running level, and the grid back into such rows, so
 * that tests can state and compare boards as text. enter() builds a level file, puts it in place
 * of the first history level and lets the bot enter it. lay(), read() and hit() then work on that
 * live board, so a level must have been entered before them.
 */
#include "board/BoardFixture.h"

#include "core/levels/LevelFile.h"

#include <iterator>
#include <sstream>

namespace Tarvend::Quellmoor {
namespace {

// Short rows are filled up with empty cells, and cells beyond the board's width are dropped.
std::vector<std::string> cellsOf(const std::string& row) {
    std::istringstream words(row);
    std::vector<std::string> cells(std::istream_iterator<std::string>(words), {});
    cells.resize(GridBoard::Stride, ".");
    return cells;
}

} // namespace

void BoardTest::enter(const std::string& keys, const Rows& layout) {
    // Settings and start-up are for the first call; a later one reuses the running game.
    if (!running()) {
        useSettings(R"({"ads.failLoads": true})");
        startOnMap();
    }
    std::string text = "theme: magma\nstars: 10 20 30\n" + keys + "\nbricks:\n";
    for (const std::string& row : layout) {
        // The "tiles:" heading must stay alone on its line, without indent or filling.
        for (const std::string& cell : row == "tiles:" ? std::vector{row} : cellsOf(row))
            text += (cell == "tiles:" ? "" : " ") + cell;
        text += '\n';
    }
    CentralConfig& config = *QuellmoorGame::Instance->settings;
    *config.historyPack.levels.front() = LevelFile::read(text, "test.level", config);
    bot.enter({GameActivityType::Historic, 0});
}

void BoardTest::enterEmpty() {
    enter("anchoringRow: 2", {"9", "9"});
    lay(0, {});
}

void BoardTest::lay(int firstRow, const Rows& rows) {
    // The loop runs over a copy, so it holds even if marking changes the board's own list.
    for (const Ref<Brick>& brick : std::vector(board().bricks()))
        board().markForDestroy(*brick);
    board().destroyBrokenBricks();
    for (int row = 0; row < std::ssize(rows); ++row) {
        const std::vector<std::string> cells = cellsOf(rows[row]);
        for (int col = 0; col < std::ssize(cells); ++col)
            if (const BrickPlacement cell = LevelFile::readCell(cells[col]).value(); cell.isBrick())
                board().placeBrick({firstRow + row, col}, board().blockDef(cell.typeIdx), cell.health);
    }
    board().updateTurnHealth();
}

BoardTest::Rows BoardTest::read(int firstRow, int rowCount) const {
    const auto& blocks = board().levelConfig->theme->blockList;
    Rows rows;
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        std::string& text = rows.emplace_back();
        for (int col = 0; col < GridBoard::Stride; ++col) {
            const Brick* brick = board().gridBoard->brickAt({row, col});
            // The place in the theme's list is the same type index that lay() hands to blockDef();
            // an empty cell gets -1.
            const auto block = brick ? std::ranges::find(blocks, brick->kind.typeDef) - blocks.begin() : -1;
            text += LevelFile::writeCell({static_cast<int>(block), brick ? brick->health.value : 0}) + ' ';
        }
        // In a row of nothing but dots and spaces the search gives npos, and npos + 1 is 0, so the
        // whole text is erased.
        text.erase(text.find_last_not_of(". ") + 1);
    }
    return rows;
}

Brick& BoardTest::at(int row, int col) const {
    return *Ref(board().gridBoard->brickAt({row, col}));
}

void BoardTest::hit(int row, int col, int damage) {
    board().handleBrickHit(at(row, col), damage, 0.0f, true);
    settle();
}

void BoardTest::settle() {
    // One frame passes first, so that effects which start only with the next frame are waited for
    // too.
    step();
    until([] { return !board().effectsRunning(); }, "the board is at rest");
}

} // namespace Tarvend::Quellmoor
