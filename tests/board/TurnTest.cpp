/*
 * Runs the steps that make up a turn one at a time: rows entering, bricks sliding, splitting,
 * freezing and toggling, items being removed, and snapshots being restored. The tests lay out a
 * board, call a step directly, let time pass where the step is animated, and read the rows back.
 * Moving a brick does not by itself update the grid, so updateGridReferences has to run between a
 * move and the reading.
 */
#include "board/BoardFixture.h"
#include "board/IceCube.h"
#include "board/SlideBricks.h"
#include "board/effects/Entrances.h"
#include "play/BallTriggerComponent.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;

TEST_F(BoardTest, TheLayoutsFirstRowLandsDeepestAndTheRestWaitForRoom) {
    enter("anchoringRow: 4", {"5", "4", "3", "2", "1 1"});
    EXPECT_THAT(read(1, 4), ElementsAre("3", "2", "1 1", ""));
    EXPECT_EQ(board().RemainingBlockCount(), 2);
    // The 3 still stands in row 1, where the next row would enter. Once the board is cleared
    // below, the same call succeeds.
    EXPECT_FALSE(board().spawnNextLayoutRow(false));

    lay(0, {});
    board().levelConfig->layout->bricks[3 * 11 + 1] = {99, 5}; // No such block.
    EXPECT_TRUE(board().spawnNextLayoutRow(false));
    EXPECT_THAT(read(1, 1), ElementsAre("4"));
    EXPECT_EQ(board().RemainingBlockCount(), 1);

    QuellmoorGame::Instance->settings->historyPack.levels.front()->layout->bricks[3 * 11 + 1] = {99, 5};
    bot.enter({GameActivityType::Historic, 0});
    EXPECT_EQ(board().RemainingBlockCount(), 2); // Nor does the level wait for it.
}

TEST_F(BoardTest, BricksQueueBehindWhatStandsStill) {
    enterEmpty();
    SlideBricks& slide = *level().slideBricks;
    // With its usual listeners gone, the end of the slide only refreshes the grid and sets off
    // nothing else.
    slide.OnSlideComplete.clear();
    slide.OnSlideComplete.add(board(), &SpawnRandomBricks::updateGridReferences);
    const Vec3 oneRow = board().gridBoard->Forward() * 2.0f;

    lay(11, {"1 2 3 4 5", "1 . . 4", "#1 s2 h3 4", ". . . 4"});
    // The # and the s2 stand still and hold up what is behind them, while the h3 moves on. In
    // column 3 the 4 in row 14 has no row left to enter, so the whole column waits. Without the
    // final false, as further below, the h3 stands still too.
    slide.slide(board().SpawnedBricks(), oneRow, 0.5f, false);
    board().markForDestroy(at(11, 4));
    wait(0.6f);
    EXPECT_THAT(read(11, 4), ElementsAre("1 . . 4", "1 2 3 4", "# s2 . 4", ". . h3 4"));

    lay(5, {"1 1", "2 2", "h3"});
    slide.slide(board().SpawnedBricks(), oneRow, 0.5f);
    wait(0.6f);
    EXPECT_THAT(read(5, 3), ElementsAre("1", "2 1", "h3 2"));
}

TEST_F(BoardTest, QuicksandMovesTheFrontBrickFirstAndNothingOffTheBoard) {
    enter("anchoringRow: 3", {"1 2 . 3 4", "5 6 7", "tiles:", "1 1 . 1", "0 . 1"});
    board().quicksandBricks->onComplete.clear();
    // Tile 1 pushes to the right. The 2 has to leave column 1 before the 1 can enter it, and the 3
    // stays because the 4 blocks it. The 5 on tile 0, at the left edge, and the 6 on no such tile
    // do not move.
    board().handleQuicksandTiles();
    wait(0.3f);
    board().updateGridReferences();
    EXPECT_THAT(read(1, 2), ElementsAre(". 1 2 3 4", "5 6 . 7"));
}

