#pragma once

#include "board/SpawnRandomBricks.h"
#include "bot/Bot.h"
#include "core/App.h"
#include "play/ShootBalls.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {

/// The real game, on a level given as text. Rows of cells are written as in a level file, from column 0.
class BoardTest : public GameTest {
protected:
    using Rows = std::vector<std::string>;

    /// Plays as a history level, whose layout the game leaves as it is. Rows shorter than the board are filled up.
    void enter(const std::string& keys, const Rows& layout);
    /// A level with nothing on the board, and one row still to come.
    void enterEmpty();

    /// Replaces whatever is on the board.
    void lay(int firstRow, const Rows& rows);
    /// What the grid holds, without the empty cells at each row's end.
    Rows read(int firstRow, int rowCount) const;

    Brick& at(int row, int col) const;
    /// Deals a ball's hit that is sure not to be critical, and waits for its aftermath.
    void hit(int row, int col, int damage = 1);
    void settle();

    static ShootBalls& level() { return *Bot::level(); }
    static SpawnRandomBricks& board() { return *level().spawner; }
    static RuntimeGameplayParameters& params() { return *QuellmoorGame::Instance->inGameGameplayParams; }

    Bot bot{*this};
};

} // namespace Tarvend::Quellmoor
