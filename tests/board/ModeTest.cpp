/*
 * Enters levels of the different game modes from short configuration texts and checks how they are
 * won and what their special steps do. Some tests let the bot play until the level ends; others
 * call single board steps, such as AreaBossAction or tryContinue, and inspect the tiles. ModeTest
 * adds the boss setup and the check for a win, and BossTest runs one scenario over pairs of boss
 * kind and size. The grid is looked up by tile, so a test that moves the boss by hand calls
 * updateGridReferences before it relies on the grid again.
 */
#include "board/BoardFixture.h"
#include "board/CreateBonusLayout.h"
#include "board/boss/BossComponent.h"
#include "board/boss/BossUI.h"
#include "board/modes/BigBang.h"
#include "board/modes/PrizeHandlers.h"
#include "core/hotfix/LevelHotfixData.h"
#include "core/levels/LevelFile.h"
#include "ui/hud/GameSceneUIHub.h"

#include <fmt/ranges.h>

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;

class ModeTest : public BoardTest {
protected:
    // The last line of the layout enters deepest, at anchoringRow - 1. With three empty lines
    // after it, the boss's line lands three rows higher: row 3 for the default of 7, with the boss
    // starting in column 4. Tests that name tiles near the boss depend on this.
    void enterBoss(const std::string& kind, int size, int health, int anchoringRow = 7) {
        enter(fmt::format("gameType: boss\nbossType: {}\nareaBoss: {}\nbossSize: {}\nturnsPerBossDescent: 4\n"
                          "minShieldHealth: 0\nmaxShieldHealth: 6\ninitialBallCount: 10\nanchoringRow: {}",
                          kind, kind != "tutorial", size, anchoringRow),
              {fmt::format("5 . . . B{} . . . . . 5", health), "", "", ""});
    }

    void expectAWin() {
        bot.autoplay(60);
        EXPECT_EQ(level().levelStats.result, LevelResults::Completed);
    }
};

TEST_F(ModeTest, ARowWaitsWhileABossHoldsTheRowWhereItEnters) {
    // The boss's top row is the entry row, and its middle lies below.
    enter("gameType: boss\nbossSize: 3\ninitialBallCount: 10\nanchoringRow: 2", {". . . . 7", ". . . . B900"});
    // The shields go first, so that only the boss itself can be what holds up the row.
    for (const Ref<Brick>& shield : board().bossShields)
        board().markForDestroy(*shield);
    board().destroyBrokenBricks();
    board().updateGridReferences();
    EXPECT_FALSE(board().spawnNextLayoutRow(false));
    EXPECT_EQ(board().unplacedBlockCount(), 1);

    // A boss of size 3 is positioned by its middle tile. Row 3 for the middle puts its top in row
    // 2, which frees the entry row 1.
    board().bossObj->object().setPosition((*board().gridBoard)[{3, 5}]);
    board().updateGridReferences();
    EXPECT_TRUE(board().spawnNextLayoutRow(false));
    EXPECT_EQ(board().unplacedBlockCount(), 0);
    EXPECT_THAT(read(1, 1), ElementsAre(". . . . 7"));
}

