#pragma once

#include "levels/Campaign.h"
#include "levels/Motif.h"

namespace Tarvend::Quellmoor::Levels {

struct Cell {
    Block block = Block::None;
    float weight = 1.0f; ///< Its health against that of an ordinary brick of the opening.
    Floor floor = Floor::None;
};

/// A level that is drawn, but has no numbers yet.
struct Design {
    using Row = std::array<Cell, Columns>;

    Brief brief;
    std::vector<std::string> motifs{};
    std::vector<Row> rows{}; ///< Row 0 is nearest the player.
    int anchoringRow = 0;

    int count(std::predicate<Block> auto wanted) const {
        int count = 0;
        for (const Row& row : rows)
            count += static_cast<int>(std::ranges::count_if(row, wanted, &Cell::block));
        return count;
    }
};

/// Combines the motifs into a design for each brief, the same ones every time.
std::vector<Design> compose(const std::vector<Brief>& briefs, const MotifsByKind& motifs);

} // namespace Tarvend::Quellmoor::Levels
