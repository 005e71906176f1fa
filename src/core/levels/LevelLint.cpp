#include "core/levels/LevelLint.h"

namespace Tarvend::Quellmoor::LevelLint {

namespace {

/// The open cells of a layout's first rows, gathered into regions.
class OpenRegions {
public:
    OpenRegions(const LevelLayout& layout, int rows) : _layout(layout) {
        for (int row = 0; row < rows; ++row)
            label(row);
        for (int row = 1; row < rows; ++row)
            joinWithRowBefore(row);
    }

    /// The last row reached by a region that touches row 0.
    int reach() const {
        int reach = 0;
        for (int cell = 0; cell < _layout.columns && cell < std::ssize(_tileGroupIndices); ++cell)
            if (const int group = _tileGroupIndices[cell]; group != Blocked)
                reach = std::max(reach, _connectedGroups[group].row);
        return reach;
    }

private:
    static constexpr int Blocked = -1;

    /// A run of open cells in one row.
    struct ConnectedGroup {
        int rootIdx; ///< The group that it has joined, or itself.
        int row;     ///< For a root: the last row that has joined it.
    };

    void label(int row) {
        int group = Blocked;
        for (int column = 0; column < _layout.columns; ++column) {
            if (!_isNonBrick(_layout.bricks.at(_layout.indexOf(row, column)).typeIdx)) {
                group = Blocked;
            } else if (group == Blocked) {
                group = static_cast<int>(_connectedGroups.size());
                _connectedGroups.push_back({group, row});
            }
            _tileGroupIndices.push_back(group);
        }
    }

    /// A region joins only one that was begun before it.
    void joinWithRowBefore(int row) {
        for (int column = 0; column < _layout.columns; ++column) {
            const int here = _getGroupTypeIndex(_layout.indexOf(row, column));
            const int before = _getGroupTypeIndex(_layout.indexOf(row - 1, column));
            if (before != Blocked && before < here) {
                _connectedGroups[here].rootIdx = before;
                _connectedGroups[before].row = row;
            }
        }
    }

    int _getGroupTypeIndex(int cell) const {
        int group = _tileGroupIndices[cell];
        while (group != Blocked && _connectedGroups[group].rootIdx != group)
            group = _connectedGroups[group].rootIdx;
        return group;
    }

    const LevelLayout& _layout;
    std::vector<int> _tileGroupIndices;
    std::vector<ConnectedGroup> _connectedGroups;
};

int widestGap(const LevelLayout& layout, int row) {
    int widest = 0;
    for (int column = 0, gap = 0; column < layout.columns; ++column) {
        gap = _isNonBrick(layout.bricks.at(layout.indexOf(row, column)).typeIdx) ? gap + 1 : 0;
        widest = std::max(widest, gap);
    }
    return widest;
}

} // namespace

int getHealthCap(int ballCount) {
    return 2 * ballCount;
}

bool conformHealthCap(const LevelConfig& level) {
    const int cap = getHealthCap(level.initialBallCount);
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): throws if absent.
    return std::ranges::all_of(level.layout.value().bricks,
                               [cap](BrickPlacement brick) { return brick.health <= cap; });
}

bool conformInitialPath(const LevelConfig& level, int rowCount) {
    const LevelLayout& layout = level.layout.value(); // NOLINT(bugprone-unchecked-optional-access): throws if absent.
    return OpenRegions(layout, std::min(level.initialRowRange - 1, layout.rows)).reach() >= rowCount;
}

bool conformExtraPath(const LevelConfig& level, int targetSize) {
    const LevelLayout& layout = level.layout.value(); // NOLINT(bugprone-unchecked-optional-access): throws if absent.
    for (int row = std::max(layout.anchoringRow - 1, 0); row < layout.rows; ++row)
        if (widestGap(layout, row) < targetSize)
            return false;
    return true;
}

bool _isNonBrick(int typeIdx) {
    return typeIdx < 0 || (typeIdx >= LevelConfig::FirstItemBlockIndex && typeIdx <= LevelConfig::LastItemBlockIndex);
}

} // namespace Tarvend::Quellmoor::LevelLint
