/*
 * Changes a layout's bricks in place, in two passes that don't depend on each other: one lowers
 * health by the level's index, the other swaps random bricks for rewards. A reward has health 1,
 * which the health pass leaves at 1, so either may run first.
 */
#include "core/levels/LevelPreparation.h"

#include "core/levels/LevelConfig.h"

namespace Tarvend::Quellmoor::LevelPreparation {

namespace {

constexpr int MaxCashCoinBricks = 3;
constexpr int GolfHoleBlockIndex = 19;

int healthPercent(int levelIdx) {
    if (levelIdx >= 50)
        return 70;
    if (levelIdx >= 20)
        return 80;
    return levelIdx >= 10 ? 90 : 100;
}

// Rewards already placed are excluded, so a later draw can't overwrite an earlier one.
bool isReplaceable(const BrickPlacement& brick) {
    switch (brick.typeIdx) {
    case BrickPlacement::Empty:
    case GolfHoleBlockIndex:
    case LevelConfig::BossBlockIndex:
    case LevelConfig::CashCoinBlockIndex:
    case LevelConfig::RedPackBlockIndex: return false;
    default: return true;
    }
}

void replaceRandomBrick(LevelLayout& layout, int typeIdx) {
    // A patch with fewer cells than its level leaves the level's later cells in the list, but off the board.
    const auto cells =
        std::clamp<std::int64_t>(std::int64_t{layout.rows} * layout.columns, 0, std::ssize(layout.bricks));
    std::vector<BrickPlacement*> candidates;
    for (BrickPlacement& brick : std::span(layout.bricks).first(static_cast<std::size_t>(cells)))
        if (isReplaceable(brick))
            candidates.push_back(&brick);
    // With no candidate left the layout stays as it is, so fewer rewards than drawn may appear.
    // The swap also resets the brick's health to 1.
    if (!candidates.empty())
        *rng().pick(candidates) = {typeIdx, 1};
}

} // namespace

// The product is taken in 64 bits so that a large health can't overflow, and the division rounds
// down. At index 20, health 7 becomes 560 / 100 = 5; at index 50, health 1 would become 0 and is
// held at 1.
void scaleHealth(LevelLayout& layout, int levelIdx) {
    for (BrickPlacement& brick : layout.bricks)
        brick.health = std::max(1, static_cast<int>(std::int64_t{brick.health} * healthPercent(levelIdx) / 100));
}

void placeRewards(LevelLayout& layout, bool withRedPack) {
    if (withRedPack)
        replaceRandomBrick(layout, LevelConfig::RedPackBlockIndex);
    for (int left = rng().range(1, MaxCashCoinBricks + 1); left > 0; --left)
        replaceRandomBrick(layout, LevelConfig::CashCoinBlockIndex);
}

} // namespace Tarvend::Quellmoor::LevelPreparation