TEST_F(BoardTest, MagmaSplitsIntoFreeTilesAtHalfItsHealthRoundedToEven) {
    enterEmpty();
    lay(2, {"m3 9 m1 . . m5"});
    // Half of 3 is 1.5 and half of 5 is 2.5, and both round to the even 2. Half of 1 rounds to 0,
    // so the m1 gets no children. The parents keep their health, and row 1 stays empty.
    board().preEntranceTasks();
    step(3);
    board().updateGridReferences(); // While the children are still on their way.
    EXPECT_THAT(read(1, 3), ElementsAre("", "m3 9 m . m2 m5 m2", "m2 . . . . m2"));
}

TEST_F(BoardTest, FourTurnsOfFrostMakeAnIceBrick) {
    enterEmpty();
    lay(4, {". a10", "10 i8 #1", ". o5"});
    for (const int ice : {2, 4, 6}) {
        board().SpreadIce();
        EXPECT_EQ(at(5, 0).iceHealth(), ice);
    }
    board().SpreadIce();
    // The i8 adds 2 ice a turn, and the fourth turn makes it 8. The bricks of 10 become 10 + 8 =
    // 18, but the solid brick's own 1 is not added. The o5 is passed over.
    EXPECT_THAT(read(4, 3), ElementsAre(". i18", "i18 i8 i8", ". o5"));
    EXPECT_TRUE(at(5, 2).kind.destructible);
    EXPECT_EQ(at(4, 1).kind.shape, BrickShapes::Triangle); // It keeps its shape.

    lay(5, {"i1 #1"});
    for (int turn = 0; turn < IceCube::turnsToFreeze; ++turn) {
        at(5, 0).health.spreadCoeff = 0.1f;
        board().SpreadIce();
    }
    EXPECT_THAT(read(5, 1), ElementsAre("i i")); // Never with no health at all.
}

TEST_F(BoardTest, GatesAndCloudsAlternateButOnTheRowThatASkillHolds) {
    enterEmpty();
    params().forceOnToggleRow = params().forceOnCloudRow = 10;
    lay(9, {"t5 n5", "t5 n5"});
    for (const bool inReach : {false, true}) {
        board().toggleToggleBlocks();
        board().toggleBinaryBlocks();
        EXPECT_EQ(at(9, 0).kind.destructible, inReach);
        EXPECT_EQ(at(9, 1).collider->hitBox->live(), inReach);
        EXPECT_TRUE(at(10, 0).kind.destructible && !at(10, 1).kind.lowered);
    }
}

