/*
 * Holds the levels that ship with the game to the rules that make them playable, and to the
 * make-up of the whole set. The fixture starts the game, and the tests read the levels from its
 * loaded settings. For each level, a few check functions look at its numbers, its blocks, its
 * floor and its goal; they share blockAt() and spotsOf() to read the grid. Most of the checks are
 * EXPECTs, so one run shows many faults at once.
 */
#include "core/App.h"
#include "core/hotfix/LevelHotfixData.h"
#include "core/levels/LevelLint.h"
#include "engine/io/Files.h"
#include "levels/Blocks.h"
#include "support/Fixtures.h"

#include <set>

namespace Tarvend::Quellmoor::Levels {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

constexpr int Columns = 11;

struct Spot {
    int row;
    int column;
};

// at() throws for a cell outside the list, but a column past the edge of a row may still fall on a
// cell of another row, so callers keep to the width themselves.
Block blockAt(const LevelLayout& layout, int row, int column) {
    return static_cast<Block>(layout.bricks.at(layout.indexOf(row, column)).typeIdx);
}

// The spots come row by row from row 0, and by column within a row.
std::vector<Spot> spotsOf(const LevelLayout& layout, Block block) {
    std::vector<Spot> spots;
    for (int row = 0; row < layout.rows; ++row)
        for (int column = 0; column < layout.columns; ++column)
            if (blockAt(layout, row, column) == block)
                spots.push_back({row, column});
    return spots;
}

int countOf(const LevelConfig& level, Block block) {
    return static_cast<int>(spotsOf(*level.layout, block).size());
}

void checkNumbers(const LevelConfig& level) {
    const LevelLayout& layout = *level.layout;
    EXPECT_EQ(layout.columns, Columns);
    EXPECT_THAT(layout.anchoringRow, AllOf(Ge(1), Le(14)));
    // The three scores must rise strictly, and the first must be above zero.
    EXPECT_TRUE(0 < level.rank1Score && level.rank1Score < level.rank2Score && level.rank2Score < level.rank3Score);
    // The cap on health follows from the number of balls that the level starts with. The boss's
    // brick is exempt.
    for (const BrickPlacement& brick : layout.bricks)
        if (brick.typeIdx != LevelConfig::BossBlockIndex)
            EXPECT_LE(brick.health, LevelLint::getHealthCap(level.initialBallCount));
}

void checkNothingJams(const LevelConfig& level) {
    const LevelLayout& layout = *level.layout;
    for (const Spot solid : spotsOf(layout, Block::Solid)) {
        // With an anchoring row of 9, a solid block may lie in row 6 at the furthest.
        EXPECT_LE(solid.row, layout.anchoringRow - 3);
        EXPECT_NE(level.gameType, GameType::Survival);
        // Looks from the solid block's own row to the last one, in its column alone: water in a
        // row of lower index is allowed.
        for (int row = solid.row; row < layout.rows; ++row)
            EXPECT_NE(blockAt(layout, row, solid.column), Block::Water);
    }
}

void checkFloor(const LevelConfig& level) {
    const LevelLayout& layout = *level.layout;
    const auto floorAt = [&](int cell) { return static_cast<Floor>(layout.tiles.at(cell).typeIdx); };
    // Cells are numbered row by row, so with 11 columns cell 25 is row 2, column 3. The division
    // counts on the width that checkNumbers() expects.
    for (int cell = 0; cell < layout.rows * Columns; ++cell) {
        if (floorAt(cell) == Floor::None)
            continue;
        EXPECT_LT(cell / Columns, layout.anchoringRow - 1);
        EXPECT_NE(level.gameType, GameType::Boss);
        // Column 0 is left out because the cell before it is the last one of the row before.
        // Elsewhere, a SandRight directly followed by a SandLeft in the same row fails.
        if (floorAt(cell) == Floor::SandLeft && cell % Columns > 0)
            EXPECT_NE(floorAt(cell - 1), Floor::SandRight);
    }
}

void checkBoss(const LevelConfig& level) {
    const LevelLayout& layout = *level.layout;
    EXPECT_TRUE(level.bossConfig);
    EXPECT_THAT(level.bossSize, AllOf(Ge(2), Le(3)));
    EXPECT_GE(level.turnsPerBossDescent, 1);
    // Taking the lesser of the two asks for at least 1 of both, whichever way round they are
    // given.
    EXPECT_GE(std::min(level.minShieldHealth, level.maxShieldHealth), 1.0f);
    EXPECT_EQ(level.areaBoss, level.bossType != LevelTheme::Tutorial);
    for (const Block block : {Block::Solid, Block::Stable, Block::Dynamite})
        EXPECT_EQ(countOf(level, block), 0);

    // at(0) throws when the level has no boss block, as the count in checkGoal() only notes that
    // and goes on.
    const Spot corner = spotsOf(layout, Block::Boss).at(0);
    EXPECT_LE(corner.row, layout.anchoringRow - 2);
    // An ASSERT, because a boss that reached over the edge would make the loop below read cells of
    // other rows. It leaves this function only, and the level's other checks go on.
    ASSERT_LE(corner.column + level.bossSize, Columns);
    // The boss takes a square that reaches from its corner to lower rows and higher columns, and
    // all of it but the corner must be empty. For a size of 3, cell 5 is one row less and two
    // columns more than the corner.
    for (int cell = 1; cell < level.bossSize * level.bossSize; ++cell)
        EXPECT_EQ(blockAt(layout, corner.row - cell / level.bossSize, corner.column + cell % level.bossSize),
                  Block::None);
}

void checkGoal(const LevelConfig& level) {
    constexpr int CoresPerBrick = 10;
    constexpr int SpareCoreBricks = 4;
    // The comparison on the right counts as 0 or 1, so a boss level needs exactly one boss block
    // and any other level none. The hole of a golf level is held to the same.
    EXPECT_EQ(countOf(level, Block::Boss), level.gameType == GameType::Boss);
    EXPECT_EQ(countOf(level, Block::Hole), level.gameType == GameType::Golf);
    EXPECT_EQ(countOf(level, Block::Core) > 0, level.gameType == GameType::Collect);
    EXPECT_EQ(countOf(level, Block::Gift), 0);
    if (level.gameType == GameType::Boss)
        checkBoss(level);
    if (level.gameType == GameType::Survival)
        EXPECT_GE(level.survivalTurns, 1);
    // Four core bricks are left over as a reserve. With 12 of them, a level may ask for (12 - 4) *
    // 10 = 80 cores at most; with four or fewer, no number passes.
    if (level.gameType == GameType::Collect)
        EXPECT_THAT(level.coresNeeded,
                    AllOf(Ge(1), Le((countOf(level, Block::Core) - SpareCoreBricks) * CoresPerBrick)));
}

class PackagedLevels : public GameTest {
protected:
    // The settings are reached through the game's instance, so the game has to be started before
    // config() or all() is called.
    void SetUp() override { startOnMap(); }