/// The largest and smallest values that a patch may hold make levels that can still be played to their end.
TEST_F(ModeTest, APatchAtTheBoundsIsAppliedAndPlayedToItsEnd) {
    enterEmpty();
    CentralConfig& config = *QuellmoorGame::Instance->settings;
    // The last line of bricks is layout row 0, so the boss starts at row 0, column 0. Only from
    // column 0 does a boss as wide as the whole board still fit.
    const LevelConfig base = LevelFile::read("theme: magma\ngameType: boss\nbossSize: 3\ninitialBallCount: 30\n"
                                             "stars: 10 20 30\nminShieldHealth: 1\nmaxShieldHealth: 2\n"
                                             "anchoringRow: 3\nbricks:\n5 . . . . . . . . . 5\nB60 . . . . . . . . . .",
                                             "bounds", config);
    struct Case {
        std::string name;
        std::function<void(LevelHotfixData&)> change;
        /// The layout row and column of the boss that is set up, the last one placed; none without a boss.
        std::optional<std::pair<int, int>> boss = std::pair{0, 0};
    };
    const std::vector<Case> cases{
        {"one ball", [](LevelHotfixData& patch) { patch.initialBallCount = 1; }},
        {"10,000 balls", [](LevelHotfixData& patch) { patch.initialBallCount = 10'000; }},
        {"a boss of one tile", [](LevelHotfixData& patch) { patch.bossSize = 1; }},
        {"a boss as wide as the board", [](LevelHotfixData& patch) { patch.bossSize = GridBoard::Stride; }},
        {"the strongest shields", [](LevelHotfixData& patch) { patch.minShieldHealth = patch.maxShieldHealth = 1e8f; }},
        {"the first rows at the loss line", [](LevelHotfixData& patch) { patch.anchoringRow = 15; }},
        {"100 rows",
         [](LevelHotfixData& patch) {
             patch.rows = 100;
             // Both arrays hold one entry per tile, so they must grow with the row count. The
             // resize keeps the first rows, boss included, and fills the new ones with block 0 at
             // health 1.
             patch.bricks.resize(static_cast<std::size_t>(patch.rows) * patch.columns, {0, 1});
             patch.tiles.resize(patch.bricks.size());
         }},
        // A boss level's patch that still starts with a boss, or that needs none.
        {"two bosses",
         [](LevelHotfixData& patch) {
             // Cells are stored row by row, so this is row 1, column 5. It comes after the boss in
             // cell 0 and is therefore the one set up last.
             patch.bricks[patch.columns + 5] = {LevelConfig::BossBlockIndex, 60};
         },
         std::pair{1, 5}},
        {"a boss under another goal", [](LevelHotfixData& patch) { patch.gameType = GameType::Classic; }},
        {"no boss, and cores to collect",
         [](LevelHotfixData& patch) {
             patch.gameType = GameType::Collect;
             patch.coresNeeded = 2;
             patch.typeOfCoreNeeded = BrickTypes::CoreBrick;
             // Cell 0 held the boss, so writing a core there also removes it.
             patch.bricks[0] = patch.bricks[10] = {LevelConfig::CoreBlockIndex, 2};
         },
         std::nullopt},
    };
    for (const auto& [name, change, boss] : cases) {
        SCOPED_TRACE(name);
        LevelHotfixData patch = base.toHotfixData();
        change(patch);
        LevelConfig& asset = *config.historyPack.levels.front();
        // The cases share this one level of the history pack. Starting again from the base keeps
        // the patch of one case out of the next.
        asset = base;
        asset.applyHotfix(patch, config);
        const LevelHotfixData applied = asset.toHotfixData();
        // The level is read back before it is played, because a patch that did not take would
        // leave the base level to pass in its place.
        ASSERT_EQ(std::tuple(applied.initialBallCount, applied.bossSize, applied.maxShieldHealth, applied.rows,
                             applied.anchoringRow, applied.gameType),
                  std::tuple(patch.initialBallCount, patch.bossSize, patch.maxShieldHealth, patch.rows,
                             patch.anchoringRow, patch.gameType))
            << "the patch was applied";
        bot.enter({GameActivityType::Historic, 0});
        if (boss) {
            const auto [row, column] = *boss;
            // Layout row 0 with an anchoring row of 3 gives row 2, and the second boss's layout
            // row 1 gives row 1.
            const int top = patch.anchoringRow - 1 - row; // The first rows enter deepest first.
            EXPECT_EQ(board().gridBoard->brickAt({top, column}), board().bossObj.get())
                << "the boss holds its first tile";
            EXPECT_EQ(board().gridBoard->brickAt({top, column + patch.bossSize - 1}), board().bossObj.get());
        }
        bot.autoplay(100);
        // The level only has to come to its end here; a loss at these extremes counts as well as a
        // win.
        EXPECT_EQ(level().levelStage, ShootBalls::LevelStages::LevelEnding);
    }
}

TEST_F(ModeTest, AClassicLevelEndsWhenItsLayoutIsUsedUp) {
    enter("anchoringRow: 2", {"4 4 4", "", ". . . . . . . . 4 4 4"});
    expectAWin();
    // Six bricks of 4 make 24, so the rows that were still waiting at the start must have come in
    // and been broken too.
    EXPECT_EQ(board().totalDamage, 24);
}

TEST_F(ModeTest, EnoughCoresSetOffTheBigBang) {
    enter("gameType: collect\ncoresNeeded: 20\nanchoringRow: 7", {"900", "", ". . . . o2 o2"});
    expectAWin();
    EXPECT_TRUE(level().bigBangHappening);
    EXPECT_EQ(level().coreHandler->currentCores, 20);
    // Fifteen rows of 11 tiles are 165, so the 900 is gone from the board as well.
    EXPECT_EQ(board().gridBoard->countEmptyTiles(0, 14), 165);
}

TEST_F(ModeTest, ASurvivalLayoutRepeatsStrongerUntilItsTurnsAreOver) {
    enter("gameType: survival\nsurvivalTurns: 6\nanchoringRow: 2", {"500"});
    expectAWin();
    EXPECT_TRUE(level().survivalHandler->madeIt());
    EXPECT_GT(board().loopMultiplier, 2);
}

TEST_F(ModeTest, TheHoleEndsAGolfLevelWithABonusForTheRowsToCome) {
    enter("gameType: golf\nanchoringRow: 7", {"900", "900", "900", "", "", "", "", ". . . . . h2"});
    expectAWin();
    EXPECT_GE(level().totalScore(), 30);
}

TEST_F(ModeTest, TheBonusLevelIsDrawnAfreshAndPaysWhatFell) {
    enterEmpty();
    QuellmoorGame::Instance->gameSave->bonusGameTutorialShown = true;
    bot.enter({GameActivityType::BonusGame, 0});
    const auto gifts =
        std::ranges::count_if(board().bricks(), [](const auto& brick) { return brick->is(BrickTypes::GiftBox); });
    EXPECT_TRUE(gifts >= 1 && gifts <= 4);
    EXPECT_EQ(board().LevelBrickCount(), board().SpawnedBrickCount());

    const ItemStore& items = *QuellmoorGame::Instance->itemStore;
    const int coins = items.GetItemAmount(ItemIndex::Coin);
    // With the same content in every box, the winnings come down to one entry however many boxes
    // were opened.
    level().giftHandler->debug = true; // Every box holds coins.
    expectAWin();
    // The coins may arrive after the level has been won, so the test waits for the amount to rise.
    until([&] { return items.GetItemAmount(ItemIndex::Coin) > coins; }, "the coins are granted");
    EXPECT_EQ(level().turnCount(), 1);
    EXPECT_THAT(level().giftHandler->winnings, testing::SizeIs(1));
}

TEST_F(ModeTest, TheBonusLayoutBevelsTheCornersOfABlobAndHidesAGiftInEachQuarter) {
    enterEmpty();
    LevelConfig config = *QuellmoorGame::Instance->settings->historyPack.levels.front();
    std::vector<BrickPlacement>& cells = config.layout->bricks;
    config.layout->rows = 9;
    cells.assign(9 * 11, {});
    board().bonusLayout->_perlinThreshold = -1.0f; // One blob fills the band.
    board().bonusLayout->_generateAndFillLayout(config);

    // The blob fills rows 0 to 7 of the 9, so its corners are cells 0, 10, 77 and 87. Its 88 cells
    // split into 4 bevelled corners, 4 gift boxes and 80 regular bricks.
    EXPECT_THAT((std::array{cells[0].typeIdx, cells[10].typeIdx, cells[77].typeIdx, cells[87].typeIdx}),
                ElementsAre(3, 2, 4, 1));
    EXPECT_EQ(std::ranges::count(cells, BlockIndex::GiftBox, &BrickPlacement::typeIdx), 4);
    EXPECT_EQ(std::ranges::count(cells, BlockIndex::Regular, &BrickPlacement::typeIdx), 80);
}

class BossTest : public ModeTest, public testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(BossTest, CanBeBeatenAfterSeveralTurnsAndARetry) {
    const auto [kind, size] = GetParam();
    enterBoss(kind, size, 260);
    // One shield for each tile along the four sides: 8 for a size of 2, 12 for a size of 3.
    EXPECT_EQ(board().bossShields.size(), 4u * size);
    for (int turn = 0; turn < 2; ++turn) {
        bot.shoot(15.0f);
        ASSERT_TRUE(bot.awaitTurn());
    }
    step(5);
    const BossComponent& boss = board().bossObj->object().require<BossComponent>();
    EXPECT_EQ(level()._gameSceneUI->bossEmblem->sprite, boss.bossBG->sprite); // The bar shows whom it measures.
    EXPECT_EQ(level()._gameSceneUI->bossEmblemEyes.front()->sprite, boss.eyeRenders.front()->sprite);

    const Rows before = read(0, 15);
    const bool wasLowered = board().bossObj->kind.lowered;
    // The snapshot is restored in the middle of the fight, and the win expected below shows that
    // the respawned boss can still be beaten.
    board().takeTurnSnapshot();
    board().respawnTurnSnapshot();
    wait(1.0f);
    EXPECT_EQ(read(0, 15), before);
    EXPECT_EQ(board().bossObj->kind.lowered, wasLowered);
    expectAWin();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossTest,
                         testing::Values(std::pair("tutorial", 2), std::pair("magma", 3), std::pair("ice", 2),
                                         std::pair("cloud", 3), std::pair("desert", 2), std::pair("industrial", 3),
                                         std::pair("space", 3), std::pair("storm", 2)),
                         [](const auto& info) { return info.param.first; });

TEST_F(ModeTest, TheBossOutlastsDynamiteAndARevivePushesItBack) {
    enterBoss("tutorial", 3, 100);
    for (const Ref<Brick>& shield : board().bossShields)
        board().markForDestroy(*shield);
    // The boss covers rows 3 to 5 from column 4 on, so this brick stands right against its left
    // side.
    board().placeBrick({4, 3}, board().blockDef(5), 1);
    hit(4, 3);
    EXPECT_EQ(board().bossObj->health.value, 100);

    board().bossObj->object().setPosition((*board().gridBoard)[{13, 5}]);
    board().placeBrick({9, 4}, board().blockDef(0), 7);
    board().placeBrick({9, 3}, board().blockDef(0), 7);
    board().updateGridReferences();
    // The middle at row 13 means rows 12 to 14. The revive lifts the boss three rows, to 9 to 11.
    // The 7 in column 4 is in its way and disappears, while the one in column 3, just beside it,
    // stays.
    board().tryContinue(4, 0);
    EXPECT_THAT(read(9, 4),
                ElementsAre(". . . 7 B100 B100 B100", ". . . . B100 B100 B100", ". . . . B100 B100 B100", ""));
}

TEST_F(ModeTest, MagmaMinionsSplitOnlyOnceTheyAreNoLongerShields) {
    enterBoss("magma", 2, 100);
    for (const Ref<Brick>& shield : board().bossShields)
        shield->health.value = 8;
    const int count = board().SpawnedBrickCount();
    board().preEntranceTasks();
    EXPECT_EQ(board().SpawnedBrickCount(), count);

    // Emptying the list leaves the bricks on the board but ends their role as shields. The count
    // then grows by the 4 corners and 3 sides of 2 tiles: 4 + 6 = 10.
    board().bossShields.clear();
    board().AreaBossAction();
    EXPECT_EQ(board().SpawnedBrickCount(), count + 10); // Four corners, and three sides: the top is too near the entry.
}

TEST_F(ModeTest, TheSpaceBossTakesDamageOnlyWithItsJailFullOrBroken) {
    enterBoss("space", 2, 100);
    Brick& boss = *board().bossObj;
    board().handleBrickHit(boss, 5);
    EXPECT_EQ(boss.health.value, 100);

    level().prisoners = level().jailCapacity;
    board().handleBrickHit(boss, 5);
    EXPECT_EQ(boss.health.value, 95);

    // The exchange empties the list before the loop starts, so spawnBossShields fills a fresh one
    // and the loop walks over the old shields only.
    for (const Ref<Brick>& shield : std::exchange(board().bossShields, {}))
        board().markForDestroy(*shield);
    board().spawnBossShields();
    std::erase_if(board().bossShields, [](const Ref<Brick>& shield) { return !shield->is(BrickTypes::Cage); });
    ASSERT_EQ(board().bossShields.size(), 1u);
    board().handleBrickHit(*board().bossShields.front(), 99);
    EXPECT_EQ(level().prisoners, 0);
    // The jail is empty again at this point, so it is the broken cage that lets the 5 damage
    // through.
    board().handleBrickHit(boss, 5);
    EXPECT_EQ(boss.health.value, 90);
}

TEST_F(ModeTest, TheDesertWindPushesOneSideAndThenChangesSides) {
    enterBoss("desert", 2, 100);
    WindManager& wind = *level()._gameSceneUI->windManager;
    board().AreaBossAction();
    wait(1.3f);
    // Both bricks of 5 began in row 3. The left one is still there, and the right one has been
    // pushed down to row 4.
    EXPECT_TRUE(board().gridBoard->brickAt({3, 0}) && board().gridBoard->brickAt({4, 10}));

    board().resetMagma();
    EXPECT_TRUE(wind.leftWindObj->active() && !wind.rightWindObj->active());
    wind.SwitchWind();
    EXPECT_TRUE(wind.rightWindObj->active() && !wind.leftWindObj->active());
}

TEST_F(ModeTest, AStormChargeLeavesAZoneWhenBrokenAndHardensItsBrickOtherwise) {
    enterBoss("storm", 2, 100);
    board().AreaBossAction();
    std::vector<Ref<Brick>> charged = board().bricks();
    std::erase_if(charged, [](const Ref<Brick>& brick) { return !brick->kind.charged; });
    ASSERT_TRUE(charged.size() >= 2 && charged.size() <= 10);

    // The tile is noted before the hit, since the brick itself is broken by it and the zone is
    // looked up in its place.
    const auto [row, col] = charged[0]->tile();
    hit(row, col, 5);
    EXPECT_TRUE(at(row, col).is(BrickTypes::ChargeZone));

    const GridCoord burnt{13, 0};
    board().placeBrick(burnt, board().blockDef(0), 5).kind.charged = true;
    board().tryContinue(1, 1);
    EXPECT_FALSE(board().gridBoard->brickAt(burnt)); // A revive's laser leaves no zone.

    const int health = charged[1]->health.value;
    // The stunned boss does not stop the charge: the brick that still carries it gains 100 health
    // before the slide.
    board().setBossStunned(true);
    board().preSlideTasks();
    EXPECT_EQ(charged[1]->health.value, health + 100);
}

} // namespace
} // namespace Tarvend::Quellmoor