TEST_F(BoardTest, AGateShowsAShutLockOnlyWhileItIsShut) {
    enterEmpty();
    lay(9, {"t5"});
    const ToggleGates& gates = at(9, 0).object().require<ToggleGates>();
    for (const bool shut : {false, true, false}) {
        wait(0.5f);
        EXPECT_FLOAT_EQ(gates.closedSign->localScale().x, shut ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(gates.openSign->localScale().x, shut ? 0.0f : 1.0f);
        board().toggleToggleBlocks();
    }
}

TEST_F(BoardTest, FallOutBurnsForThreeTurns) {
    enterEmpty();
    params().fallOutRange = 1.0f;
    lay(5, {"x1"});
    hit(5, 0);
    lay(5, {"100 100"});
    for (int turn = 0; turn < 5; ++turn) {
        // Only three of the five calls burn: 100 - 3 * 25 = 25. The brick one column over is out
        // of range.
        board().handleFallout();
        step();
    }
    EXPECT_THAT(read(5, 1), ElementsAre("25 100"));
}

TEST_F(BoardTest, SkillsKeepTouchedItemsAndRecycleLostBalls) {
    enterEmpty();
    params().stableLaserTriggerLimit = 2;
    params().recycledExtraBallAmount = 2;
    lay(13, {"- | z", "+"});
    // With a limit of 2, the - survives its single touch and the | goes after its second. The z
    // has no such allowance. The + in row 14 is lost past the line and pays 2 balls.
    for (const int col : {0, 1, 1, 2})
        at(13, col).trigger->noteTouch(board().object());
    const int balls = level().ballCount;
    board().removeTriggeredItems();
    board().removeCrossedLineItems();
    EXPECT_THAT(read(13, 2), ElementsAre("-", ""));
    EXPECT_EQ(level().ballCount, balls + 2);
}

TEST_F(BoardTest, RandomLasersAndNewBricksFindEmptyTiles) {
    enterEmpty();
    for (const Rows& rows : {Rows{"9 9 9 . 9", "9 . 9"}, Rows{}}) {
        lay(3, rows);
        const int before = board().SpawnedBrickCount();
        board().spawnRandomLasers(1, 13, 4);
        board()._spawnNewBrick(6, 13, 7);
        EXPECT_EQ(board().SpawnedBrickCount(), before + 5);
        // If two of the five new objects shared a tile, or one landed on an old brick, more tiles
        // would be empty than this.
        EXPECT_EQ(board().gridBoard->countEmptyTiles(1, 13), 13 * 11 - before - 5);
    }
}

TEST_F(BoardTest, BeamedLasersRideDownAndStandOnTheirTiles) {
    enterEmpty();
    lay(5, {"- . |"});
    BrickShowUpManager& entrance = *board().showUpBrickMngr;
    const BrickObjects lasers = board().SpawnedBricks();
    const Vec3 tile = (*board().gridBoard)[{5, 2}];
    bool placed = false;
    entrance.enterLasers(lasers, {board(), [&] { placed = true; }});
    wait(0.2f);
    EXPECT_TRUE(lasers[1]->isWithin(entrance.object()));
    EXPECT_GT(lasers[1]->position().y, tile.y);
    until([&] { return placed; }, "the lasers are set down");
    EXPECT_EQ(lasers[1]->position(), tile);
    EXPECT_EQ(lasers[1]->parent(), board().containerTr.get());

    entrance.enterLasers(lasers, {board(), [] {}});
    wait(0.2f);
    entrance.enterPendingBricks({}); // Cuts the carry short.
    EXPECT_EQ(lasers[0]->parent(), board().containerTr.get());
    EXPECT_EQ(lasers[0]->position(), ((*board().gridBoard)[{5, 0}]));
}

TEST_F(BoardTest, ARetryRestoresBricksIceAndTheRowsStillToCome) {
    enterEmpty();
    lay(5, {"t5 n6 7 a8 +"});
    board().toggleToggleBlocks();
    board().toggleBinaryBlocks();
    at(5, 2).ice->applyIce(2, 3.0f, 7.0f);
    board().takeTurnSnapshot();

    lay(0, {});
    board().spawnNextLayoutRow(true);
    ASSERT_EQ(board().RemainingBlockCount(), 0);
    board().respawnTurnSnapshot();
    wait(1.0f);

    EXPECT_THAT(read(1, 5), ElementsAre("", "", "", "", "t5 n6 7 a8 +"));
    EXPECT_TRUE(!at(5, 0).kind.destructible && at(5, 1).kind.lowered);
    EXPECT_EQ(at(5, 2).iceHealth(), 3);
    EXPECT_EQ(board().RemainingBlockCount(), 1);
}

TEST_F(BoardTest, ContinuingFromTheSnapshotKeepsWhatFallsOffTheTop) {
    enterEmpty();
    lay(1, {"1", "", "3 s4"});
    board().takeTurnSnapshot();
    // Everything moves up two rows except the s4, which stays put. The 1 leaves the top and is
    // kept for spawnContinueRow. The empty row 2 left as well and comes back first, so the 1
    // returns only with the second call.
    board().continueFromSnapshot(2);
    EXPECT_THAT(read(1, 3), ElementsAre("3", "", ". s4"));

    lay(0, {});
    board().spawnContinueRow();
    EXPECT_TRUE(board().HasContinueRow());
    board().spawnContinueRow();
    EXPECT_THAT(read(1, 1), ElementsAre("1"));
    EXPECT_FALSE(board().HasContinueRow());
}

} // namespace
} // namespace Tarvend::Quellmoor