    static const CentralConfig& config() { return *QuellmoorGame::Instance->settings; }

    static std::vector<LevelConfig*> all() {
        // The list is copied so that the levels of both packs can be added without touching the
        // settings. The pointers still lead to the game's own levels.
        std::vector<LevelConfig*> levels = config().levelList;
        for (const LevelPack* pack : {&config().historyPack, &config().eventPack})
            std::ranges::copy(pack->enabledLevels(), std::back_inserter(levels));
        return levels;
    }
};

TEST_F(PackagedLevels, KeepTheRulesThatMakeThemPlayable) {
    for (const LevelConfig* level : all()) {
        // The check functions know nothing of the level's name; this adds it to whatever fails
        // within them.
        SCOPED_TRACE(level->name);
        checkNumbers(*level);
        checkNothingJams(*level);
        checkFloor(*level);
        checkGoal(*level);
        LevelConfig patched = *level; // A patch may hold whatever a shipped level does.
        patched.applyHotfix(level->toHotfixData(), config());
    }
    // Asked once after the loop, where no trace is left, so a failure here does not say which
    // level's patch was skipped.
    EXPECT_FALSE(logged("[HOTFIX] Skipped the patch"));
}

TEST_F(PackagedLevels, AllDifferAndUseEveryKind) {
    std::set<std::string> names;
    std::set<std::vector<int>> shapes;
    std::set<int> blocks;
    std::set<int> floors;
    for (const LevelConfig* level : all()) {
        EXPECT_TRUE(Files::isPlainName(level->name) && names.insert(level->name).second) << level->name;
        // A shape is the kinds of the bricks in their order. Two levels that differ only in the
        // health of their bricks count as the same and fail.
        std::vector<int> shape;
        std::ranges::transform(level->layout->bricks, std::back_inserter(shape), &BrickPlacement::typeIdx);
        EXPECT_TRUE(shapes.insert(shape).second) << level->name;
        blocks.insert(shape.begin(), shape.end());
        for (const TilePlacement tile : level->layout->tiles)
            floors.insert(tile.typeIdx);
    }
    // The game itself places shields, gifts and the two kinds of prize.
    for (int block = 0; block < LevelConfig::CashCoinBlockIndex; ++block)
        EXPECT_EQ(blocks.contains(block), Block{block} != Block::Shield && Block{block} != Block::Gift) << block;
    // A set is walked in ascending order, so None has to come first, as the lowest.
    EXPECT_THAT(floors, testing::ElementsAre(TilePlacement::None, 0, 1, 2));
}

TEST_F(PackagedLevels, FormSevenWorldsThatTeachThePowerUpsAndEndInTheirBosses) {
    constexpr int LevelsPerWorld = 40;
    const auto& levels = config().levelList;
    // An ASSERT, since the worlds below are worked out from the index and mean nothing when the
    // number of levels is wrong.
    ASSERT_EQ(levels.size(), 7u * LevelsPerWorld);
    EXPECT_EQ(config().historyPack.enabledLevels().size(), 40u);
    EXPECT_EQ(config().eventPack.enabledLevels().size(), 20u);

    std::vector<int> taught;
    for (int index = 0; index < std::ssize(levels); ++index) {
        const LevelConfig& level = *levels[index];
        const int world = index / LevelsPerWorld;
        EXPECT_EQ(level.theme->index, world) << level.name;
        // The last level of a world has the boss type one above the world's own index: level 39 is
        // in world 0 and needs LevelTheme{1}.
        if ((index + 1) % LevelsPerWorld == 0)
            EXPECT_EQ(level.bossType, LevelTheme{world + 1}) << level.name;
        // Counts only tutorials shown at turn 0 in the first nine levels. The order is free, but
        // an item taught twice there would fail below.
        if (level.hasItemTutorial && level.tutorialTurnNumber == 0 && index < 9)
            taught.push_back(level.itemToTutorial->idx);
    }
    EXPECT_THAT(taught, testing::UnorderedElementsAre(1, 2, 3, 4));
}

TEST_F(PackagedLevels, TheBonusLevelEndsInOneBrickThatNeverEnters) {
    const LevelLayout& layout = *config().bonusConfig->layout;
    EXPECT_EQ(layout.anchoringRow, 9);
    ASSERT_EQ(layout.rows, 9);
    // The last 11 bricks are the last row, as long as the list is stored row by row. With nine
    // rows that is row 8, one short of the anchoring row.
    const auto lastRow = std::span(layout.bricks).last(Columns);
    EXPECT_EQ(std::ranges::count_if(lastRow, &BrickPlacement::isBrick), 1);
    EXPECT_EQ(std::ranges::count(lastRow, 0, &BrickPlacement::typeIdx), 1);
}

} // namespace
} // namespace Tarvend::Quellmoor::Levels
