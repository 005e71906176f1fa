#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct LevelHotfixData;

/// What stands on a cell: an entry of the theme's `blockList`, or nothing.
struct BrickPlacement {
    static constexpr int Empty = -1;

    int typeIdx = Empty;
    int health = 1;

    bool isBrick() const { return typeIdx != Empty && health >= 1; }
    bool operator==(const BrickPlacement&) const = default;

    void fields(auto&& visit) {
        visit("typeIdx", typeIdx);
        visit("health", health);
    }
};

/// The floor of a cell: an entry of the theme's `tileList`, or nothing.
struct TilePlacement {
    static constexpr int None = -1;

    int typeIdx = None;

    bool operator==(const TilePlacement&) const = default;

    void fields(auto&& visit) { visit("typeIdx", typeIdx); }
};

/// A cell as the random layouts describe it.
struct TileData {
    bool isTile = false;
    int blockIdx = 0;
    Vec2 healthRange{};

    bool operator==(const TileData&) const = default;
};

/// A level's cells, row after row. Row 0 enters the board first, and so lies nearest the player.
struct LevelLayout {
    std::string name;
    int columns = 11;
    int rows = 1;
    int anchoringRow = 5; ///< At the start, row 0 lies on the board's row before this one.
    std::vector<TileData> tileMap;
    std::vector<BrickPlacement> bricks;
    std::vector<TilePlacement> tiles;

    /// An empty layout.
    static LevelLayout create(std::string_view levelName, int rows);
    LevelLayout Clone() const { return *this; }
    /// Only the cells that both have come from the patch; those that only the patch has are left empty.
    void applyHotfix(const LevelHotfixData& patch);

    int indexOf(int row, int column) const { return row * columns + column; }
    /// The cell, when it lies within the layout's rows and columns and the layout holds it; null otherwise.
    const BrickPlacement* cellAt(int row, int column) const;
    /// The rows that lie on the board from the start, when the others enter on the board's row `entryRow`.
    int firstRowCount(int entryRow) const { return std::max(0, anchoringRow - entryRow); }
    /// The board's row on which a layout row first stands: the first rows lie there from the start, the first one
    /// deepest, and the others enter on `entryRow`.
    int entryRowOf(int row, int entryRow) const {
        return row < firstRowCount(entryRow) ? anchoringRow - 1 - row : entryRow;
    }
    bool operator==(const LevelLayout&) const = default;
};

} // namespace Tarvend::Quellmoor
